#include "host/shading/shade_output.h"

void ShadeOutput::MixIn(const ShadeOutput& other, float f) {
    const float g = 1.0f - f;
    c = c * f + other.c * g;
    t = t * f + other.t * g;
    ior = ior * f + other.ior * g;
    flags |= other.flags;
    if (f < 0.5f) gbufId = other.gbufId;
}

std::ostream& operator<<(std::ostream& os, const ShadeOutput& out) {
    return os << "ShadeOutput{c=" << out.c << " t=" << out.t << " ior=" << out.ior
              << " gbufId=" << out.gbufId << " flags=0x" << std::hex << out.flags << std::dec
              << "}";
}
