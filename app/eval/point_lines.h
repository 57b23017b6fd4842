// The lines of a points file, read one at a time with a bound on their length, and counted in
// 64 bits, so that neither an endless line nor billions of them go wrong.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

/// Point lines longer than this many bytes (the line break not counted) are refused.
inline constexpr std::size_t MAX_POINT_LINE = 65536;

class PointLines {
public:
    /// Reads `in`, called `name` in messages, after `linesBefore` lines that were read already
    /// by other means.
    PointLines(std::istream& in, std::string name, std::uint64_t linesBefore = 0)
        : in(in), name(std::move(name)), number(linesBefore) {}
    PointLines(const PointLines&) = delete;
    PointLines& operator=(const PointLines&) = delete;

    /// The next line into `line`, without its break; false at the end. Throws AppError
    /// "NAME:LINE: line too long (limit N bytes)" after reading at most one byte more than the
    /// limit, and "NAME: cannot read the points" when the stream fails.
    bool Next(std::string& line);
    /// The number of the line Next gave last, from 1.
    std::uint64_t Number() const { return number; }
    /// "NAME:LINE" of that line, for messages.
    std::string Place() const;

private:
    std::istream& in;
    std::string name;
    std::uint64_t number;
    // Room for one byte more than a line may hold, so that a longer one is seen as such, and
    // for the terminator getline adds.
    std::vector<char> buffer = std::vector<char>(MAX_POINT_LINE + 2);
};
