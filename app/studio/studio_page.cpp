#include "app/studio/studio_page.h"

namespace {

// app/studio/page/ put in as string literals by the build.
constexpr StudioPageFile FILES[] = {
    {
        "/",
        "text/html; charset=utf-8",
#include "app/studio/page/index_html.inc"
    },
    {
        "/studio.css",
        "text/css; charset=utf-8",
#include "app/studio/page/studio_css.inc"
    },
    {
        "/studio.js",
        "text/javascript; charset=utf-8",
#include "app/studio/page/studio_js.inc"
    },
    {
        "/favicon.svg",
        "image/svg+xml",
#include "app/studio/page/favicon_svg.inc"
    },
};

constexpr std::string_view TOKEN_PLACE = "{{token}}";

} // namespace

std::span<const StudioPageFile> StudioPageFiles() {
    return FILES;
}

std::string StudioPageText(const StudioPageFile& file, const std::string& token) {
    std::string text(file.text);
    for (std::size_t at = 0; (at = text.find(TOKEN_PLACE, at)) != std::string::npos;
         at += token.size())
        text.replace(at, TOKEN_PLACE.size(), token);
    return text;
}
