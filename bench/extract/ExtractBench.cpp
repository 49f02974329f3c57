// The wizard's extraction against the same mkvextract command run directly, and against the three runs
// of the tool (tracks, attachments, chapters) that one command line per kind of item makes.
//
//   bench_extract FILE [RUNS]
//
// The window (offscreen) opens FILE, takes a temporary output folder, ticks every item but the tags and
// writes its batch file; then, alternating and after a warm-up of each, RUNS extractions are timed
// through the Extract button (until the window reports the end), RUNS runs of the batch file's command
// line by /bin/sh, and RUNS runs of the three lines, output thrown away. The outputs are removed and
// the disk synced before every run. Prints each time, the medians and their ratios; exits 1 when the
// wizard takes more than 1.03 times as long as its line, or more than 0.95 times as long as the three.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GuiSupport.h"
#include "Timing.h"
#include "common/PathRules.h"
#include "shell/Wizard.h"

namespace {

using bench::median;
using bench::removeOutputs;
using bench::secondsSince;

constexpr double kBar = 1.03;           // the wizard against its own line run directly
constexpr double kThreeRunsBar = 0.95;  // the wizard against one run per kind of item

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_extract FILE [RUNS]\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    // The outputs go to BENCH_TMP (run.sh: a memory file system where there is one), so that the disk's
    // write-back, which varies by seconds from run to run, doesn't drown the difference measured.
    QTemporaryDir outDir(qEnvironmentVariable("BENCH_TMP", QDir::tempPath()) + "/bench_extract-XXXXXX");
    const QString out = outDir.path() + "/";

    FormFixture f;
    TMainForm& form = *f.form;
    form.show();
    f.dialogs.files = {input};
    form.btnOpen->click();
    if (!waitFor([&] { return !form.MKVExtractCmd.IsRunning(); }) || form.chListTracks->count() == 0) {
        std::fprintf(stderr, "the wizard could not open %s\n", argv[1]);
        return 2;
    }
    f.dialogs.folders = {outDir.path()};
    form.btnSave->click();
    form.Wizard->PressButton(bkNext);
    // The tags were no item of a job in one run per kind: left out so that both do the same work.
    for (int row = 0; row < form.chListTracks->count(); ++row)
        if (form.chListTracks->item(row)->text() != QLatin1String("Tags"))
            form.chListTracks->item(row)->setCheckState(Qt::Checked);
    const QRect first = form.chListTracks->visualItemRect(form.chListTracks->item(0));
    QTest::mouseClick(form.chListTracks->viewport(), Qt::LeftButton, {}, QPoint(first.right() - 4, first.center().y()));
    form.Wizard->PressButton(bkNext);
    if (form.Wizard->ActivePage() != form.Page3) {
        std::fprintf(stderr, "the wizard did not reach its last page\n");
        return 2;
    }
    QFile batch(form.BatchPath());
    batch.open(QIODevice::ReadOnly);
    QList<QByteArray> lines = batch.readAll().split('\n');
    const std::string command = lines.value(1).trimmed().toStdString();  // after "#!/bin/sh"
    std::printf("command: %s\n", command.c_str());
    // The same work as one run per kind: "TOOL" tracks "IN" ..., "TOOL" attachments "IN" ..., "TOOL"
    // chapters "IN" -s > "OUT", each started on its own.
    const std::string tool = "\"/usr/bin/mkvextract\"";
    const std::string in = kodra::quoted(input.toStdString(), kodra::PathStyle::Posix);
    std::string tracks, attachments, chapters;
    for (const std::string& word : {std::string(" tracks "), std::string(" attachments "), std::string(" chapters ")}) {
        const auto at = command.find(word);
        if (at == std::string::npos) continue;
        std::string rest = command.substr(at + word.size());
        for (const char* next : {" attachments ", " chapters ", " tags "}) {
            const auto end = rest.find(next);
            if (end != std::string::npos) rest.resize(end);
        }
        if (word == " tracks ") tracks = tool + " tracks " + in + " " + rest;
        if (word == " attachments ") attachments = tool + " attachments " + in + " " + rest;
        if (word == " chapters ") chapters = tool + " chapters " + in + " -s > " + rest.substr(rest.find('"'));
    }
    const std::string threeRuns = tracks + " >/dev/null && " + attachments + " >/dev/null && " + chapters;
    std::printf("three runs: %s\n", threeRuns.c_str());

    QEventLoop loop;
    auto original = form.MKVExtractCmd.OnTerminated;
    form.MKVExtractCmd.OnTerminated = [&](TDosCommand* sender, uint32_t code) {
        original(sender, code);
        loop.quit();
    };
    auto wizardRun = [&] {
        removeOutputs(out);
        const auto start = std::chrono::steady_clock::now();
        form.btnExtract->click();
        loop.exec();
        const double seconds = secondsSince(start);
        if (!form.MemoLog->toPlainText().endsWith(QLatin1String("Extraction completed."))) {
            std::fprintf(stderr, "the wizard's extraction did not complete:\n%s\n",
                         form.MemoLog->toPlainText().toUtf8().constData());
            std::exit(2);
        }
        return seconds;
    };
    auto directRun = [&](const std::string& commands) {
        removeOutputs(out);
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system((commands + " >/dev/null").c_str());
        const double seconds = secondsSince(start);
        if (status != 0) {
            std::fprintf(stderr, "the direct run failed (%d)\n", status);
            std::exit(2);
        }
        return seconds;
    };

    wizardRun();
    directRun(command);
    directRun(threeRuns);
    std::vector<double> wizard, direct, three;
    for (int i = 0; i < runs; ++i) {
        wizard.push_back(wizardRun());
        direct.push_back(directRun(command));
        three.push_back(directRun(threeRuns));
        std::printf("run %d: wizard %.3f s, direct %.3f s, three runs %.3f s\n", i + 1, wizard.back(), direct.back(),
                    three.back());
        std::fflush(stdout);
    }
    removeOutputs(out);
    const double ratio = median(wizard) / median(direct);
    const double threeRatio = median(wizard) / median(three);
    std::printf("median of %d: wizard %.3f s, direct %.3f s, three runs %.3f s\n", runs, median(wizard), median(direct),
                median(three));
    std::printf("wizard / direct %.3f (bar %.2f): %s\n", ratio, kBar, ratio <= kBar ? "ok" : "over the bar");
    std::printf("wizard / three runs %.3f (bar %.2f): %s\n", threeRatio, kThreeRunsBar,
                threeRatio <= kThreeRunsBar ? "ok" : "over the bar");
    return ratio <= kBar && threeRatio <= kThreeRunsBar ? 0 : 1;
}
