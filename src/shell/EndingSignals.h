#pragma once
// The signals that end the program (POSIX: SIGTERM, SIGHUP and SIGINT: a logout, a closed terminal,
// Ctrl+C in the terminal that started it), brought into the event loop. The handler only writes the
// signal's number into a pipe (async-signal-safe); a notifier on the pipe's other end calls `ended`
// with it from the event loop, the one running then (a box's own included), once per signal received.
// What the program then does is the caller's: the window's endBySignal.
//
// A signal that was ignored when the program started (SIGHUP under nohup, SIGINT for a command a
// non-interactive shell put in the background) stays ignored. One at a time in a program; while it
// lives it holds the signals, and it gives back what they did before when it goes.
//
// On Windows it does nothing: the console's control events (Ctrl+C, a closed console, a logoff) are
// handled elsewhere.
#include <functional>
#include <memory>

class EndingSignals {
public:
    explicit EndingSignals(std::function<void(int signal)> ended);
    ~EndingSignals();
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
