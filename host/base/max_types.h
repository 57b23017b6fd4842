// Basic host SDK types: the Windows-style scalars the module's code is written against,
// animation time, and class identity.
#pragma once

#include <cstdint>
#include <string>

using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using USHORT = std::uint16_t;
using BYTE = std::uint8_t;
using UINT = unsigned int;
using ULONG = std::uint32_t;
using COLORREF = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using TCHAR = char;

/// Animation time in ticks.
using TimeValue = int;
inline constexpr TimeValue TICKS_PER_FRAME = 160;
inline constexpr TimeValue TIME_NegInfinity = INT32_MIN;
inline constexpr TimeValue TIME_PosInfinity = INT32_MAX;

/// Super-class identifier: the family a class belongs to.
using SClass_ID = ULONG;
inline constexpr SClass_ID GEOMOBJECT_CLASS_ID = 0x10;
inline constexpr SClass_ID HELPER_CLASS_ID = 0x50;
inline constexpr SClass_ID MATERIAL_CLASS_ID = 0xC00;
inline constexpr SClass_ID TEXMAP_CLASS_ID = 0xC10;
inline constexpr SClass_ID PARAMETER_BLOCK_CLASS_ID = 0x8;
inline constexpr SClass_ID REF_TARGET_CLASS_ID = 0x900;

/// A class identity: two 32-bit words, unique across all plug-ins.
class Class_ID {
public:
    constexpr Class_ID() = default;
    constexpr Class_ID(ULONG a, ULONG b) : a_(a), b_(b) {}
    constexpr ULONG PartA() const { return a_; }
    constexpr ULONG PartB() const { return b_; }
    constexpr bool operator==(const Class_ID&) const = default;
    constexpr bool operator<(const Class_ID& o) const {
        return a_ < o.a_ || (a_ == o.a_ && b_ < o.b_);
    }
    /// "(0x53c126e5, 0x7b0e6345)", for messages and test output.
    std::string ToString() const;

private:
    ULONG a_ = 0xFFFFFFFF;
    ULONG b_ = 0xFFFFFFFF;
};
