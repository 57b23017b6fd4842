#include "app/eval/point_lines.h"

#include "app/base/app_error.h"

bool PointLines::Next(std::string& line) {
    in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    std::streamsize read = in.gcount();
    if (in.bad()) throw AppError(name, "cannot read the points");
    if (read == 0 && in.eof()) return false;
    ++number;
    // A break that was read counts in gcount but is not stored.
    std::size_t stored = static_cast<std::size_t>(read) - (in.good() ? 1 : 0);
    if (stored > MAX_POINT_LINE)
        throw AppError(Place(),
                       "line too long (limit " + std::to_string(MAX_POINT_LINE) + " bytes)");
    line.assign(buffer.data(), stored);
    return true;
}

std::string PointLines::Place() const {
    return name + ":" + std::to_string(number);
}
