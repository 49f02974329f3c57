// A job of several files through the window (its files at once, as "Files at once: Automatic" gives them)
// against the same tool runs made directly by xargs -P N, for N = 1, 2, 4, 8, 12, the machine's cores and the
// window's own N (at most the files).
//
//   bench_season RUNS FILE...        env: COLD=1 (each input dropped from the page cache before every run),
//                                    NS=N,N... (the N of xargs -P to compare with)
//
// The window (offscreen) opens the files together, ticks every item of the first (so that its like is
// taken in every other) and plans the job; a first job, untimed, says in the log how many files it runs at
// once; then RUNS rounds time the job through the Extract button and the files' command lines run by xargs,
// in an order that turns from round to round. Outputs go to a memory file system where there is one,
// removed before every run. Prints each time, the medians, and checks the bars: the window at most 0.30
// times the runs one after another (xargs -P 1), at most 1.10 times the best xargs -P N (the N of the least
// median; the median of the ratios of each round) and at most 1.10 times the bound max(work / cores,
// longest) (work: the runs one after another; longest: the largest file's run alone). Exits 1 when one is
// missed.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "GuiSupport.h"
#include "JobTiming.h"
#include "Timing.h"
#include "shell/Wizard.h"

namespace {

using bench::check;
using bench::median;

// The file's pages dropped from the page cache: the next read of it comes from the disk (POSIX; elsewhere
// the cache stays as it is).
void dropFromCache(const std::string& path) {
#ifndef _WIN32
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
#else
    (void)path;
#endif
}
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
    const bool cold = qEnvironmentVariableIntValue("COLD") == 1;
    const auto drop = [&] {
        if (cold)
            for (const QString& input : files) dropFromCache(input.toStdString());
    };
    // The window's own decision, from its log: a job first, untimed.
    drop();
    bench::timedJob(form, out, "the job");
    std::size_t own = 1;
    const QRegularExpressionMatch said =
        QRegularExpression(QStringLiteral("(\\d+) files? at once")).match(form.MemoLog->toPlainText());
    if (said.hasMatch()) own = std::max<std::size_t>(1, said.captured(1).toULong());
    const auto cores = static_cast<std::size_t>(std::max(1, QThread::idealThreadCount()));
    std::printf("%zu files, %zu cores, %s cache: the window runs %zu at once\n", lines.size(), cores,
                cold ? "cold" : "warm", own);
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
    // NS=N,N... gives the N to compare with instead (the window's own is always one of them).
    std::vector<std::size_t> wanted{1, 2, 4, 8, 12, cores};
    if (const QString given = qEnvironmentVariable("NS"); !given.isEmpty()) {
        wanted.clear();
        for (const QString& n : given.split(QLatin1Char(','))) wanted.push_back(n.toULong());
    }
    std::set<std::size_t> ns{own};
    for (const std::size_t n : wanted)
        if (n >= 1 && n <= lines.size()) ns.insert(n);
    std::vector<bench::Contender> contenders{{"window", [&] {
                                                  drop();
                                                  return bench::timedJob(form, out, "the job");
                                              }}};
    for (const std::size_t n : ns) {
        const std::string command = "xargs -P " + std::to_string(n) + " -n 1 sh < '" + list.toStdString() + "'";
        contenders.push_back({"xargs -P " + std::to_string(n), [&, command] {
                                  drop();
                                  return bench::timedCommand(out, command, "the direct runs", command);
                              }});
    }
    const bench::Rounds rounds = bench::timeInTurns(contenders, runs);
    // The bound's longest: the largest input's line alone.
    std::size_t largest = 0;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (QFileInfo(files[static_cast<int>(i)]).size() > QFileInfo(files[static_cast<int>(largest)]).size())
            largest = i;
    std::vector<double> alone;
    for (int i = 0; i < 3; ++i) {
        drop();
        const std::string command = "sh '" + scripts[static_cast<int>(largest)].toStdString() + "'";
        alone.push_back(bench::timedCommand(out, command, "the largest file's run", command));
    }
    removeOutputs(out);
    for (const QString& script : scripts) QFile::remove(script);
    QFile::remove(list);

    std::size_t best = 1;
    for (std::size_t k = 2; k < contenders.size(); ++k)
        if (median(rounds.times[k]) < median(rounds.times[best])) best = k;
    const std::size_t ownAt = 1 + static_cast<std::size_t>(std::distance(ns.begin(), ns.find(own)));
    std::printf("best direct: %s\n", contenders[best].name.c_str());
    bool ok = check(("window / " + contenders[best].name + ", the best (median of rounds)").c_str(),
                    median(rounds.ratios[best - 1]), kBarParallel, 56);
    std::printf("%-56s %.3f\n", ("window / " + contenders[ownAt].name + ", its own N (median of rounds)").c_str(),
                median(rounds.ratios[ownAt - 1]));
    std::printf("%-56s %.3f\n", ("window / " + contenders[ownAt].name + ", its own N (ratio of medians)").c_str(),
                median(rounds.times[0]) / median(rounds.times[ownAt]));
    // With the runs one after another among them: the bar against them, and the bound.
    if (ns.count(1)) {
        const double work = median(rounds.times[1]), longest = median(alone);
        const double bound = std::max(work / static_cast<double>(cores), longest);
        std::printf("bound max(work / cores, longest) = max(%.3f / %zu, %.3f) = %.3f s\n", work, cores, longest, bound);
        ok = check("window / xargs -P 1, one after another (median of rounds)", median(rounds.ratios[0]),
                   kBarSequential, 56) &&
             ok;
        ok = check("window / bound", median(rounds.times[0]) / bound, kBarParallel, 56) && ok;
    }
    return ok ? 0 : 1;
}
