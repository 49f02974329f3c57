// The wizard's extraction against the same mkvextract command run directly.
//
//   bench_extract FILE [RUNS]
//
// The window (offscreen) opens FILE, takes a temporary output folder, ticks every item and writes its
// batch file; then, alternating and after a warm-up of each, RUNS extractions are timed through the
// Extract button (until the window reports the end) and RUNS runs of the batch file's command line by
// /bin/sh with the output thrown away. The output file is removed and the disk synced before every run.
// Prints each time, the medians and their ratio; exits 1 when the wizard takes more than 1.03 times as long.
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
#include "shell/Wizard.h"

namespace {

constexpr double kBar = 1.03;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void removeOutputs(const QString& folder) {
    for (const QString& name : QDir(folder).entryList(QDir::Files)) QFile::remove(folder + name);
    sync();
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    if (!waitFor([&] { return !form.MKVExtractCmd.IsRunning(); }) || form.chListTracks->count() == 0) {
        std::fprintf(stderr, "the wizard could not open %s\n", argv[1]);
        return 2;
    }
    f.dialogs.folders = {outDir.path()};
    form.btnSave->click();
    form.Wizard->PressButton(bkNext);
    for (int row = 0; row < form.chListTracks->count(); ++row) form.chListTracks->item(row)->setCheckState(Qt::Checked);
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
    auto directRun = [&] {
        removeOutputs(out);
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(("exec " + command + " >/dev/null").c_str());
        const double seconds = secondsSince(start);
        if (status != 0) {
            std::fprintf(stderr, "the direct run failed (%d)\n", status);
            std::exit(2);
        }
        return seconds;
    };

    wizardRun();
    directRun();
    std::vector<double> wizard, direct;
    for (int i = 0; i < runs; ++i) {
        wizard.push_back(wizardRun());
        direct.push_back(directRun());
        std::printf("run %d: wizard %.3f s, direct %.3f s\n", i + 1, wizard.back(), direct.back());
        std::fflush(stdout);
    }
    removeOutputs(out);
    const double ratio = median(wizard) / median(direct);
    std::printf("median of %d: wizard %.3f s, direct %.3f s, ratio %.3f (bar %.2f): %s\n", runs, median(wizard),
                median(direct), ratio, kBar, ratio <= kBar ? "ok" : "over the bar");
    return ratio <= kBar ? 0 : 1;
}
