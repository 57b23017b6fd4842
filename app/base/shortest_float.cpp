#include "app/base/shortest_float.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

std::string ShortestText(float value) {
    if (!std::isfinite(value)) return "0";
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc()) return "0";
    return std::string(text, end);
}

double Shortest(float value) {
    return std::strtod(ShortestText(value).c_str(), nullptr);
}
