#include "host/base/max_types.h"

#include <cstdio>

std::string Class_ID::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "(0x%08x, 0x%08x)", a_, b_);
    return text;
}
