// Renders the wizard's pages, as a user sees them after opening a sample file at the first start (the
// window at the size it opens at on this screen), to PNG files:
//   kodra-screenshots OUTDIR [MKVEXTRACT [small-screen | de]]
// With small-screen, only page 2 is rendered, to page2-small-screen.png; with de, only page 2 in German,
// with German numbers, to page2-de.png.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "GuiSupport.h"
#include "shell/Translations.h"
#include "shell/Wizard.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool smallScreen = argc > 3 && QByteArray(argv[3]) == "small-screen";
    const bool german = argc > 3 && QByteArray(argv[3]) == "de";
    QDir().mkpath(out);
    FormFixture f(true, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/usr/bin/mkvextract"));
    if (german) {
        const QLocale locale(QLocale::German, QLocale::Germany);
        if (kodra::installTranslations(locale, kodra::translationFolders(QStringLiteral(KODRA_WIZARD_FOLDER))) !=
            QLatin1String("de"))
            return 3;
        f.destroy();
        // The settings of a first start again: the tool alone, no place of the window.
        writeFile(f.folder() + QStringLiteral("Kodra.ini"),
                  "[PATH]\nmkvtoolnix_folder=" + QByteArray(argc > 2 ? argv[2] : "/usr/bin/mkvextract") + "\n");
        f.locale = locale;
        f.create();
    }
    f.form->show();
    f.browse->edBrowsePath->setText(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/usr/bin/mkvextract"));
    if (!smallScreen && !german) f.browse->grab().save(out + QStringLiteral("/tool-location.png"));

    f.dialogs.files = {testData("av_sub_chap_att.mkv")};
    f.dialogs.folders = {QDir::homePath() + QStringLiteral("/Videos")};
    f.form->btnOpen->click();
    f.form->btnSave->click();
    waitFor([&] { return !f.form->MKVExtractCmd.IsRunning(); });
    if (!smallScreen && !german) f.form->grab().save(out + QStringLiteral("/page1.png"));

    f.form->Wizard->PressButton(bkNext);
    for (int row = 0; row < rowCount(f.form->chListTracks); ++row) setTickState(f.form->chListTracks, row, Qt::Checked);
    setCurrentRow(f.form->chListTracks, 0);
    if (smallScreen || german) {
        f.form->grab().save(
            out + (smallScreen ? QStringLiteral("/page2-small-screen.png") : QStringLiteral("/page2-de.png")));
        return 0;
    }
    f.form->grab().save(out + QStringLiteral("/page2.png"));
    f.form->PageControl->setCurrentWidget(f.form->TabSheet2);
    waitFor([&] { return !f.form->MKVExtractCmd.IsRunning(); });
    f.form->grab().save(out + QStringLiteral("/page2-chapters.png"));
    f.form->PageControl->setCurrentWidget(f.form->TabSheet4);
    f.form->grab().save(out + QStringLiteral("/page2-output.png"));
    f.form->PageControl->setCurrentWidget(f.form->TabSheet1);

    f.form->Wizard->PressButton(bkNext);
    f.form->grab().save(out + QStringLiteral("/page3.png"));
    f.form->TntPageControl1->setCurrentIndex(1);
    f.form->grab().save(out + QStringLiteral("/page3-commands.png"));
    return 0;
}
