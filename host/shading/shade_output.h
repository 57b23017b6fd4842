// What shading one point produces: colour, transparency, index of refraction, G-buffer id and
// flags, and how two such results blend.
#pragma once

#include "host/base/max_types.h"
#include "host/math/color.h"

#include <ostream>

class ShadeOutput {
public:
    ULONG flags = 0;
    /// Colour of the point.
    Color c;
    /// Transparency per channel: 0 is opaque.
    Color t;
    /// Index of refraction.
    float ior = 1.0f;
    /// Object or material id for the G-buffer; 0 is none.
    int gbufId = 0;

    /// Black, opaque, index of refraction 1, no G-buffer id, flags clear.
    void Reset() { *this = ShadeOutput(); }

    /// this = f * this + (1 - f) * other for colour, transparency and index of refraction.
    /// Flags are OR'ed, since either side may have set a condition the renderer must see;
    /// the G-buffer id is that of the larger contributor, this one on a tie (f = 0.5).
    void MixIn(const ShadeOutput& other, float f);

    bool operator==(const ShadeOutput&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ShadeOutput& out);
