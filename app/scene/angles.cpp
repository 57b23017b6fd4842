#include "app/scene/angles.h"

#include "app/base/shortest_float.h"

#include <cmath>
#include <limits>

float Degrees(float radians) {
    const float nearest = static_cast<float>(static_cast<double>(radians) / DEG_TO_RAD);
    if (Radians(nearest) != radians) return nearest;
    // A float of radians is wider than the floats of degrees that make it, so its neighbours
    // may make it too.
    float best = nearest;
    std::size_t bestLength = ShortestText(nearest).size();
    for (float towards :
         {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()}) {
        float candidate = nearest;
        for (int step = 0; step < 2; ++step) {
            candidate = std::nextafter(candidate, towards);
            if (Radians(candidate) != radians) break;
            if (std::size_t length = ShortestText(candidate).size(); length < bestLength)
                best = candidate, bestLength = length;
        }
    }
    return best;
}
