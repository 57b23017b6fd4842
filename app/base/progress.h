// Render progress on standard error: a live bar on a terminal, a line every 10 % when the
// output goes to a file or pipe (or only the closing line, for each frame of a range), nothing
// when quiet; then a closing line with time and rate.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>

/// Receives the number of pixels finished since the last call, from any thread.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void Advance(std::int64_t pixels) = 0;
};

/// SUMMARY writes only the closing line.
enum class ProgressStyle { QUIET, SUMMARY, LINES, BAR };

/// BAR when `fd` is a terminal, LINES otherwise, QUIET when asked.
ProgressStyle ProgressStyleFor(bool quiet, int fd);

/// The width in characters of the terminal `fd` shows, 0 when it is none or does not say.
int TerminalColumns(int fd);

/// Seconds on a monotonic clock.
using ProgressClock = std::function<double()>;

/// The steady clock of the standard library, in seconds.
double SteadySeconds();

class Progress : public ProgressSink {
public:
    /// Starts timing a `width` x `height` render now. A bar is kept within `columns`
    /// characters (0 for no limit): a line the terminal wraps could not be redrawn in place.
    /// A `label` ("Frame 12 (3 of 10)") starts the bar and the closing line.
    Progress(std::ostream& out, ProgressStyle style, int width, int height,
             ProgressClock clock = SteadySeconds, int columns = 0, std::string label = {});
    /// Clears a bar left on the screen, so that an error message starts on a clean line.
    ~Progress() override;

    void Advance(std::int64_t pixels) override;

    /// Ends the progress display and writes "Rendered WxH in S s (R pixels/s)", then ", "
    /// and `note` when given ("LABEL: rendered ..." with a label), unless quiet.
    void Finish(const std::string& note = {});

    /// Time since the start, in seconds.
    double Elapsed() const;

private:
    void DrawBar(double elapsed);
    void ClearBar();

    std::ostream& out;
    const ProgressStyle style;
    const int width;
    const int height;
    const std::int64_t total;
    const ProgressClock clock;
    const int columns;
    const std::string label;
    const double start;

    std::mutex mutex;
    std::int64_t done = 0;
    int tenthsShown = 0;       // LINES: the 10 % steps written so far
    double lastDraw = -1e300;  // BAR: when it was last drawn
    std::size_t barLength = 0; // BAR: characters on the line now
    bool finished = false;
};

/// "1,234,567": an integer with thousands separators.
std::string GroupThousands(std::int64_t value);
