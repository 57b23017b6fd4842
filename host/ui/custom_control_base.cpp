#include "host/ui/custom_control_base.h"

#include "host/core/assert1.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

int unreleased = 0;

bool OnlyBlanksFrom(const char* at) {
    while (*at == ' ' || *at == '\t') ++at;
    return *at == '\0';
}

} // namespace

void CustomControlObject::AddUse() {
    ++uses_;
    ++gets_;
    ++unreleased;
}

void CustomControlObject::ReleaseUse() {
    assert1(gets_ > 0);
    if (gets_ <= 0) return;
    --gets_;
    --unreleased;
    DropUse();
}

void CustomControlObject::WindowGone() {
    hwnd_ = nullptr;
    DropUse();
}

void CustomControlObject::DropUse() {
    if (--uses_ == 0) delete this;
}

void CustomControlObject::NotifyParent(UINT msg, WORD high, LPARAM lParam) {
    if (!hwnd_) return;
    SendMessage(GetParent(hwnd_), msg, MAKEWPARAM(static_cast<WORD>(Id()), high), lParam);
}

int NumUnreleasedControlInterfaces() {
    return unreleased;
}

std::string FormatFloat(float value, int precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", precision < 0 ? 0 : precision,
                  static_cast<double>(value));
    std::string s = text;
    std::size_t dot = s.find('.');
    if (dot == std::string::npos) return s + ".0";
    while (s.size() > dot + 2 && s.back() == '0') s.pop_back();
    if (s == "-0.0") s = "0.0";
    return s;
}

bool ParseInt(const std::string& text, int& value) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE || !OnlyBlanksFrom(end) || v < INT32_MIN ||
        v > INT32_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool ParseFloat(const std::string& text, float& value) {
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || errno == ERANGE || !OnlyBlanksFrom(end) || v != v) return false;
    value = v;
    return true;
}
