// The host's string type: owns its characters, formats with printf.
#pragma once

#include <cstdarg>
#include <ostream>
#include <string>

class CStr {
public:
    CStr() = default;
    CStr(const char* text) : text_(text ? text : "") {}
    CStr(std::string text) : text_(std::move(text)) {}

    const char* data() const { return text_.c_str(); }
    operator const char*() const { return text_.c_str(); }
    int Length() const { return static_cast<int>(text_.size()); }
    bool isNull() const { return text_.empty(); }
    const std::string& str() const { return text_; }

    /// Replaces the contents with the formatted text; returns its length.
    int printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int vprintf(const char* format, std::va_list args);

    CStr& operator=(const char* text) {
        text_ = text ? text : "";
        return *this;
    }
    CStr& operator+=(const CStr& other) {
        text_ += other.text_;
        return *this;
    }
    CStr operator+(const CStr& other) const { return CStr(text_ + other.text_); }
    bool operator==(const CStr& other) const { return text_ == other.text_; }
    bool operator==(const char* other) const { return text_ == (other ? other : ""); }
    char& operator[](int i) { return text_[static_cast<size_t>(i)]; }
    char operator[](int i) const { return text_[static_cast<size_t>(i)]; }

private:
    std::string text_;
};

using TSTR = CStr;

inline std::ostream& operator<<(std::ostream& os, const CStr& s) {
    return os << s.str();
}
