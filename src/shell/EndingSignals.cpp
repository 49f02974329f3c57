#include "shell/EndingSignals.h"

#include <utility>
#include <vector>

#ifndef _WIN32
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's write end while an EndingSignals holds the signals, else -1.
volatile sig_atomic_t g_writeEnd = -1;

extern "C" void onEndingSignal(int signal) {
    const int saved = errno;
    const auto number = static_cast<unsigned char>(signal);
    // The pipe doesn't block: when it is full, enough signals are waiting already.
    (void)!::write(g_writeEnd, &number, 1);
    errno = saved;
}
#endif

}  // namespace

struct EndingSignals::Impl {
    std::function<void(int)> ended;
#ifndef _WIN32
    int pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
    // The signals taken, with what they did before.
    std::vector<std::pair<int, struct sigaction>> taken;

    // Every number waiting in the pipe, then each given to `ended`: a handler that runs an event loop of
    // its own (a job waited for) may be called again from there, with the next signal.
    void deliver() {
        std::vector<int> received;
        unsigned char numbers[16];
        for (;;) {
            const ssize_t n = ::read(pipe[0], numbers, sizeof numbers);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            received.insert(received.end(), numbers, numbers + n);
        }
        for (int signal : received) ended(signal);
    }
#endif
};

EndingSignals::EndingSignals(std::function<void(int signal)> ended) : m_impl(std::make_unique<Impl>()) {
    m_impl->ended = std::move(ended);
#ifndef _WIN32
    int ends[2];
    if (g_writeEnd >= 0 || ::pipe(ends) != 0) return;  // another holds them, or no pipe: they stay as they were
    for (int fd : ends) {
        // Neither end goes to the tool's processes.
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    m_impl->pipe[0] = ends[0];
    m_impl->pipe[1] = ends[1];
    g_writeEnd = ends[1];
    m_impl->notifier = std::make_unique<QSocketNotifier>(m_impl->pipe[0], QSocketNotifier::Read);
    Impl* impl = m_impl.get();
    QObject::connect(impl->notifier.get(), &QSocketNotifier::activated, impl->notifier.get(),
                     [impl] { impl->deliver(); });
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : kEndingSignals) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
        if (::sigaction(signal, &action, &before) == 0) m_impl->taken.emplace_back(signal, before);
    }
#endif
}

EndingSignals::~EndingSignals() {
#ifndef _WIN32
    if (m_impl->pipe[1] < 0) return;
    // The signals given back before the pipe closes: its number may be another file's next.
    for (const auto& [signal, before] : m_impl->taken) ::sigaction(signal, &before, nullptr);
    g_writeEnd = -1;
    m_impl->notifier.reset();
    for (int fd : m_impl->pipe) ::close(fd);
#endif
}
