#include "host/core/cstr.h"

#include <cstdio>
#include <vector>

int CStr::printf(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    int n = vprintf(format, args);
    va_end(args);
    return n;
}

int CStr::vprintf(const char* format, std::va_list args) {
    std::va_list measure;
    va_copy(measure, args);
    int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (n < 0) {
        text_.clear();
        return 0;
    }
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    text_.assign(buffer.data(), static_cast<size_t>(n));
    return n;
}
