#include "app/base/progress.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// A few redraws a second look live without the terminal output costing render time.
constexpr double BAR_INTERVAL = 0.2;
constexpr std::size_t BAR_CELLS = 30;
constexpr std::size_t MIN_BAR_CELLS = 5;

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// "12 % (1.5 s elapsed, about 11.0 s left)": the estimate assumes the remaining pixels go at
// the rate seen so far, and is left out until there is a rate.
std::string Status(int percent, double elapsed, std::int64_t done, std::int64_t total) {
    std::string s = std::to_string(percent) + " % (" + Format("%.1f", elapsed) + " s elapsed";
    if (done > 0 && done < total) {
        double left = elapsed * static_cast<double>(total - done) / static_cast<double>(done);
        s += ", about " + Format("%.1f", left) + " s left";
    }
    return s + ")";
}

} // namespace

ProgressStyle ProgressStyleFor(bool quiet, int fd) {
    if (quiet) return ProgressStyle::QUIET;
    return ::isatty(fd) ? ProgressStyle::BAR : ProgressStyle::LINES;
}

int TerminalColumns(int fd) {
    winsize size{};
    return ::ioctl(fd, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string GroupThousands(std::int64_t value) {
    // Through unsigned, so that the most negative value has a magnitude too.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

Progress::Progress(std::ostream& out, ProgressStyle style, int width, int height,
                   ProgressClock clock, int columns, std::string label)
    : out(out), style(style), width(width), height(height),
      total(std::int64_t{width} * std::int64_t{height}), clock(std::move(clock)), columns(columns),
      label(std::move(label)), start(this->clock()) {
    if (style == ProgressStyle::BAR) {
        std::lock_guard lock(mutex);
        DrawBar(0.0);
    }
}

Progress::~Progress() {
    std::lock_guard lock(mutex);
    ClearBar();
}

double Progress::Elapsed() const {
    return clock() - start;
}

void Progress::Advance(std::int64_t pixels) {
    if (style == ProgressStyle::QUIET || style == ProgressStyle::SUMMARY) return;
    std::lock_guard lock(mutex);
    if (finished || total <= 0) return;
    done = std::min(total, done + pixels);
    double elapsed = Elapsed();
    if (style == ProgressStyle::BAR) {
        if (elapsed - lastDraw >= BAR_INTERVAL) DrawBar(elapsed);
        return;
    }
    // One line for each 10 % step passed, even when one tile passes several.
    int tenths = static_cast<int>(done * 10 / total);
    for (; tenthsShown < tenths; ++tenthsShown) {
        out << "Rendering " << width << "x" << height << ": "
            << Status((tenthsShown + 1) * 10, elapsed, done, total) << "\n";
    }
    out.flush();
}

void Progress::DrawBar(double elapsed) {
    int percent = total > 0 ? static_cast<int>(done * 100 / total) : 0;
    std::string status = (label.empty() ? "" : label + " ") + Status(percent, elapsed, done, total);
    // Kept short of the last column, which moves some terminals to the next line. A bar
    // squeezed below a few cells says nothing and goes; then the status is cut to fit.
    const std::size_t room =
        columns > 0 ? static_cast<std::size_t>(columns - 1) : std::string::npos;
    const std::size_t frame = status.size() + 3; // "[", "] " and the status
    std::size_t barCells = BAR_CELLS;
    if (room != std::string::npos)
        barCells = room >= frame + MIN_BAR_CELLS ? std::min(barCells, room - frame) : 0;
    std::string line;
    if (barCells > 0) {
        auto cells = static_cast<std::size_t>(
            total > 0 ? done * static_cast<std::int64_t>(barCells) / total : 0);
        line.append("[").append(cells, '#').append(barCells - cells, '-').append("] ");
    }
    line += status;
    if (line.size() > room) line.resize(room);
    std::size_t length = line.size();
    // Blanks over the tail of a longer previous line.
    if (length < barLength) line += std::string(barLength - length, ' ');
    out << '\r' << line << std::flush;
    barLength = length;
    lastDraw = elapsed;
}

void Progress::ClearBar() {
    if (barLength == 0) return;
    out << "\r" << std::string(barLength, ' ') << "\r" << std::flush;
    barLength = 0;
}

void Progress::Finish(const std::string& note) {
    std::lock_guard lock(mutex);
    if (finished) return;
    finished = true;
    ClearBar();
    if (style == ProgressStyle::QUIET) return;
    double elapsed = Elapsed();
    out << (label.empty() ? "Rendered " : label + ": rendered ") << width << "x" << height << " in "
        << Format("%.2f", elapsed) << " s";
    if (elapsed > 0.0)
        out << " (" << GroupThousands(std::llround(static_cast<double>(total) / elapsed))
            << " pixels/s)";
    if (!note.empty()) out << ", " << note;
    out << "\n" << std::flush;
}
