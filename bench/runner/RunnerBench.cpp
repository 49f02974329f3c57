// Measures the runner on real processes:
//   1. throughput: a child prints 1,000,000 short lines; all must be handled, at >= 500,000
//      lines/s, while a 10 ms timer on the main loop is never more than 50 ms late;
//   2. cleanliness: 1,000 Execute/Stop cycles (each run with a grandchild) leave no process and no
//      file descriptor behind;
//   3. the end: 500 runs one after another of a child that prints a line and exits, each timed from
//      Execute to its terminated event: what the runner adds to each run of a job is that time less the
//      child's own; the 95th percentile must be at most 20 ms (an end looked for by a timer of 50 ms
//      would miss it).
// Prints the figures and exits with 1 when a bar is missed.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/PathRules.h"
#include "tool/TDosCommand.h"

namespace {

int openDescriptorCount() {
    return static_cast<int>(QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files).size());
}

// Live processes whose command line holds marker, and zombies of ours.
struct ProcessCount {
    int live = 0;
    int zombieChildren = 0;
};

ProcessCount countProcesses(const QByteArray& marker) {
    ProcessCount count;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');
        if (close < 0) continue;
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        if (fields.size() < 2) continue;
        const bool zombie = fields[0] == "Z" || fields[0] == "X";
        if (zombie && fields[1].toLongLong() == ::getpid()) ++count.zombieChildren;
        if (zombie) continue;
        QFile cmdline("/proc/" + pid + "/cmdline");
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(marker)) ++count.live;
    }
    return count;
}

std::string writeScript(const QTemporaryDir& dir, const char* name, const std::string& body) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(("#!/bin/sh\n" + body + "\n").c_str());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return kodra::quoted(path.toStdString(), kodra::PathStyle::Posix);
}

bool throughput(const QTemporaryDir& dir) {
    constexpr long kLines = 1000000;
    TDosCommand runner;
    long entire = 0;
    long beginnings = 0;
    long long sum = 0;
    bool ended = false;
    uint32_t exitCode = 0;
    runner.OnNewLine = [&](TDosCommand*, const std::string& line, TOutputType type) {
        if (type != otEntireLine) {
            ++beginnings;
            return;
        }
        ++entire;
        sum += std::stoll(line);  // the handler does a little work with each line
    };
    runner.OnTerminated = [&](TDosCommand*, uint32_t code) {
        ended = true;
        exitCode = code;
    };

    QElapsedTimer sinceTick;
    qint64 worstLateness = 0;
    long ticks = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        worstLateness = std::max(worstLateness, sinceTick.elapsed() - 10);
        sinceTick.restart();
        ++ticks;
    });

    runner.CommandLine = writeScript(dir, "lines.sh", "exec seq 1 " + std::to_string(kLines));
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    ticker.start();
    runner.Execute();
    const bool finished = QTest::qWaitFor([&] { return ended; }, 120000);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    ticker.stop();

    const long long expectedSum = static_cast<long long>(kLines) * (kLines + 1) / 2;
    const double rate = static_cast<double>(entire) / seconds;
    std::printf("throughput: %ld entire lines (+%ld beginnings) in %.3f s = %.0f lines/s; sum %s; exit %u\n", entire,
                beginnings, seconds, rate, sum == expectedSum ? "ok" : "WRONG", exitCode);
    std::printf("timer: %ld ticks of 10 ms, worst lateness %lld ms\n", ticks, static_cast<long long>(worstLateness));
    const bool ok =
        finished && entire == kLines && sum == expectedSum && exitCode == 0 && rate >= 500000 && worstLateness <= 50;
    std::printf("throughput bars (all lines, >= 500000 lines/s, timer <= 50 ms late): %s\n", ok ? "met" : "MISSED");
    return ok;
}

bool cycles(const QTemporaryDir& dir) {
    constexpr int kCycles = 1000;
    const QByteArray marker = "98765" + QByteArray::number(::getpid() % 1000);  // a sleep nobody else runs
    const int descriptorsBefore = openDescriptorCount();
    int terminated = 0;
    int started = 0;
    {
        TDosCommand runner;
        bool sawLine = false;
        runner.OnNewLine = [&](TDosCommand*, const std::string&, TOutputType) { sawLine = true; };
        runner.OnTerminated = [&](TDosCommand*, uint32_t) { ++terminated; };
        // Each run leaves a grandchild behind its shell: Stop must end both.
        runner.CommandLine = writeScript(
            dir, "tree.sh", "sleep " + marker.toStdString() + " & echo started; sleep " + marker.toStdString());
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kCycles; ++i) {
            sawLine = false;
            runner.Execute();
            ++started;
            // Every other run is stopped as soon as it is going, the rest once its tree is up;
            // odd runs are replaced by the next Execute, even ones stopped by Stop.
            if (i % 4 < 2 && !QTest::qWaitFor([&] { return sawLine; }, 5000)) std::printf("run %d: no line\n", i);
            if (i % 2 == 0) runner.Stop();
        }
        runner.Stop();
        if (!QTest::qWaitFor([&] { return terminated == started; }, 30000)) std::printf("missing ends\n");
        std::printf("cycles: %d runs, %d terminated events in %.2f s\n", started, terminated,
                    static_cast<double>(clock.elapsed()) / 1000.0);
        // The grace kill of the last runs.
        QTest::qWait(TDosCommand::kStopGraceMs + 200);
    }
    ProcessCount left;
    const bool clean = QTest::qWaitFor(
        [&] {
            left = countProcesses(marker);
            return left.live == 0 && left.zombieChildren == 0;
        },
        5000);
    const int descriptorsAfter = openDescriptorCount();
    std::printf("after cycles: %d live processes of the runs, %d zombie children, descriptors %d -> %d\n", left.live,
                left.zombieChildren, descriptorsBefore, descriptorsAfter);
    const bool ok = clean && terminated == started && left.live == 0 && left.zombieChildren == 0 &&
                    descriptorsAfter == descriptorsBefore;
    std::printf("cycle bars (one end per run, nothing left): %s\n", ok ? "met" : "MISSED");
    return ok;
}

bool ends(const QTemporaryDir& dir) {
    constexpr int kRuns = 500;
    TDosCommand runner;
    // The end is waited for in an event loop of its own, which its handler ends: QTest::qWaitFor would
    // sleep between its looks.
    QEventLoop loop;
    bool ended = false;
    runner.OnTerminated = [&](TDosCommand*, uint32_t) {
        ended = true;
        loop.quit();
    };
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    runner.CommandLine = writeScript(dir, "end.sh", "echo done");
    std::vector<double> times;
    QElapsedTimer clock;
    for (int i = 0; i < kRuns; ++i) {
        ended = false;
        clock.start();
        runner.Execute();
        giveUp.start(10000);
        loop.exec();
        if (!ended) break;
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    const bool all = times.size() == static_cast<std::size_t>(kRuns);
    const double median = all ? times[times.size() / 2] : 0;
    const double p95 = all ? times[times.size() * 95 / 100] : 0;
    std::printf("ends: %zu runs, Execute to terminated: median %.2f ms, 95th percentile %.2f ms, longest %.2f ms\n",
                times.size(), median, p95, all ? times.back() : 0);
    const bool ok = all && p95 <= 20;
    std::printf("end bars (every end, 95th percentile <= 20 ms): %s\n", ok ? "met" : "MISSED");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 2;
    const bool fast = throughput(dir);
    const bool clean = cycles(dir);
    const bool prompt = ends(dir);
    return fast && clean && prompt ? 0 : 1;
}
