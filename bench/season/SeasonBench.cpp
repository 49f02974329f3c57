// A job of several files through the window (its files at once, as "Files at once: Automatic" gives them)
// against the same tool runs made directly: one after another, and N at once (xargs -P N, N the window's
// own number).
//
//   bench_season RUNS FILE...
//
// The window (offscreen) opens the files together, ticks every item of the first (so that its like is
// taken in every other) and plans the job; then, after a warm-up of each, RUNS rounds time the job through
// the Extract button, the files' command lines run by /bin/sh one after another, and the same lines run N
// at once, in an order that turns from round to round. Outputs go to a memory file system where there is
// one, removed before every run. Prints each time, the median of the ratios of each round, and checks the
// bars: the window at most 0.30 times the runs one after another, at most 1.10 times the runs N at once.
// Exits 1 when one is missed.
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GuiSupport.h"
#include "JobTiming.h"
#include "Timing.h"
#include "shell/Wizard.h"
#include "tool/JobDisk.h"
#include "tool/JobRun.h"

namespace {

using bench::check;
using bench::median;
using bench::removeOutputs;

constexpr double kBarSequential = 0.30;
constexpr double kBarParallel = 1.10;

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_season RUNS FILE...\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    QStringList files;
    for (int i = 2; i < argc; ++i) files << QString::fromLocal8Bit(argv[i]);
    QTemporaryDir outDir(qEnvironmentVariable("BENCH_TMP", QDir::tempPath()) + "/bench_season-XXXXXX");
    const QString out = outDir.path() + "/";

    FormFixture f;
    TMainForm& form = *f.form;
    form.show();
    f.dialogs.fileSets = {files};
    form.btnOpen->click();
    waitFor([&] { return !form.MKVExtractCmd.IsRunning(); });
    f.dialogs.folders = {outDir.path()};
    form.btnSave->click();
    form.Wizard->PressButton(bkNext);
    form.rb1->setChecked(true);
    form.cbFilesAtOnce->setCurrentIndex(0);  // Automatic
    form.Wizard->PressButton(bkNext);
    if (form.Wizard->ActivePage() != form.Page3) {
        std::fprintf(stderr, "the wizard did not reach its last page\n");
        return 2;
    }
    // The lines as the window plans them, each writing in its place: what a user would run by hand.
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < form.PlannedJob().files.size(); ++i) lines.push_back(jobLine(form, i).toStdString());
    const kodra::DiskSeeks disk = kodra::diskSeeks(files.front().toStdString());
    const kodra::AtOnce atOnce =
        kodra::filesAtOnce(0, static_cast<std::size_t>(QThread::idealThreadCount()), lines.size(), disk);
    std::printf("%zu files: the window runs %s\n", lines.size(), kodra::atOnceLine(atOnce, "").english().c_str());
    // One script a line, for xargs to start N at once.
    QStringList scripts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString script = outDir.path() + QStringLiteral("-run%1.sh").arg(i);
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(lines[i] + " >/dev/null\n"));
        scripts << script;
    }
    const QString list = outDir.path() + "-runs.txt";
    {
        QFile file(list);
        file.open(QIODevice::WriteOnly);
        file.write((scripts.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    std::string sequential;
    for (const QString& script : scripts)
        sequential += (sequential.empty() ? "sh '" : " && sh '") + script.toStdString() + "'";
    const std::string parallel = "xargs -P " + std::to_string(atOnce.files) + " -n 1 sh < '" + list.toStdString() + "'";

    const auto shellRun = [&](const std::string& command) {
        return [&, command] { return bench::timedCommand(out, command, "the direct runs", command); };
    };
    const bench::Rounds rounds = bench::timeInTurns({{"window", [&] { return bench::timedJob(form, out, "the job"); }},
                                                     {"one after another", shellRun(sequential)},
                                                     {std::to_string(atOnce.files) + " at once", shellRun(parallel)}},
                                                    runs);
    removeOutputs(out);
    for (const QString& script : scripts) QFile::remove(script);
    QFile::remove(list);
    bool ok = check("window / one after another (median of rounds)", median(rounds.ratios[0]), kBarSequential, 44);
    ok = check("window / as many at once (median of rounds)", median(rounds.ratios[1]), kBarParallel, 44) && ok;
    return ok ? 0 : 1;
}
