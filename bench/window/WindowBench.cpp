// The window with big lists: one tick, "Check All" and Next with 10,000 attachments, and the chapters
// preview of 10,000 chapters against the tool's own listing of them.
//
//   bench_window ATTACHMENTS_FILE CHAPTERS_FILE [RUNS]
//
// Each figure is the median of RUNS; the preview is timed alternately with the tool run directly (its
// listing thrown away). Prints the figures and checks the bars: a tick at most 20 ms, Check All at most
// 50 ms, Next at most 50 ms, the preview at most 1.3 times the tool's own listing. Exits 1 when one is
// missed.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "GuiSupport.h"
#include "Timing.h"
#include "shell/Wizard.h"

namespace {

using bench::median;

double msSince(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

bool check(const char* what, double value, double bar, const char* unit) {
    const bool ok = value <= bar;
    std::printf("%-40s %10.2f %s (bar %.2f): %s\n", what, value, unit, bar, ok ? "ok" : "over the bar");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_window ATTACHMENTS_FILE CHAPTERS_FILE [RUNS]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
    bool ok = true;

    {
        FormFixture f;
        TMainForm& form = *f.form;
        form.show();
        QElapsedTimer opening;
        opening.start();
        openWithButton(f, QString::fromLocal8Bit(argv[1]));
        runEnded(f);
        std::printf("open: %.1f ms, %d items\n", msSince(opening), rowCount(form.chListTracks));
        form.edSave->setText(QStringLiteral("/tmp/out/"));
        form.Wizard->SetActivePage(form.Page2);
        QTableView* list = form.chListTracks;
        std::vector<double> ticks, checkAll;
        for (int i = 0; i < runs; ++i) {
            // The user's tick: the list reports it, the window rebuilds the job.
            const int row = rowCount(list) / 2 + i;
            QElapsedTimer timer;
            timer.start();
            setTickState(list, row, tickState(list, row) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            QCoreApplication::processEvents();
            ticks.push_back(msSince(timer));
            form.rb2->setChecked(true);
            QCoreApplication::processEvents();
            timer.restart();
            form.rb1->setChecked(true);
            QCoreApplication::processEvents();
            checkAll.push_back(msSince(timer));
        }
        ok = check("one tick, 10,000 attachments", median(ticks), 20, "ms") && ok;
        ok = check("Check All, 10,000 attachments", median(checkAll), 50, "ms") && ok;
        // Next with every item ticked: the job planned, its file written, its lines and size shown on page 3.
        std::vector<double> next;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer timer;
            timer.start();
            form.Wizard->PressButton(bkNext);
            QCoreApplication::processEvents();
            next.push_back(msSince(timer));
            form.Wizard->PressButton(bkBack);
            QCoreApplication::processEvents();
        }
        ok = check("Next, 10,000 attachments", median(next), 50, "ms") && ok;
    }

    {
        const QString file = QString::fromLocal8Bit(argv[2]);
        FormFixture f;
        TMainForm& form = *f.form;
        form.show();
        openWithButton(f, file);
        runEnded(f);
        form.Wizard->SetActivePage(form.Page2);
        std::vector<double> preview, direct;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer timer;
            timer.start();
            form.PageControl->setCurrentWidget(form.TabSheet2);  // the chapters listing, into the preview
            waitFor([&] { return !form.MKVExtractCmd.IsRunning(); }, 60000);
            QCoreApplication::processEvents();
            preview.push_back(msSince(timer));
            form.PageControl->setCurrentWidget(form.TabSheet1);
            timer.restart();
            QProcess tool;
            tool.setStandardOutputFile(QProcess::nullDevice());
            tool.start(kTool, {file, QStringLiteral("chapters"), QStringLiteral("-s"), QStringLiteral("-")});
            tool.waitForFinished(60000);
            direct.push_back(msSince(timer));
        }
        std::printf("chapters preview: %d lines; window %.1f ms, tool alone %.1f ms\n", form.Memo2->blockCount(),
                    median(preview), median(direct));
        ok = check("preview / the tool's own listing", median(preview) / median(direct), 1.3, "x") && ok;
    }
    return ok ? 0 : 1;
}
