// The wizard's job, written into its work folder and renamed into place, against the same mkvextract
// line writing its outputs in place, run directly; and against the runs of the tool that one command line
// per kind of item makes.
//
//   bench_extract FILE [RUNS]
//
// The window (offscreen) opens FILE, takes a temporary output folder, ticks every item and plans the
// job; then, after a warm-up of each, RUNS rounds time the job through the Extract button (until the
// window reports the end), its line with the final paths run by /bin/sh, and one run per kind of item,
// output thrown away, in an order that turns from round to round. Everything in the output folder is
// removed and the disk synced before every run. Prints each time and the median of the ratios of each
// round; exits 1 when the wizard takes more than 1.02 times as long as the line written in place, or
// more than 0.95 times as long as the runs per kind. The wizard's job replacing old files at every place
// is timed too, and its ratio to the line in place printed (what Replace costs; BENCH_TMP on a disk for
// the flushes to cost what they do there).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "GuiSupport.h"
#include "JobTiming.h"
#include "Timing.h"
#include "shell/Wizard.h"

namespace {

using bench::check;
using bench::median;
using bench::removeOutputs;

constexpr double kBar = 1.02;         // the wizard against its line written in place
constexpr double kPerKindBar = 0.95;  // the wizard against one run per kind of item

// `"TOOL" "IN" tracks ... attachments ... chapters ... tags ...` as one run per mode: "TOOL" "IN" tracks
// ... && "TOOL" "IN" attachments ... and so on. The modes are found as the words between the outputs.
std::string runPerKind(const std::string& line) {
    static const char* const modes[] = {" tracks ", " attachments ", " chapters ", " tags ", " cuesheet "};
    std::vector<std::size_t> starts;
    for (const char* mode : modes)
        if (const auto at = line.find(mode); at != std::string::npos) starts.push_back(at);
    std::sort(starts.begin(), starts.end());
    if (starts.empty()) return line;
    const std::string head = line.substr(0, starts.front());  // the tool and the input
    std::string runs;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : line.size();
        runs += (runs.empty() ? "" : " >/dev/null && ") + head + line.substr(starts[i], end - starts[i]);
    }
    return runs;
}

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
    if (!waitFor([&] { return !form.MKVExtractCmd.IsRunning(); }) || rowCount(form.chListTracks) == 0) {
        std::fprintf(stderr, "the wizard could not open %s\n", argv[1]);
        return 2;
    }
    f.dialogs.folders = {outDir.path()};
    form.btnSave->click();
    form.Wizard->PressButton(bkNext);
    for (int row = 0; row < rowCount(form.chListTracks); ++row) setTickState(form.chListTracks, row, Qt::Checked);
    form.Wizard->PressButton(bkNext);
    if (form.Wizard->ActivePage() != form.Page3 || form.PlannedJob().files.front().runs.size() != 1) {
        std::fprintf(stderr, "the wizard did not reach its last page with a job of one run\n");
        return 2;
    }
    const std::string inPlace = jobLine(form).toStdString();
    const std::string perKind = runPerKind(inPlace);
    std::printf("the job's line: %s\nin place: %s\nper kind: %s\n",
                form.PlannedJob().files.front().runs.front().c_str(), inPlace.c_str(), perKind.c_str());

    const auto directRun = [&](const std::string& commands) {
        return [&, commands] { return bench::timedCommand(out, commands + " >/dev/null", "the direct run", commands); };
    };
    // The same job where every output's place holds an old file, which the user agrees to replace: each
    // replaced file's new content is flushed to the disk before its rename, and the folder after them.
    const auto oldFiles = [&] {
        for (const kodra::PlannedOutput& output : form.PlannedJob().files.front().outputs) {
            QFile old(QString::fromStdString(output.path));
            if (old.open(QIODevice::WriteOnly)) old.write("last year's");
        }
#ifndef _WIN32
        sync();  // as the outputs are before every run (removeOutputs)
#endif
        f.dialogs.confirms.push_back(true);
    };
    const bench::Rounds rounds = bench::timeInTurns(
        {{"wizard", [&] { return bench::timedJob(form, out, "the wizard's job"); }},
         {"in place", directRun(inPlace)},
         {"per kind", directRun(perKind)},
         {"wizard replacing", [&] { return bench::timedJob(form, out, "the wizard's job replacing", oldFiles); }}},
        runs);
    removeOutputs(out);
    bool ok = check("wizard / in place (median of rounds)", median(rounds.ratios[0]), kBar, 40);
    ok = check("wizard / per kind (median of rounds)", median(rounds.ratios[1]), kPerKindBar, 40) && ok;
    std::vector<double> replacing;
    for (int i = 0; i < runs; ++i) replacing.push_back(rounds.times[3][i] / rounds.times[1][i]);
    std::printf("%-40s %.3f (what Replace costs: no bar)\n", "wizard replacing / in place (median of rounds)",
                median(replacing));
    return ok ? 0 : 1;
}
