// Opening a film and showing page 2, as the window does it at its first start (the size it opens at):
// the time Open... takes and the time page 2 takes to be laid out and drawn. The tool's listing started at
// open runs between the two, untimed: its process and its lines are the same whatever the window's size.
//
//   bench_window_open FILM RUNS
//
// Prints one line: "median_us=N size=WxH open_us=N page_us=N paint_us=N", the medians of the whole and of
// its three parts (Open..., page 2 shown, laid out and drawn, the whole window drawn once more). Built from this one
// source against today's window and against an earlier one (bench/window/layout.sh), so that the two are timed doing
// the same.
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "GuiSupport.h"
#include "Timing.h"
#include "shell/Wizard.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_window_open FILM RUNS\n");
        return 2;
    }
    const QString film = QString::fromLocal8Bit(argv[1]);
    const int runs = std::max(1, std::atoi(argv[2]));
    FormFixture f;
    TMainForm& form = *f.form;
    form.show();
    QCoreApplication::processEvents();
    std::vector<double> times, opening, paging, painting;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        openWithButton(f, film);
        const double opened = double(timer.nsecsElapsed()) / 1e3;
        runEnded(f);
        QCoreApplication::processEvents();
        timer.restart();
        form.Wizard->SetActivePage(form.Page2);
        QCoreApplication::processEvents();  // the page laid out and drawn
        const double paged = double(timer.nsecsElapsed()) / 1e3;
        form.repaint();  // the whole window drawn once more
        const double painted = double(timer.nsecsElapsed()) / 1e3 - paged;
        if (i > 0) {  // the first one warms the caches
            times.push_back(opened + paged + painted);
            opening.push_back(opened);
            paging.push_back(paged);
            painting.push_back(painted);
        }
        if (form.chListTracks->model()->rowCount() == 0) return 1;
        form.Wizard->SetActivePage(form.Page1);
        QCoreApplication::processEvents();
    }
    std::printf("median_us=%.0f size=%dx%d open_us=%.0f page_us=%.0f paint_us=%.0f\n", bench::median(times),
                form.width(), form.height(), bench::median(opening), bench::median(paging), bench::median(painting));
    return 0;
}
