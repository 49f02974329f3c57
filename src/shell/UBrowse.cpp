#include "shell/UBrowse.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <algorithm>

#include "shell/DialogFilter.h"
#include "shell/Dialogs.h"
#include "shell/FileIO.h"
#include "shell/Fonts.h"
#include "shell/Text8.h"
#include "shell/ToolCheck.h"
#include "shell/Wizard.h"

kodra::ToolAnswer kodra::askTool(const QString& tool) {
    if (tool.isEmpty() || !kodra::isExecutableFile(tool))
        return {{}, TBrowseForm::tr("it is not a program that can be run")};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, {QStringLiteral("--version")});
    if (!process.waitForStarted(3000)) return {{}, TBrowseForm::tr("it can't be started")};
    // A program that doesn't end by itself is no mkvextract.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return {{}, TBrowseForm::tr("it did not end within 5 seconds")};
    }
    const std::string output = process.readAll().toStdString();
    const QString version = from8Bit(toolVersionLine(output));
    if (!version.isEmpty()) return {version, version};
    const QString first = from8Bit(output.substr(0, output.find('\n'))).trimmed().left(200);
    if (first.isEmpty()) return {{}, TBrowseForm::tr("it said nothing")};
    return {{}, TBrowseForm::tr("it answered \"%1\"").arg(first)};
}

TJvgWizardHeader::TJvgWizardHeader(QWidget* parent, const QString& caption, const QString& comment)
    : QWidget(parent), Caption(caption), Comment(comment) {}

namespace {
QFont captionFont() {
    QFont bold = kodra::designFont(11);
    bold.setBold(true);
    return bold;
}
}  // namespace

QRect TJvgWizardHeader::captionRect() const {
    const QFontMetrics bm(captionFont());
    return {20, 8, width() - 40, bm.height()};
}

QRect TJvgWizardHeader::commentRect() const {
    const int top = 8 + QFontMetrics(captionFont()).height();
    return {40, top, width() - 60, height() - top - 6};
}

void TJvgWizardHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Window));
    p.setFont(captionFont());
    p.setPen(pal.color(QPalette::WindowText));
    p.drawText(captionRect(), Qt::AlignLeft | Qt::AlignTop, Caption);
    p.setFont(kodra::designFont(11));
    p.drawText(commentRect(), Qt::AlignCenter | Qt::TextWordWrap, Comment);
    // A strip shaded from the highlight colour to the window colour, above an etched bottom edge.
    QLinearGradient strip(0, 0, width(), 0);
    strip.setColorAt(0, pal.color(QPalette::Highlight));
    strip.setColorAt(1, pal.color(QPalette::Window));
    p.fillRect(0, height() - 6, width(), 4, strip);
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(0, height() - 2, width(), height() - 2);
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(0, height() - 1, width(), height() - 1);
}

TBrowseForm::TBrowseForm(const QString& settingsPath, TDialogs& dialogs)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint),
      m_settingsPath(settingsPath),
      m_dialogs(dialogs) {
    setObjectName(QStringLiteral("BrowseForm"));
    setWindowTitle(QStringLiteral("Kodra"));
    setFixedSize(390, 146);
    setFont(kodra::designFont(11));

    JvgWizardHeader1 = new TJvgWizardHeader(this, tr("Browse path"), tr("Browse mkvextract here..."));
    JvgWizardHeader1->setObjectName(QStringLiteral("JvgWizardHeader1"));
    JvgWizardHeader1->setGeometry(0, 0, 390, 49);
    edBrowsePath = new QLineEdit(this);
    edBrowsePath->setObjectName(QStringLiteral("edBrowsePath"));
    edBrowsePath->setGeometry(16, 64, 297, 21);
    btnBrowse = new QPushButton(QStringLiteral("..."), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setGeometry(328, 62, 49, 25);
    btnOk = new QPushButton(tr("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // At the right edge, as wide as designed or as its caption (a translation) needs.
    const int okWidth = kodra::fittedWidth(*btnOk, 49);
    btnOk->setGeometry(377 - okWidth, 112, okWidth, 25);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAccessibleDescription(tr("What the tool says it is"));
    lblVersion->setGeometry(16, 90, 361 - okWidth, 18);
    // Enter presses Ok wherever the focus is (Space presses the focused button); Esc closes the dialog
    // as its close box does, storing nothing.
    for (QPushButton* b : {btnBrowse, btnOk}) b->setAutoDefault(false);
    btnOk->setDefault(true);
    edBrowsePath->setAccessibleName(tr("Path of mkvextract"));
    btnBrowse->setAccessibleName(tr("Browse"));
    btnBrowse->setToolTip(tr("Choose the mkvextract program"));
    btnOk->setAccessibleName(kodra::withoutAccessKey(btnOk->text()));
    setTabOrder(edBrowsePath, btnBrowse);
    setTabOrder(btnBrowse, btnOk);
    connect(btnBrowse, &QPushButton::clicked, this, &TBrowseForm::btnBrowseClick);
    connect(btnOk, &QPushButton::clicked, this, &TBrowseForm::btnOkClick);
}

void TBrowseForm::ask(const QString& shown, QString& tool) {
    edBrowsePath->setText(shown);
    lblVersion->clear();
    exec();
    // However it was closed, the box's path is the one in use for the rest of the run; only Ok stored it.
    tool = edBrowsePath->text();
}

void TBrowseForm::btnBrowseClick() {
#ifdef _WIN32
    const std::string filter = kodra::to8Bit(tr("Exe Files (*.exe)")) + "|*.exe";
    const QString proposed = QStringLiteral("Mkvextract.exe");
#else
    // Programs carry no extension here: every file is shown.
    const std::string filter = kodra::to8Bit(tr("Executable Files (*)")) + "|*";
    const QString proposed = QStringLiteral("mkvextract");
#endif
    const QString chosen = m_dialogs.openFile(this, dialogFilters(filter), 0, proposed, QString());
    if (!chosen.isEmpty()) edBrowsePath->setText(QDir::toNativeSeparators(chosen));
}

void TBrowseForm::btnOkClick() {
    const QString path = edBrowsePath->text();
    if (path.isEmpty()) {
        m_dialogs.information(this, tr("Browse mkvtoolnix directory first..."));
        return;
    }
    // Only mkvextract is taken: another program would fail every job with its own usage text.
    const kodra::ToolAnswer answer = kodra::askTool(path);
    lblVersion->setText(answer.version);
    if (answer.version.isEmpty()) {
        m_dialogs.error(
            this, QStringLiteral("Kodra Wizard"),
            tr("%1 is not mkvextract: asked for its version, %2.").arg(QDir::toNativeSeparators(path), answer.answer));
        edBrowsePath->setFocus();
        return;
    }
    const bool written = kodra::writeSetting(m_settingsPath, "PATH", "mkvtoolnix_folder", kodra::to8Bit(path));
    accept();
    if (!written)
        m_dialogs.error(nullptr, QStringLiteral("Kodra Wizard"),
                        tr("Unable to write to %1").arg(QDir::toNativeSeparators(m_settingsPath)));
}
