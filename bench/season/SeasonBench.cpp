// A job of several files through the window against the same tool runs made directly, one after another.
//
//   bench_season RUNS FILE...
//
// The window (offscreen) opens the files together, ticks every item of the first (so that its like is
// taken in every other) and writes the job; then, after a warm-up of each, RUNS pairs time the job through
// the Extract button and the files' command lines run by /bin/sh one after another (the tool's output
// thrown away), the pairs in both orders by turns. Outputs go to a memory file system where there is one,
// removed before every run. Prints each time, the medians and their ratio; exits 1 when the window takes
// more than 1.05 times as long.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GuiSupport.h"
#include "Timing.h"
#include "shell/Wizard.h"

namespace {

using bench::median;
using bench::removeOutputs;
using bench::secondsSince;

constexpr double kBar = 1.05;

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
    form.Wizard->PressButton(bkNext);
    if (form.Wizard->ActivePage() != form.Page3) {
        std::fprintf(stderr, "the wizard did not reach its last page\n");
        return 2;
    }
    const QStringList lines = form.MemoExtract->toPlainText().split(QLatin1Char('\n'));
    std::string direct;
    for (const QString& line : lines) direct += (direct.empty() ? "" : " && ") + line.toStdString() + " >/dev/null";
    std::printf("%lld files, %lld runs\n", static_cast<long long>(files.size()), static_cast<long long>(lines.size()));

    QEventLoop loop;
    auto original = form.MKVExtractCmd.OnTerminated;
    form.MKVExtractCmd.OnTerminated = [&](TDosCommand* sender, uint32_t code) {
        original(sender, code);
        if (form.btnExtract->text() == QLatin1String("Extract")) loop.quit();
    };
    auto windowRun = [&] {
        removeOutputs(out);
        const auto start = std::chrono::steady_clock::now();
        form.btnExtract->click();
        loop.exec();
        const double seconds = secondsSince(start);
        if (!form.MemoLog->toPlainText().endsWith(QLatin1String("Extraction completed."))) {
            std::fprintf(stderr, "the job did not complete:\n%s\n", form.MemoLog->toPlainText().toUtf8().constData());
            std::exit(2);
        }
        return seconds;
    };
    auto directRun = [&] {
        removeOutputs(out);
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(direct.c_str());
        const double seconds = secondsSince(start);
        if (status != 0) {
            std::fprintf(stderr, "the direct runs failed (%d): %s\n", status, direct.c_str());
            std::exit(2);
        }
        return seconds;
    };
    // Files the job would replace are asked about: the answers are yes.
    for (int i = 0; i < 2 * runs + 2; ++i) f.dialogs.confirms.push_back(true);
    windowRun();
    directRun();
    // Pairs in both orders (window first, then the direct runs first, and so on), so that neither always
    // follows the other.
    std::vector<double> window, alone;
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            window.push_back(windowRun());
            alone.push_back(directRun());
        } else {
            alone.push_back(directRun());
            window.push_back(windowRun());
        }
        std::printf("run %d: window %.3f s, direct %.3f s\n", i + 1, window.back(), alone.back());
        std::fflush(stdout);
    }
    removeOutputs(out);
    const double ratio = median(window) / median(alone);
    std::printf("median of %d: window %.3f s, direct %.3f s, ratio %.3f (bar %.2f): %s\n", runs, median(window),
                median(alone), ratio, kBar, ratio <= kBar ? "ok" : "over the bar");
    return ratio <= kBar ? 0 : 1;
}
