#include "host/shading/shade_context.h"

std::ostream& operator<<(std::ostream& os, const LightDesc& light) {
    return os << "LightDesc{position=" << light.position << " color=" << light.color
              << " multiplier=" << light.multiplier << "}";
}
