// Ctrl-C and the other ways of asking a program to stop, turned into a call on a thread of
// their own, so that the studio stops between requests and cleans up rather than dying in one.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

class QuitSignals {
public:
    /// Blocks SIGINT, SIGTERM and SIGHUP in the calling thread and every thread it starts
    /// from now on, and calls `quit` when one arrives; ignores SIGPIPE, so that a page that
    /// goes mid-answer is a failed write rather than the end. Make it before any thread.
    explicit QuitSignals(std::function<void()> quit);
    /// Puts the signals back as they were.
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    std::function<void()> quit_;
    std::atomic<bool> done_{false};
    std::thread watcher_;
};
