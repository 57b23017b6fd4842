#include "app/studio/event_hub.h"

std::string EventHub::Text(const std::string& name, const std::string& data) {
    return "event: " + name + "\ndata: " + data + "\n\n";
}

void EventHub::Publish(const std::string& name, const std::string& data) {
    {
        std::lock_guard lock(mutex_);
        events_.push_back(Text(name, data));
        if (events_.size() > KEPT) {
            events_.pop_front();
            ++first_;
        }
    }
    changed_.notify_all();
}

std::uint64_t EventHub::Join() {
    std::lock_guard lock(mutex_);
    ++listeners_;
    joined_ = true;
    return first_ + events_.size();
}

void EventHub::Leave() {
    std::lock_guard lock(mutex_);
    if (--listeners_ == 0) emptySince_ = std::chrono::steady_clock::now();
}

std::optional<std::string> EventHub::Next(std::uint64_t& cursor, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, wait, [&] { return closed_ || cursor < first_ + events_.size(); });
    if (closed_) return std::nullopt;
    if (cursor < first_) cursor = first_;
    if (cursor >= first_ + events_.size()) return std::string();
    return events_[static_cast<std::size_t>(cursor++ - first_)];
}

void EventHub::Close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
}

bool EventHub::Abandoned(std::chrono::milliseconds grace) const {
    std::lock_guard lock(mutex_);
    return joined_ && listeners_ == 0 && std::chrono::steady_clock::now() - emptySince_ >= grace;
}
