// An image file's bytes with the time it was written blanked out: the image library stamps
// OpenEXR and TIFF files with the time to the second ("2026:12:24 16:17:17"), so two writes of
// one image differ there when a second turns between them, and nowhere else.
#pragma once

#include <regex>
#include <string>

inline std::string Undated(const std::string& bytes) {
    static const std::regex stamp(R"(\d{4}:\d\d:\d\d \d\d:\d\d:\d\d)");
    return std::regex_replace(bytes, stamp, "0000:00:00 00:00:00");
}
