// The lines of a points file read a hundred kilobytes or so at a time, for evaluating many at
// once: each batch whole lines, none longer than a point line may be by more than a byte.
#pragma once

#include "app/eval/point_lines.h"

#include <istream>
#include <string>

class PointBatches {
public:
    /// Reads `in`, called `name` in messages; `interactive` gives each line as soon as it is
    /// read, for a person typing, instead of waiting for megabytes of them.
    PointBatches(std::istream& in, std::string name, bool interactive);
    PointBatches(const PointBatches&) = delete;
    PointBatches& operator=(const PointBatches&) = delete;

    /// The next lines into `text`, each ending with '\n' (one is added to a last line without
    /// it); false at the end. A line longer than MAX_POINT_LINE may be given cut after
    /// MAX_POINT_LINE + 1 bytes, so that whoever reads it sees it is too long while memory
    /// stays bounded; read interactively, such a line throws as PointLines does. Throws
    /// AppError "NAME: cannot read the points" when the stream fails.
    bool Next(std::string& text);

private:
    std::istream& in;
    std::string name;
    bool interactive;
    std::string carry; // the start of a line the last read cut
    PointLines lines;  // when interactive
};
