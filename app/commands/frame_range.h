// Frames as a render farm names them: ranges "A:B[:STEP]", fractional frames turned into the
// host's ticks, and output names whose runs of '#' become the zero-padded frame number.
#pragma once

#include "host/base/max_types.h"

#include <string>
#include <vector>

/// Frames `first` to `last`, both included, every `step`-th.
struct FrameRange {
    int first = 0;
    int last = 0;
    int step = 1;

    /// The frames in order.
    std::vector<int> Frames() const;
    bool operator==(const FrameRange&) const = default;
};

/// Reads "A:B" or "A:B:STEP": whole frame numbers (A may be negative) with A <= B and a STEP
/// of at least 1, each frame's time within the host's range. Throws std::invalid_argument
/// saying what is wrong.
FrameRange ParseFrameRange(const std::string& text);

/// The time of frame `frame` in ticks. A fraction must come to a whole tick (1/160 of a
/// frame). Throws std::invalid_argument otherwise, or for a time beyond the host's range.
TimeValue FrameTicks(double frame);

/// The frame of `t` as text: "12", or "12.5" between frames.
std::string FrameText(TimeValue t);

/// TRUE when `pattern` has a '#' for the frame number.
bool HasFrameNumber(const std::string& pattern);

/// `pattern` with every run of '#' replaced by `frame`, padded with zeros to the run's length
/// ("out.####.png" and 12 give "out.0012.png"; a minus sign comes first, "-012").
std::string FramePath(const std::string& pattern, int frame);
