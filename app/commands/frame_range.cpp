#include "app/commands/frame_range.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace {

// Frames whose time in ticks fits the host's TimeValue.
constexpr int MAX_FRAME = std::numeric_limits<TimeValue>::max() / TICKS_PER_FRAME;

int WholeFrame(const std::string& text, const std::string& what) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [next, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || next != end)
        throw std::invalid_argument(what + " \"" + text + "\" is not a whole number");
    if (value > MAX_FRAME || value < -MAX_FRAME)
        throw std::invalid_argument(what + " " + text + " is beyond the last frame the host can " +
                                    "time (" + std::to_string(MAX_FRAME) + ")");
    return value;
}

} // namespace

std::vector<int> FrameRange::Frames() const {
    std::vector<int> frames;
    for (long long frame = first; frame <= last; frame += step)
        frames.push_back(static_cast<int>(frame));
    return frames;
}

FrameRange ParseFrameRange(const std::string& text) {
    std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        throw std::invalid_argument("\"" + text +
                                    "\" is no frame range (expected A:B or A:B:STEP)");
    std::size_t second = text.find(':', colon + 1);
    FrameRange range;
    range.first = WholeFrame(text.substr(0, colon), "the first frame");
    range.last =
        WholeFrame(text.substr(colon + 1, second == std::string::npos ? std::string::npos
                                                                      : second - colon - 1),
                   "the last frame");
    if (second != std::string::npos) range.step = WholeFrame(text.substr(second + 1), "the step");
    if (range.last < range.first)
        throw std::invalid_argument("the range " + text + " ends before it starts");
    if (range.step < 1) throw std::invalid_argument("the step of " + text + " is not at least 1");
    return range;
}

TimeValue FrameTicks(double frame) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", frame);
    double ticks = frame * TICKS_PER_FRAME;
    double whole = std::round(ticks);
    if (!std::isfinite(ticks) || std::fabs(whole) > std::numeric_limits<TimeValue>::max())
        throw std::invalid_argument(std::string("frame ") + text +
                                    " is beyond the host's time range");
    // Decimal fractions such as 0.1 frame are not exact in binary; a whole tick is near.
    if (std::fabs(ticks - whole) > 1e-6 * std::fmax(1.0, std::fabs(ticks)))
        throw std::invalid_argument(std::string("frame ") + text +
                                    " is not a whole number of ticks (160 a frame)");
    return static_cast<TimeValue>(whole);
}

std::string FrameText(TimeValue t) {
    if (t % TICKS_PER_FRAME == 0) return std::to_string(t / TICKS_PER_FRAME);
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(t) / TICKS_PER_FRAME);
    return text;
}

bool HasFrameNumber(const std::string& pattern) {
    return pattern.find('#') != std::string::npos;
}

std::string FramePath(const std::string& pattern, int frame) {
    std::string path;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] != '#') {
            path += pattern[i++];
            continue;
        }
        std::size_t run = pattern.find_first_not_of('#', i);
        int width = static_cast<int>((run == std::string::npos ? pattern.size() : run) - i);
        char number[32];
        // The minus sign counts towards the width, as printf pads.
        std::snprintf(number, sizeof number, "%0*d", width, frame);
        path += number;
        i += static_cast<std::size_t>(width);
    }
    return path;
}
