// The runner on Windows (ChildRunner.h has the table): each child a PipedChild in a job object of its own,
// its pipe read by a thread of its own (a pipe can't be waited for with the others), what the threads read
// handed to wait() through one queue, and shown by an event (readyEvent) to the window's event loop.
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "tool/ChildRunner.h"
#include "tool/LineCutter.h"
#include "tool/ProcessTree.h"

namespace kodra {

namespace {

// One queue for every runner: wakeRunners reaches them all.
std::mutex g_mutex;
std::condition_variable g_changed;
bool g_woken = false;

}  // namespace

struct ChildRunner::Impl {
    struct Child {
        std::size_t file = 0;
        ProcessTree tree;
        std::unique_ptr<PipedChild> child;
        std::thread reader;
        LineCutter cutter;
        bool stopping = false;
    };
    // What a reader thread hands over: a read (chunk), or the end (ended, with the exit code).
    struct Piece {
        Child* child = nullptr;
        std::string chunk;
        bool ended = false;
        uint32_t code = 0;
    };

    explicit Impl(LinesOf linesOf)
        : sequences(std::move(linesOf)), ready(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Impl() {
        if (ready) ::CloseHandle(ready);
    }

    LineSequences sequences;
    std::optional<std::vector<std::string>> environment;  // none: the program's own
    HANDLE ready;                                         // set while pieces has something; guarded by g_mutex
    std::vector<std::unique_ptr<Child>> children;
    std::deque<Piece> pieces;  // guarded by g_mutex
    std::vector<RunEvent> pending;

    // With g_mutex held.
    void hand(Piece piece) {
        pieces.push_back(std::move(piece));
        if (ready) ::SetEvent(ready);
        g_changed.notify_all();
    }

    void start(std::size_t file, const std::string& line) {
        auto child = std::make_unique<Child>();
        child->file = file;
        if (planStart(line, nullptr))
            child->child = std::make_unique<PipedChild>(child->tree, line, environment ? &*environment : nullptr);
        if (!child->child || !child->child->started()) {
            pending.push_back(notStartedEvent(file, noSuchLine(line)));
            return;
        }
        Child* running = child.get();
        child->reader = std::thread([this, running] {
            char buffer[64 * 1024];
            for (;;) {
                const std::size_t got = running->child->read(buffer, sizeof buffer);
                std::lock_guard<std::mutex> lock(g_mutex);
                if (got == 0) {
                    hand({running, {}, true, running->child->wait()});
                    return;
                }
                hand({running, std::string(buffer, got), false, 0});
            }
        });
        children.push_back(std::move(child));
    }

    void stop(std::size_t file) {
        sequences.stop(file);
        markStopped(file, pending);
        for (auto& child : children) {
            if (child->file != file || child->stopping) continue;
            child->stopping = true;
            child->tree.stop();  // the job ends at once: no grace to wait out
        }
    }

    std::vector<RunEvent> wait(int timeoutMs) {
        std::vector<RunEvent> events = std::exchange(pending, {});
        std::deque<Piece> taken;
        {
            std::unique_lock<std::mutex> lock(g_mutex);
            if (events.empty())
                g_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0),
                                   [this] { return !pieces.empty() || g_woken; });
            g_woken = false;
            taken.swap(pieces);
            if (ready) ::ResetEvent(ready);
        }
        for (Piece& piece : taken) {
            Child& child = *piece.child;
            if (!piece.ended) {
                addReadEvents(child.file, child.cutter, piece.chunk.data(), piece.chunk.size(), events);
                continue;
            }
            addEndEvents(child.file, child.cutter, piece.code, child.stopping, events);
            child.reader.join();
            for (auto it = children.begin(); it != children.end(); ++it) {
                if (it->get() == &child) {
                    children.erase(it);
                    break;
                }
            }
        }
        return events;
    }

    // Every run stopped (a job ends at once in any case), as on POSIX.
    void endAllNow() {
        for (auto& child : children) stop(child->file);
    }
};

ChildRunner::ChildRunner(LinesOf linesOf, std::vector<std::string>)
    : m_impl(std::make_unique<Impl>(std::move(linesOf))) {}

// Standard input is a pipe held open and never written for every run here.
ChildRunner::ChildRunner(LinesOf linesOf) : m_impl(std::make_unique<Impl>(std::move(linesOf))) {}

ChildRunner::~ChildRunner() {
    m_impl->endAllNow();
    for (auto& child : m_impl->children)
        if (child->reader.joinable()) child->reader.join();
}

void ChildRunner::start(std::size_t file) {
    m_impl->start(file, m_impl->sequences.begin(file));
}

void ChildRunner::stop(std::size_t file) {
    m_impl->stop(file);
}

void ChildRunner::setEnvironment(std::vector<std::string> environment) {
    m_impl->environment = std::move(environment);
}

std::vector<RunEvent> ChildRunner::wait(int timeoutMs) {
    std::vector<RunEvent> events = m_impl->wait(timeoutMs);
    // A next line starts at once; one that can't start gives its end in the next wait.
    for (std::size_t file : m_impl->sequences.advance(events)) m_impl->start(file, m_impl->sequences.current(file));
    return events;
}

void* ChildRunner::readyEvent() const {
    return m_impl->ready;
}

// A stop ends a tree at once here, so nothing is ever due by time but an end that start has given.
int ChildRunner::dueInMs() const {
    return m_impl->pending.empty() ? -1 : 0;
}

bool ChildRunner::idle() const {
    return m_impl->children.empty() && m_impl->pending.empty();
}

void ChildRunner::endAllNow() {
    m_impl->endAllNow();
}

void wakeRunners() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_woken = true;
    }
    g_changed.notify_all();
}

}  // namespace kodra
