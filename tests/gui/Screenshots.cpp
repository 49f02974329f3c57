// Renders the wizard's pages, as a user sees them after opening a sample file at the first start (the
// window at the size it opens at on this screen), to PNG files:
//   kodra-screenshots OUTDIR [MKVEXTRACT [small-screen]]
// With small-screen, only page 2 is rendered, to page2-small-screen.png.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "GuiSupport.h"
#include "shell/Wizard.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool smallScreen = argc > 3 && QByteArray(argv[3]) == "small-screen";
    QDir().mkpath(out);
    FormFixture f(true, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/usr/bin/mkvextract"));
    f.form->show();
    f.browse->edBrowsePath->setText(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/usr/bin/mkvextract"));
    if (!smallScreen) f.browse->grab().save(out + QStringLiteral("/tool-location.png"));

    f.dialogs.files = {testData("av_sub_chap_att.mkv")};
    f.dialogs.folders = {QDir::homePath() + QStringLiteral("/Videos")};
    f.form->btnOpen->click();
    f.form->btnSave->click();
    waitFor([&] { return !f.form->MKVExtractCmd.IsRunning(); });
    if (!smallScreen) f.form->grab().save(out + QStringLiteral("/page1.png"));

    f.form->Wizard->PressButton(bkNext);
    for (int row = 0; row < rowCount(f.form->chListTracks); ++row) setTickState(f.form->chListTracks, row, Qt::Checked);
    setCurrentRow(f.form->chListTracks, 0);
    if (smallScreen) {
        f.form->grab().save(out + QStringLiteral("/page2-small-screen.png"));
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
