#include "app/studio/quit_signals.h"

#include <pthread.h>
#include <signal.h>

#include <csignal>
#include <ctime>

namespace {

sigset_t QuitSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

QuitSignals::QuitSignals(std::function<void()> quit) : quit_(std::move(quit)) {
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t set = QuitSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    watcher_ = std::thread([this] {
        sigset_t wanted = QuitSet();
        const timespec tick{0, 100'000'000};
        while (!done_) {
            if (sigtimedwait(&wanted, nullptr, &tick) > 0) quit_();
        }
    });
}

QuitSignals::~QuitSignals() {
    done_ = true;
    watcher_.join();
    sigset_t set = QuitSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}
