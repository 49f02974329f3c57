// Opening a film and showing page 2, as the window does it at its first start (the size it opens at):
// the time from Open... to page 2 drawn, the tool's listings left out (they run on their own afterwards).
//
//   bench_window_open FILM RUNS
//
// Prints one line: "median_us=N size=WxH". Built from this one source against today's window and against
// an earlier one (bench/window/layout.sh), so that the two are timed doing the same.
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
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
    std::vector<double> times;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        openWithButton(f, film);
        form.Wizard->SetActivePage(form.Page2);
        QCoreApplication::processEvents();  // the page laid out
        form.repaint();                     // and drawn
        const double us = double(timer.nsecsElapsed()) / 1e3;
        if (i > 0) times.push_back(us);  // the first one warms the caches
        runEnded(f);
        if (form.chListTracks->count() == 0) return 1;
        form.Wizard->SetActivePage(form.Page1);
        QCoreApplication::processEvents();
    }
    std::printf("median_us=%.0f size=%dx%d\n", bench::median(times), form.width(), form.height());
    return 0;
}
