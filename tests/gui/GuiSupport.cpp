#include "GuiSupport.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "shell/Wizard.h"

QString ScriptedDialogs::openFile(QWidget*, const QStringList& filters, int selected, const QString& proposedName,
                                  const QString& startFolder) {
    record({QStringLiteral("open"), {}, {}, filters, selected, proposedName, startFolder});
    if (files.empty()) return {};
    const QString answer = files.front();
    files.pop_front();
    return answer;
}

QStringList ScriptedDialogs::openFiles(QWidget*, const QStringList& filters, int selected, const QString& startFolder) {
    record({QStringLiteral("open"), {}, {}, filters, selected, {}, startFolder});
    if (!fileSets.empty()) {
        const QStringList answer = fileSets.front();
        fileSets.pop_front();
        return answer;
    }
    if (files.empty()) return {};
    const QString answer = files.front();
    files.pop_front();
    return {answer};
}

QString ScriptedDialogs::saveFile(QWidget*, const QStringList& filters, const QString& proposedName) {
    record({QStringLiteral("save"), {}, {}, filters, -1, proposedName, {}});
    if (files.empty()) return {};
    const QString answer = files.front();
    files.pop_front();
    return answer;
}

QString ScriptedDialogs::chooseFolder(QWidget*, const QString& statusText, const QString& startFolder) {
    record({QStringLiteral("folder"), {}, statusText, {}, -1, startFolder, {}});
    if (folders.empty()) return {};
    const QString answer = folders.front();
    folders.pop_front();
    return answer;
}

void ScriptedDialogs::information(QWidget*, const QString& text) {
    record({QStringLiteral("information"), QStringLiteral("Information"), text, {}, -1, {}, {}});
}

bool ScriptedDialogs::confirm(QWidget* parent, const QString& text, Default pressed) {
    record({QStringLiteral("confirm"), QStringLiteral("Confirm"), text, {}, -1, {}, {}, pressed == Default::Yes});
    if (realConfirm) return TQtDialogs().confirm(parent, text, pressed);
    if (confirms.empty()) return false;
    const bool answer = confirms.front();
    confirms.pop_front();
    return answer;
}

void ScriptedDialogs::message(QWidget*, const QString& caption, const QString& text) {
    record({QStringLiteral("message"), caption, text, {}, -1, {}, {}});
}

void ScriptedDialogs::error(QWidget*, const QString& caption, const QString& text) {
    record({QStringLiteral("error"), caption, text, {}, -1, {}, {}});
}

void ScriptedDialogs::record(DialogCall call) {
    calls.push_back(call);
    if (whileOpen) whileOpen(calls.back());
}

int ScriptedDialogs::count(const QString& kind) const {
    int n = 0;
    for (const auto& c : calls) n += c.kind == kind;
    return n;
}

const DialogCall* ScriptedDialogs::last(const QString& kind) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->kind == kind) return &*it;
    return nullptr;
}

FormFixture::FormFixture(bool withSettings, const QString& toolPath) {
    if (withSettings) {
        QFile ini(folder() + QStringLiteral("Kodra.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[PATH]\nmkvtoolnix_folder=%1\n").arg(toolPath).toUtf8());
    }
    create();
}

FormFixture::~FormFixture() {
    destroy();
}

void FormFixture::create() {
    TMainFormOptions options;
    options.programFolder = programFolder.isEmpty() ? folder() : programFolder;
    options.userConfigFolder = folder() + QStringLiteral("config/kodra-wizard/");
    options.runtimeFolder = runtimeFolder.isEmpty() ? folder() + QStringLiteral("runtime/") : runtimeFolder;
    QDir().mkpath(options.runtimeFolder);
    options.dialogs = &dialogs;
    options.locale = locale;
    options.clock = [] { return QTime(14, 5, 9); };
    options.terminate = [this](int status) {
        ++terminated;
        exitStatus = status;
    };
    options.attention = [this](QWidget*) { ++attentions; };
    options.openFolder = [this](const QString& folder) {
        openedFolders << folder;
        return folderOpens;
    };
    form = std::make_unique<TMainForm>(options);
    browse = std::make_unique<TBrowseForm>(form->SettingsPath(), dialogs);
    form->BrowseForm = browse.get();
}

void FormFixture::destroy() {
    form.reset();
    browse.reset();
}

QStringList memoLines(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

bool waitFor(const std::function<bool()>& cond, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!cond()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qSleep(1);
    }
    return true;
}

bool processGone(qint64 pid) {
#ifdef _WIN32
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!process) return true;
    const bool gone = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return gone;
#else
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z";
#endif
}

QString testData(const char* name) {
#ifdef _WIN32
    // As the window shows a path there: with a drive and Windows' separators.
    return QDir::toNativeSeparators(
        QFileInfo(QStringLiteral(KODRA_TEST_DATA "/") + QString::fromUtf8(name)).absoluteFilePath());
#else
    return QStringLiteral(KODRA_TEST_DATA "/") + QString::fromUtf8(name);
#endif
}

#if defined(_WIN32) && defined(KODRA_STANDIN_TOOL)
const QString kTool = QDir::toNativeSeparators(QFileInfo(QStringLiteral(KODRA_STANDIN_TOOL)).absoluteFilePath());
#else
const QString kTool = QStringLiteral("/usr/bin/mkvextract");
#endif

#ifdef _WIN32
QString copyStandInTool(const QString& folder) {
    const QString tool = folder + QStringLiteral("/mkvextract.exe");
    [&] {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(kTool, tool));
    }();
    return QDir::toNativeSeparators(tool);
}

void controlStandInTool(const QString& tool, const QStringList& lines) {
    QFile f(QFileInfo(tool).absolutePath() + QStringLiteral("/standin.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}
#endif

QStringList toolOutput(const QStringList& arguments) {
    QProcess p;
    p.start(kTool, arguments);
    if (!p.waitForFinished(20000)) return {QStringLiteral("(tool did not finish)")};
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

void openWithButton(FormFixture& f, const QString& path) {
    f.dialogs.files = {path};
    f.form->btnOpen->click();
}

bool runEnded(FormFixture& f, int timeoutMs) {
    return waitFor([&] { return !f.form->MKVExtractCmd.IsRunning() && !f.form->jobRunning(); }, timeoutMs);
}

bool jobEnded(FormFixture& f, int timeoutMs) {
    return waitFor(
        [&] {
            return kodra::withoutAccessKey(f.form->btnExtract->text()) == QLatin1String("Extract") &&
                   !f.form->MKVExtractCmd.IsRunning() && !f.form->jobRunning();
        },
        timeoutMs);
}

QString jobLine(const TMainForm& form, std::size_t file) {
    const kodra::JobPlan& plan = form.PlannedJob();
    if (file >= plan.files.size() || plan.files[file].runs.empty()) return {};
    QString line = QString::fromStdString(plan.files[file].runs.front());
    const QString work = QString::fromStdString(plan.files[file].workFolder);
    return work.isEmpty() ? line : line.replace(work, QString::fromStdString(plan.folderOf(file).path));
}

QString writeStandInTool(const QString& path, const QByteArray& body) {
    // The arguments are the tool's: the input, then the modes and their outputs. Asked what it is, it
    // answers as the tool does.
    writeScript(path,
                "[ \"$*\" = --version ] && { echo \"mkvextract v74.0.0 ('stand-in') 64-bit\"; exit 0; }\n"
                "write_outputs() {\n"
                "  shift\n"
                "  for a in \"$@\"; do\n"
                "    case \"$a\" in\n"
                "      [0-9]*:/*) p=\"${a#*:}\" ;;\n"
                "      /*) p=\"$a\" ;;\n"
                "      *) continue ;;\n"
                "    esac\n"
                "    mkdir -p \"$(dirname \"$p\")\" && printf 'x' > \"$p\"\n"
                "  done\n"
                "}\n" +
                    body);
    return path;
}

void chooseTool(FormFixture& f, const QString& tool) {
    QWidget* active = QApplication::activeWindow();
    QTimer::singleShot(0, f.browse.get(), [&f, tool] {
        f.browse->edBrowsePath->setText(tool);
        QTest::mouseClick(f.browse->btnOk, Qt::LeftButton);
    });
    f.form->btnTool->click();
    QCOMPARE(f.form->ToolPath(), tool);
    // The window active before is active again, as a desktop makes it once its dialog has gone.
    if (active) {
        QApplication::setActiveWindow(active);
        QVERIFY(QTest::qWaitForWindowActive(active));
    }
}

void planJobOf(FormFixture& f, const QString& input, const QString& tool) {
    if (!f.form->isVisible()) f.form->show();
    if (!tool.isEmpty()) chooseTool(f, tool);
    openWithButton(f, input);
    QVERIFY(runEnded(f));
    f.dialogs.folders = {f.folder() + QStringLiteral("out")};
    f.form->btnSave->click();
    f.form->Wizard->PressButton(bkNext);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page2);
    f.form->rb1->click();
    f.form->Wizard->PressButton(bkNext);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page3);
}

int rowCount(const QAbstractItemView* view) {
    return view->model()->rowCount();
}

QString rowText(const QAbstractItemView* view, int row) {
    return view->model()->index(row, 0).data().toString();
}

QString rowToolTip(const QAbstractItemView* view, int row) {
    return view->model()->index(row, 0).data(Qt::ToolTipRole).toString();
}

Qt::CheckState tickState(const QAbstractItemView* view, int row) {
    return static_cast<Qt::CheckState>(view->model()->index(row, 0).data(Qt::CheckStateRole).toInt());
}

void setTickState(QAbstractItemView* view, int row, Qt::CheckState state) {
    view->model()->setData(view->model()->index(row, 0), state, Qt::CheckStateRole);
}

int rowsWithText(const QAbstractItemView* view, const QString& text) {
    int rows = 0;
    for (int row = 0; row < rowCount(view); ++row) rows += rowText(view, row) == text ? 1 : 0;
    return rows;
}

void setCurrentRow(QAbstractItemView* view, int row) {
    view->setCurrentIndex(view->model()->index(row, 0));
}

QStringList itemTexts(const QAbstractItemView* view) {
    QStringList out;
    for (int row = 0; row < rowCount(view); ++row) out << rowText(view, row);
    return out;
}

bool tabShown(const TMainForm& form, QWidget* sheet) {
    return form.PageControl->isTabVisible(form.PageControl->indexOf(sheet));
}

QRect inWindow(const QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

QStringList logMessages(const TMainForm& form) {
    const QString stamp = QStringLiteral("[14:05:09] : ");
    QStringList out;
    for (QString line : memoLines(form.MemoLog)) {
        if (line.startsWith(stamp)) line.remove(0, stamp.size());
        out << line;
    }
    return out;
}

void writeScript(const QString& path, const QByteArray& body) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString fileTextLf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().replace("\r\n", "\n")) : QString();
}
