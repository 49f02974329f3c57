// The window in each of its languages, installed as the program installs them (Translations.h, from the
// build's translations beside the program): the page titles, the buttons, a confirmation, the logic's
// texts and Qt's own dialogs come in that language, with the locale's numbers; at the window's smallest
// size no text is cut, and the access keys on a page are distinct in every language.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "GuiSupport.h"
#include "shell/Fonts.h"
#include "shell/Translations.h"
#include "shell/Wizard.h"
#include "tool/JobProgress.h"

namespace {

QStringList folders() {
    return kodra::translationFolders(QStringLiteral(KODRA_WIZARD_FOLDER));
}

// The language's rows: the locale (for the translation and the numbers) and what it shows.
void addLanguageColumns() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("language");  // what installTranslations takes; empty: English
}

void addLanguageRows() {
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << QString();
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("de");
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << QStringLiteral("fr");
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain) << QStringLiteral("es");
}

// A fixture whose window is made in the language installed and formats numbers in the locale's way.
std::unique_ptr<FormFixture> windowIn(const QLocale& locale) {
    auto f = std::make_unique<FormFixture>();
    f->destroy();
    f->locale = locale;
    f->create();
    return f;
}

QString withoutAccessKey(QString text) {
    // "&&" is an ampersand; a single '&' marks the access key and isn't drawn.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

QChar accessKey(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// What is cut among the visible controls of a window: a label's text wider than the label (or taller,
// for one that wraps), a button's, box's or list's caption wider than what it has, a tab's caption cut or
// the tabs wider than their bar, a page's header text outside its place; and a control that overlaps
// another.
QStringList cutTexts(QWidget* window) {
    QStringList faults;
    const auto fault = [&faults](const QWidget* w, const QString& text, int needed, int has) {
        faults << QStringLiteral("%1 \"%2\": needs %3, has %4").arg(w->objectName(), text).arg(needed).arg(has);
    };
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty()) continue;
            const QString text = label->buddy() ? withoutAccessKey(label->text()) : label->text();
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                if (label->heightForWidth(room.width()) > label->height())
                    fault(label, text, label->heightForWidth(room.width()), label->height());
            } else {
                const int needed = label->fontMetrics().horizontalAdvance(text);
                if (needed > room.width()) fault(label, text, needed, room.width());
            }
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            const int needed = kodra::captionWidth(*button);
            if (needed > button->width()) fault(button, button->text(), needed, button->width());
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* box = static_cast<QAbstractButton*>(w);
            if (box->sizeHint().width() > box->width()) fault(box, box->text(), box->sizeHint().width(), box->width());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (group->minimumSizeHint().width() > group->width())
                fault(group, group->title(), group->minimumSizeHint().width(), group->width());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (combo->minimumSizeHint().width() > combo->width())
                fault(combo, combo->currentText(), combo->minimumSizeHint().width(), combo->width());
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            // Tabs that all get the width they ask for: none is cut, no scroll buttons.
            const QTabBar* bar = tabs->tabBar();
            QStringList captions;
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i)) captions << bar->tabText(i);
            if (bar->sizeHint().width() > tabs->width())
                fault(tabs, captions.join(QStringLiteral(" | ")), bar->sizeHint().width(), tabs->width());
        } else if (auto* page = dynamic_cast<TJvWizardInteriorPage*>(w)) {
            const QRect title = page->titleRect();
            const int titleNeeds = QFontMetrics(TJvWizardInteriorPage::titleFont()).horizontalAdvance(page->Title);
            if (titleNeeds > title.width()) fault(page, page->Title, titleNeeds, title.width());
            const QRect subtitle = page->subtitleRect();
            const QRect subtitleNeeds =
                QFontMetrics(TJvWizardInteriorPage::subtitleFont())
                    .boundingRect(subtitle, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, page->Subtitle);
            if (subtitleNeeds.height() > subtitle.height() || subtitleNeeds.width() > subtitle.width())
                fault(page, page->Subtitle, subtitleNeeds.height(), subtitle.height());
            continue;
        }
        const bool container = dynamic_cast<TJvWizard*>(w) || w->objectName() == QLatin1String("WizardPages") ||
                               w->objectName().startsWith(QLatin1String("TabSheet")) ||
                               w->objectName().startsWith(QLatin1String("TntTabSheet")) || w->objectName().isEmpty();
        if (!container) controls << w;
    }
    for (QWidget* a : controls)
        for (QWidget* b : controls)
            if (a < b && !a->isAncestorOf(b) && !b->isAncestorOf(a) && inWindow(a).intersects(inWindow(b)))
                faults << QStringLiteral("%1 overlaps %2").arg(a->objectName(), b->objectName());
    return faults;
}

// The access keys of the window's active page that are given twice: every button and labelled box of the
// page, shown or not (a button shown only after a job, the chapters format's options, the other caption of
// a button that has two), its tabs' captions, the bar's buttons that the page shows and those that no
// page shows (a key of theirs would be the page's too, were they ever shown).
QStringList repeatedAccessKeys(TMainForm& form, const QList<QPair<QString, QString>>& otherCaptions) {
    QMap<QChar, QStringList> keys;
    const auto add = [&keys](const QString& text, const QString& who) {
        if (const QChar key = accessKey(text); !key.isNull() && !keys[key].contains(who)) keys[key] << who;
    };
    TJvWizardInteriorPage* page = form.Wizard->ActivePage();
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (auto* button = qobject_cast<QAbstractButton*>(w)) add(button->text(), w->objectName());
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) add(label->text(), w->objectName());
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i) add(tabs->tabText(i), tabs->widget(i)->objectName());
    }
    for (const auto& [caption, who] : otherCaptions) add(caption, who);
    const std::initializer_list<TJvWizardButtonKind> neverShown = {bkStart, bkLast, bkHelp};
    for (int k = 0; k < kodra::kButtonKinds; ++k) {
        const auto kind = static_cast<TJvWizardButtonKind>(k);
        QPushButton* button = form.Wizard->Button(kind);
        if (button->isVisible() || std::find(neverShown.begin(), neverShown.end(), kind) != neverShown.end())
            add(button->text(), button->objectName());
    }
    QStringList repeated;
    for (auto it = keys.begin(); it != keys.end(); ++it)
        if (it.value().size() > 1) repeated << QStringLiteral("&%1: %2").arg(it.key()).arg(it.value().join(", "));
    return repeated;
}

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void pagesButtonsAndConfirmation_data();
    void pagesButtonsAndConfirmation();
    void theLogicsTextsAndTheLocalesNumbers_data();
    void theLogicsTextsAndTheLocalesNumbers();
    void qtsOwnDialogs_data();
    void qtsOwnDialogs();
    void nothingCutAtTheSmallestSize_data();
    void nothingCutAtTheSmallestSize();
};

void LanguageTest::cleanup() {
    // The next test starts in English, as every other window test does.
    QCOMPARE(kodra::installTranslations(QLocale(QLocale::English), folders()), QString());
    QVERIFY(!kodra::programTranslator());
}

void LanguageTest::pagesButtonsAndConfirmation_data() {
    addLanguageColumns();
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("buttons");  // Back, Next, Cancel, Finish
    QTest::addColumn<QString>("quit");
    QTest::addColumn<QString>("started");  // the log's first line
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << QString()
                             << QStringList{"Select Input and Output", "Extraction Settings", "Extracting Streams"}
                             << QStringList{"< &Back", "&Next >", "Cancel", "&Finish"}
                             << "Are you sure you want to quit the Wizard ?"
                             << "Kodra Wizard started.";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "de"
                            << QStringList{"Eingabe und Ausgabe wählen", "Extraktionseinstellungen",
                                           "Datenströme werden extrahiert"}
                            << QStringList{"< &Zurück", "&Weiter >", "Abbrechen", "&Fertigstellen"}
                            << "Möchten Sie den Assistenten wirklich beenden?"
                            << "Kodra Wizard gestartet.";
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "fr"
                            << QStringList{"Choisir l’entrée et la sortie", "Réglages de l’extraction",
                                           "Extraction des flux"}
                            << QStringList{"< &Précédent", "&Suivant >", "Annuler", "&Terminer"}
                            << "Voulez-vous vraiment quitter l’assistant\u00a0?"
                            << "Kodra Wizard a démarré.";
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain) << "es"
                             << QStringList{"Elegir la entrada y la salida", "Ajustes de la extracción",
                                            "Extracción de los flujos"}
                             << QStringList{"< &Atrás", "&Siguiente >", "Cancelar", "&Finalizar"}
                             << "¿Seguro que desea salir del asistente?"
                             << "Kodra Wizard se ha iniciado.";
}

void LanguageTest::pagesButtonsAndConfirmation() {
    QFETCH(QLocale, locale);
    QFETCH(QString, language);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, buttons);
    QFETCH(QString, quit);
    QFETCH(QString, started);
    QCOMPARE(kodra::installTranslations(locale, folders()), language);
    const auto f = windowIn(locale);
    f->form->show();
    QCOMPARE((QStringList{f->form->Page1->Title, f->form->Page2->Title, f->form->Page3->Title}), titles);
    TJvWizard* w = f->form->Wizard;
    QCOMPARE((QStringList{w->Button(bkBack)->text(), w->Button(bkNext)->text(), w->Button(bkCancel)->text(),
                          w->Button(bkFinish)->text()}),
             buttons);
    QCOMPARE(f->form->Page1->accessibleName(), titles.front());
    QCOMPARE(logMessages(*f->form).value(0), started);
    f->form->close();  // the question is answered No: the window stays
    QCOMPARE(f->dialogs.count("confirm"), 1);
    QCOMPARE(f->dialogs.last("confirm")->text, quit);
    QCOMPARE(f->terminated, 0);
}

void LanguageTest::theLogicsTextsAndTheLocalesNumbers_data() {
    addLanguageColumns();
    QTest::addColumn<QString>("summary");    // a line of the first file's summary
    QTest::addColumn<QString>("audio");      // the second file's audio track
    QTest::addColumn<QString>("also");       // the summary's line of the second file
    QTest::addColumn<QString>("selection");  // with the first file's audio track ticked
    QTest::addColumn<QString>("lacking");    // the log's line of the file that lacks it
    QTest::addColumn<QString>("chapters");   // the second file's last items
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << QString() << "5 Tracks found."
                             << "Track 2: audio (44,100 Hz, 2 ch, A_AAC) - 24.59 kbps [und] (default)"
                             << "Also: av_sub_chap_att.mkv: 3 tracks, 2 attachments, chapters"
                             << "2 files: 1 track; no Portuguese audio track in av_sub_chap_att"
                             << "av_sub_chap_att.mkv has no Portuguese audio track"
                             << "Chapters|Tags";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "de"
                            << "5 Spuren gefunden."
                            << "Spur 2: Audio (44.100 Hz, 2 Kan., A_AAC) - 24,59 kbit/s [und] (Standard)"
                            << "Außerdem: av_sub_chap_att.mkv: 3 Spuren, 2 Anhänge, Kapitel"
                            << "2 Dateien: 1 Spur; keine Tonspur auf Portugiesisch: av_sub_chap_att"
                            << "av_sub_chap_att.mkv: keine Tonspur auf Portugiesisch"
                            << "Kapitel|Tags";
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "fr"
                            << "5 pistes trouvées."
                            << "Piste 2\u00a0: audio (44\u202f100 Hz, 2 can., A_AAC) - 24,59\u00a0kbit/s [und] (par "
                               "défaut)"
                            << "Également\u00a0: av_sub_chap_att.mkv\u00a0: 3 pistes, 2 pièces jointes, chapitres"
                            << "2 fichiers\u00a0: 1 piste\u00a0; aucune piste audio en portugais dans av_sub_chap_att"
                            << "av_sub_chap_att.mkv n’a aucune piste audio en portugais"
                            << "Chapitres|Balises";
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain) << "es"
                             << "5 pistas encontradas."
                             << "Pista 2: audio (44.100 Hz, 2 can., A_AAC) - 24,59 kbps [und] (predeterminada)"
                             << "También: av_sub_chap_att.mkv: 3 pistas, 2 adjuntos, capítulos"
                             << "2 archivos: 1 pista; ninguna pista de audio en portugués en av_sub_chap_att"
                             << "av_sub_chap_att.mkv no tiene ninguna pista de audio en portugués"
                             << "Capítulos|Etiquetas";
}

// The logic's texts through their messages: the summary, an item with the locale's numbers, the line of
// a further file, the selection line with what a file lacks, and the log's line of it; names and codecs
// as the file gives them.
void LanguageTest::theLogicsTextsAndTheLocalesNumbers() {
    QFETCH(QLocale, locale);
    QFETCH(QString, language);
    QFETCH(QString, summary);
    QFETCH(QString, audio);
    QFETCH(QString, also);
    QFETCH(QString, selection);
    QFETCH(QString, lacking);
    QFETCH(QString, chapters);
    QCOMPARE(kodra::installTranslations(locale, folders()), language);
    // The second file first: its own items.
    const auto second = windowIn(locale);
    openWithButton(*second, testData("av_sub_chap_att.mkv"));
    QVERIFY(runEnded(*second));
    const QStringList items = itemTexts(second->form->chListTracks);
    QCOMPARE(items.value(1), audio);
    QCOMPARE(items.mid(items.size() - 2).join(QLatin1Char('|')), chapters);

    const auto f = windowIn(locale);
    f->form->show();
    f->dialogs.fileSets = {{testData("languages_bcp47.mkv"), testData("av_sub_chap_att.mkv")}};
    f->form->btnOpen->click();
    QVERIFY(runEnded(*f));
    // The summary's box gives its text with plain blanks for no-break ones.
    QCOMPARE(memoLines(f->form->Memo1).value(5), summary);
    QCOMPARE(memoLines(f->form->Memo1).value(6), QString(also).replace(QChar(0xA0), QLatin1Char(' ')));
    f->form->Wizard->PressButton(bkNext);
    setTickState(f->form->chListTracks, 1, Qt::Checked);  // the Portuguese track
    QCOMPARE(f->form->lblSelection->text(), selection);
    f->form->Wizard->PressButton(bkNext);
    QCOMPARE(f->form->Wizard->ActivePage(), f->form->Page3);
    QVERIFY2(logMessages(*f->form).contains(lacking), qPrintable(logMessages(*f->form).join('\n')));
}

void LanguageTest::qtsOwnDialogs_data() {
    addLanguageColumns();
    QTest::addColumn<QString>("cancel");  // a standard button
    QTest::addColumn<QString>("lookIn");  // the file dialog's label of its folder
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << QString() << "Cancel"
                             << "Look in:";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "de"
                            << "Abbrechen"
                            << "Suchen in:";
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "fr"
                            << "Annuler"
                            << "Voir dans :";
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain) << "es"
                             << "Cancelar"
                             << "Ver en:";
}

// Qt's own texts follow: its standard buttons, and its file dialog as the window's Open... shows it
// where the desktop has none of its own.
void LanguageTest::qtsOwnDialogs() {
    QFETCH(QLocale, locale);
    QFETCH(QString, language);
    QFETCH(QString, cancel);
    QFETCH(QString, lookIn);
    QCOMPARE(kodra::installTranslations(locale, folders()), language);
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(withoutAccessKey(buttons.button(QDialogButtonBox::Cancel)->text()), cancel);
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(label);
    QCOMPARE(withoutAccessKey(label->text()), lookIn);
}

void LanguageTest::nothingCutAtTheSmallestSize_data() {
    addLanguageColumns();
    addLanguageRows();
}

// Every page (and every tab of page 2 and 3) of a job of two files, at the window's smallest size, and
// the tool dialog: nothing is cut, nothing overlaps, no access key is given twice on a page.
// The smallest size is the designed one unless a translation needs more, and fits a small screen.
void LanguageTest::nothingCutAtTheSmallestSize() {
    QFETCH(QLocale, locale);
    QFETCH(QString, language);
    QCOMPARE(kodra::installTranslations(locale, folders()), language);
    QTemporaryDir dir;
    const QString copy = dir.path() + QStringLiteral("/E02.mkv");
    QVERIFY(QFile::copy(testData("av_sub_chap_att.mkv"), copy));
    const auto f = windowIn(locale);
    f->form->show();
    f->dialogs.fileSets = {{testData("av_sub_chap_att.mkv"), copy}};
    f->form->btnOpen->click();
    QVERIFY(runEnded(*f));
    TMainForm& form = *f->form;
    qInfo("smallest size %dx%d", form.minimumWidth(), form.minimumHeight());
    QVERIFY(form.minimumWidth() >= 492 && form.minimumHeight() >= 327);
    QVERIFY(form.minimumWidth() <= 800 - 8 && form.minimumHeight() <= 600 - 40);
    form.resize(form.minimumSize());

    const auto check = [&](const QString& where) {
        QCoreApplication::processEvents();
        form.layout()->activate();
        QCoreApplication::processEvents();
        const QStringList cut = cutTexts(&form);
        QVERIFY2(cut.isEmpty(), qPrintable(where + QStringLiteral(": ") + cut.join(QStringLiteral("; "))));
        // No language gives an access key twice on a page, English included.
        // Page 3's Extract reads Abort while a job runs; page 2's listing tab is the chapters' or the cue sheet's.
        QList<QPair<QString, QString>> others;
        if (form.Wizard->ActivePage() == form.Page3) others = {{TMainForm::tr("&Abort"), "btnExtract"}};
        if (form.Wizard->ActivePage() == form.Page2)
            others = {{TMainForm::tr("&Chapters"), "TabSheet2"}, {TMainForm::tr("&Cuesheets"), "TabSheet2"}};
        const QStringList repeated = repeatedAccessKeys(form, others);
        QVERIFY2(repeated.isEmpty(), qPrintable(where + QStringLiteral(": ") + repeated.join(QStringLiteral("; "))));
    };
    check(QStringLiteral("page 1"));
    if (QTest::currentTestFailed()) return;
    form.Wizard->PressButton(bkNext);
    QTest::mouseClick(form.rb1, Qt::LeftButton);  // Check All: the selection line shows
    QVERIFY(form.lblSelection->isVisible());
    for (QWidget* sheet : {form.TabSheet1, form.TabSheet2, form.TabSheet4}) {
        form.PageControl->setCurrentWidget(sheet);
        QVERIFY(runEnded(*f));
        check(QStringLiteral("page 2, ") + sheet->objectName());
        if (QTest::currentTestFailed()) return;
    }
    form.PageControl->setCurrentWidget(form.TabSheet1);
    form.Wizard->PressButton(bkNext);
    QCOMPARE(form.Wizard->ActivePage(), form.Page3);
    QVERIFY(!form.lblJobSize->text().isEmpty());  // what the job writes and the room for it
    form.btnOpenFolder->show();                   // as after a completed job, with its time line
    form.lblTime->setText(kodra::shown(kodra::progressMessage(83000, 50)));
    for (QWidget* sheet : {form.TntTabSheet1, form.TntTabSheet2}) {
        form.TntPageControl1->setCurrentWidget(sheet);
        check(QStringLiteral("page 3, ") + sheet->objectName());
        if (QTest::currentTestFailed()) return;
    }
    const QString extract = kodra::withoutAccessKey(form.btnExtract->text());
    form.btnExtract->setText(TMainForm::tr("&Abort"));  // as while a job runs
    check(QStringLiteral("page 3, running"));
    form.btnExtract->setText(extract);

    TBrowseForm& browse = *f->browse;
    browse.show();
    QCoreApplication::processEvents();
    QStringList cut = cutTexts(&browse);
    const QFont captionFont = [] {
        QFont bold = kodra::designFont(11);
        bold.setBold(true);
        return bold;
    }();
    const TJvgWizardHeader& header = *browse.JvgWizardHeader1;
    if (QFontMetrics(captionFont).horizontalAdvance(header.Caption) > header.captionRect().width())
        cut << header.Caption;
    const QRect comment = header.commentRect();
    const QRect commentNeeds =
        QFontMetrics(kodra::designFont(11)).boundingRect(comment, Qt::AlignCenter | Qt::TextWordWrap, header.Comment);
    if (!comment.contains(commentNeeds)) cut << header.Comment;
    if (!browse.rect().contains(inWindow(browse.btnOk))) cut << QStringLiteral("btnOk outside the dialog");
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("tool dialog: ") + cut.join(QStringLiteral("; "))));
    browse.hide();
}

QTEST_MAIN(LanguageTest)
#include "languageTest.moc"
