// The runner without Qt on Windows (ChildRunner.h has the table): each child a PipedChild in a job object
// of its own, its pipe read by a thread of its own (a pipe can't be waited for with the others), what the
// threads read handed to wait() through one queue.
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>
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

    std::function<std::string(std::size_t)> commandOf;
    std::vector<std::unique_ptr<Child>> children;
    std::deque<Piece> pieces;  // guarded by g_mutex
    std::vector<RunEvent> pending;

    void start(std::size_t file) {
        const std::string line = commandOf(file);
        auto child = std::make_unique<Child>();
        child->file = file;
        if (planStart(line, nullptr)) child->child = std::make_unique<PipedChild>(child->tree, line);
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
                    pieces.push_back({running, {}, true, running->child->wait()});
                    g_changed.notify_all();
                    return;
                }
                pieces.push_back({running, std::string(buffer, got), false, 0});
                g_changed.notify_all();
            }
        });
        children.push_back(std::move(child));
    }

    void stop(std::size_t file) {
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

ChildRunner::ChildRunner(std::function<std::string(std::size_t)> commandOf, std::vector<std::string>)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->commandOf = std::move(commandOf);
}

ChildRunner::~ChildRunner() {
    m_impl->endAllNow();
    for (auto& child : m_impl->children)
        if (child->reader.joinable()) child->reader.join();
}

void ChildRunner::start(std::size_t file) {
    m_impl->start(file);
}

void ChildRunner::stop(std::size_t file) {
    m_impl->stop(file);
}

std::vector<RunEvent> ChildRunner::wait(int timeoutMs) {
    return m_impl->wait(timeoutMs);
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
