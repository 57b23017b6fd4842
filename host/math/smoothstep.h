// The host's cubic step between two edges, used for every falloff of the influence field.
#pragma once

/// 0 below x0, 1 from x1 on, the cubic u*u*(3-2u) between. The lower test comes first, so
/// equal edges give 0 below x0 and 1 from x0 on, with no division by zero.
inline float smoothstep(float x0, float x1, float a) {
    if (a < x0) return 0.0f;
    if (a >= x1) return 1.0f;
    float u = (a - x0) / (x1 - x0);
    return u * u * (3.0f - 2.0f * u);
}
