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
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "GuiSupport.h"
#include "Timing.h"
#include "shell/Wizard.h"
#include "tool/JobDisk.h"
#include "tool/JobRun.h"

namespace {

using bench::median;
using bench::removeOutputs;
using bench::secondsSince;

constexpr double kBarSequential = 0.30;
constexpr double kBarParallel = 1.10;

bool check(const char* what, double value, double bar) {
    const bool ok = value <= bar;
    std::printf("%-44s %.3f (bar %.2f): %s\n", what, value, bar, ok ? "ok" : "over the bar");
    return ok;
}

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
    const bool rotating = kodra::onRotatingDisk(files.front().toStdString());
    const std::size_t atOnce =
        kodra::filesAtOnce(0, static_cast<std::size_t>(QThread::idealThreadCount()), lines.size(), rotating);
    std::printf("%zu files, %d cores, inputs %s: the window runs %zu at once\n", lines.size(),
                QThread::idealThreadCount(), rotating ? "on a rotating disk" : "on no rotating disk", atOnce);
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
    const std::string parallel = "xargs -P " + std::to_string(atOnce) + " -n 1 sh < '" + list.toStdString() + "'";

    auto windowRun = [&] {
        removeOutputs(out);
        const auto start = std::chrono::steady_clock::now();
        form.btnExtract->click();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!form.jobRunning()) loop.quit();
        });
        poll.start(1);
        loop.exec();
        const double seconds = secondsSince(start);
        if (!form.MemoLog->toPlainText().endsWith(QLatin1String("Extraction completed."))) {
            std::fprintf(stderr, "the job did not complete:\n%s\n", form.MemoLog->toPlainText().toUtf8().constData());
            std::exit(2);
        }
        return seconds;
    };
    const auto shellRun = [&](const std::string& command) {
        return [&, command] {
            removeOutputs(out);
            const auto start = std::chrono::steady_clock::now();
            const int status = std::system(command.c_str());
            const double seconds = secondsSince(start);
            if (status != 0) {
                std::fprintf(stderr, "the direct runs failed (%d): %s\n", status, command.c_str());
                std::exit(2);
            }
            return seconds;
        };
    };
    const std::vector<std::function<double()>> kinds = {windowRun, shellRun(sequential), shellRun(parallel)};
    for (const auto& run : kinds) run();  // warm-up: the files in the page cache, the programs loaded

    std::vector<double> window(runs), oneByOne(runs), nAtOnce(runs), toSequential, toParallel;
    for (int i = 0; i < runs; ++i) {
        std::vector<double*> times = {&window[i], &oneByOne[i], &nAtOnce[i]};
        for (int k = 0; k < 3; ++k) {
            const int which = (i + k) % 3;  // each kind first in turn
            *times[which] = kinds[which]();
        }
        toSequential.push_back(window[i] / oneByOne[i]);
        toParallel.push_back(window[i] / nAtOnce[i]);
        std::printf("round %d: window %.3f s, one after another %.3f s, %zu at once %.3f s\n", i + 1, window[i],
                    oneByOne[i], atOnce, nAtOnce[i]);
        std::fflush(stdout);
    }
    removeOutputs(out);
    for (const QString& script : scripts) QFile::remove(script);
    QFile::remove(list);
    std::printf("medians of %d: window %.3f s, one after another %.3f s, %zu at once %.3f s\n", runs, median(window),
                median(oneByOne), atOnce, median(nAtOnce));
    bool ok = check("window / one after another (median of rounds)", median(toSequential), kBarSequential);
    ok = check("window / as many at once (median of rounds)", median(toParallel), kBarParallel) && ok;
    return ok ? 0 : 1;
}
