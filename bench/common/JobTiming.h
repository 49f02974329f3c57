// What the job benchmarks share: the window's job timed through its Extract button, command lines timed
// through /bin/sh, both into an output folder emptied before each run, and rounds of runs in an order that
// turns from round to round.
#pragma once

#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Timing.h"
#include "shell/UMain.h"

namespace bench {

// Prints the figure against its bar, the name `width` wide; true when it is within.
inline bool check(const char* what, double value, double bar, int width) {
    const bool ok = value <= bar;
    std::printf("%-*s %.3f (bar %.2f): %s\n", width, what, value, bar, ok ? "ok" : "over the bar");
    return ok;
}

// The seconds from the click on Extract until the window reports the job's end (polled every millisecond).
// Exits 2 when the job does not complete, naming it `what`. out ends with '/'. `before` (when given) runs
// after the folder is emptied, before the clock starts: files put at the outputs' places, say.
inline double timedJob(TMainForm& form, const QString& out, const char* what,
                       const std::function<void()>& before = {}) {
    removeOutputs(out);
    if (before) before();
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
        std::fprintf(stderr, "%s did not complete:\n%s\n", what, form.MemoLog->toPlainText().toUtf8().constData());
        std::exit(2);
    }
    return seconds;
}

// The seconds of `command` run by /bin/sh. Exits 2 when it fails, saying "WHAT failed (STATUS): SHOWN".
// out ends with '/'.
inline double timedCommand(const QString& out, const std::string& command, const char* what, const std::string& shown) {
    removeOutputs(out);
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double seconds = secondsSince(start);
    if (status != 0) {
        std::fprintf(stderr, "%s failed (%d): %s\n", what, status, shown.c_str());
        std::exit(2);
    }
    return seconds;
}

struct Contender {
    std::string name;  // as the lines printed name it
    std::function<double()> run;
};

// The first contender's time over each other's, round by round: ratios[k - 1] against contenders[k].
struct Rounds {
    std::vector<std::vector<double>> times;  // per contender, per round
    std::vector<std::vector<double>> ratios;
};

// After a warm-up of each (the inputs in the page cache, the programs loaded), `runs` rounds of one run of
// every contender, each first in turn; prints every round's times and, at the end, their medians.
inline Rounds timeInTurns(const std::vector<Contender>& contenders, int runs) {
    for (const Contender& c : contenders) c.run();
    const std::size_t n = contenders.size();
    Rounds r{std::vector<std::vector<double>>(n, std::vector<double>(runs)), std::vector<std::vector<double>>(n - 1)};
    for (int i = 0; i < runs; ++i) {
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t which = (i + k) % n;
            r.times[which][i] = contenders[which].run();
        }
        for (std::size_t k = 1; k < n; ++k) r.ratios[k - 1].push_back(r.times[0][i] / r.times[k][i]);
        std::printf("round %d:", i + 1);
        for (std::size_t k = 0; k < n; ++k)
            std::printf("%s %s %.3f s", k ? "," : "", contenders[k].name.c_str(), r.times[k][i]);
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("medians of %d:", runs);
    for (std::size_t k = 0; k < n; ++k)
        std::printf("%s %s %.3f s", k ? "," : "", contenders[k].name.c_str(), median(r.times[k]));
    std::printf("\n");
    return r;
}

}  // namespace bench
