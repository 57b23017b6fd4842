#include "app/image/colour_map.h"

#include "app/image/image_file.h"

#include <algorithm>
#include <cmath>

namespace {

// A degree-6 polynomial fit of matplotlib's viridis table, channel by channel in sRGB, lowest
// power first; it stays within a few codes of the table and rises as evenly in lightness.
constexpr double COEFFICIENTS[3][7] = {
    {0.2777273272234177, 0.1050930431085774, -0.3308618287255563, -4.634230498983486,
     6.228269936347081, 4.776384997670288, -5.435455855934631},
    {0.005407344544966578, 1.404613529898575, 0.214847559468213, -5.799100973351585,
     14.17993336680509, -13.74514537774601, 4.645852612178535},
    {0.3340998053353061, 1.384590162594685, 0.09509516302823659, -19.33244095627987,
     56.69055260068105, -65.35303263337234, 26.3124352495832},
};

} // namespace

Color ViridisSrgb(float t) {
    double x = std::isnan(t) ? 0.0 : std::clamp(double{t}, 0.0, 1.0);
    float rgb[3];
    for (int channel = 0; channel < 3; ++channel) {
        double v = 0.0;
        for (int k = 6; k >= 0; --k) v = v * x + COEFFICIENTS[channel][k];
        rgb[channel] = static_cast<float>(std::clamp(v, 0.0, 1.0));
    }
    return {rgb[0], rgb[1], rgb[2]};
}

Color Viridis(float t) {
    Color c = ViridisSrgb(t);
    auto linear = [](float srgb) {
        return SrgbToLinear(static_cast<unsigned char>(std::lround(srgb * 255.0f)));
    };
    return {linear(c.r), linear(c.g), linear(c.b)};
}
