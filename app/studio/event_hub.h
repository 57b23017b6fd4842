// Server-sent events for the studio's page: messages published from any thread, each listener
// reading them in order, and the count of listeners, by which the studio knows that the page
// has gone.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

class EventHub {
public:
    /// Publishes one event: "event: `name`" with `data` (one line of JSON).
    void Publish(const std::string& name, const std::string& data);
    /// The text of that event in the stream.
    static std::string Text(const std::string& name, const std::string& data);
    /// A new listener's place: it hears what is published from now on.
    std::uint64_t Join();
    void Leave();
    /// The next event after `cursor` in the text of the event stream, waiting up to `wait`;
    /// "" when none came, nullopt once the hub is closed. A listener that fell behind the
    /// events kept skips to the oldest.
    std::optional<std::string> Next(std::uint64_t& cursor, std::chrono::milliseconds wait);
    /// Wakes every listener for the last time.
    void Close();
    /// TRUE when a listener came and all have left at least `grace` ago.
    bool Abandoned(std::chrono::milliseconds grace) const;

private:
    /// Events kept for listeners that are behind.
    static constexpr std::size_t KEPT = 256;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> events_;
    /// The number of the first event kept.
    std::uint64_t first_ = 0;
    int listeners_ = 0;
    bool joined_ = false;
    bool closed_ = false;
    std::chrono::steady_clock::time_point emptySince_;
};
