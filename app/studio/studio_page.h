// The studio's page: plain HTML, CSS and JavaScript built into the program (no build step, and
// nothing fetched from anywhere at run time).
#pragma once

#include <span>
#include <string>
#include <string_view>

struct StudioPageFile {
    /// Where the server offers it: "/", "/studio.css", "/studio.js", "/favicon.svg".
    std::string_view path;
    std::string_view contentType;
    std::string_view text;
};

std::span<const StudioPageFile> StudioPageFiles();

/// The file's text with the session's token where it names "{{token}}": the page asks for
/// its other files with it.
std::string StudioPageText(const StudioPageFile& file, const std::string& token);
