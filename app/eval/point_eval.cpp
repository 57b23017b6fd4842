#include "app/eval/point_eval.h"

#include "app/base/app_error.h"
#include "app/eval/point_lines.h"
#include "host/shading/mtl.h"
#include "host/shading/plain_shade_context.h"
#include "host/shading/texmap.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

namespace {

/// Thrown by an evaluation for a point line whose numbers it cannot use.
struct BadPoint {
    std::string message;
};

/// One number of a point line, as single precision; false when the text is not one.
/// Underflow reads as the nearest single-precision value (zero or a denormal), as a number
/// that small is zero for every use here; overflow is `tooLarge`.
bool ParseNumber(const char*& p, const char* end, float& v, bool& tooLarge) {
    // from_chars rounds the decimal text straight to single precision, as the points are
    // used, and takes no leading '+' (nor, after one, a '-').
    if (*p == '+' && ++p < end && *p == '-') return false;
    auto [next, ec] = std::from_chars(p, end, v);
    if (ec == std::errc::result_out_of_range) {
        // The text is a number; strtod (in the C locale the program runs in) tells which way
        // it is out of range.
        double wide = std::strtod(std::string(p, next).c_str(), nullptr);
        tooLarge = std::fabs(wide) > std::numeric_limits<float>::max();
        v = static_cast<float>(wide);
    } else if (ec != std::errc()) {
        return false;
    }
    p = next;
    return !tooLarge && std::isfinite(v);
}

/// The numbers of `line`, which must be exactly `count` finite ones separated by blanks; else
/// what is wrong, for the message.
std::string ParseNumbers(const std::string& line, std::size_t count, const char* shape,
                         std::vector<float>& numbers) {
    numbers.clear();
    const std::string expected = "expected " + std::to_string(count) + " numbers (" + shape + ")";
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    const char* p = line.data();
    const char* end = p + line.size();
    for (;;) {
        while (p < end && blank(*p)) ++p;
        if (p == end) break;
        const char* start = p;
        float v = 0.0f;
        bool tooLarge = false;
        bool read = ParseNumber(p, end, v, tooLarge);
        bool whole = p == end || blank(*p);
        if (tooLarge && whole)
            return "value " + std::to_string(numbers.size() + 1) + " out of range: found " +
                   std::string(start, p) + " (" + expected + " within single precision)";
        if (!read || !whole) return expected;
        numbers.push_back(v);
    }
    return numbers.size() == count ? std::string() : expected;
}

/// Calls `evaluate` with the numbers of every point line, and prints what it gives. Stops at
/// the first line `out` refuses: the rest would be evaluated for nobody.
void ForEachPoint(std::istream& in, const std::string& inName, std::size_t count, const char* shape,
                  std::ostream& out,
                  const std::function<std::vector<float>(const std::vector<float>&)>& evaluate) {
    PointLines lines(in, inName);
    std::string line;
    std::vector<float> numbers;
    while (lines.Next(line)) {
        std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        if (std::string fault = ParseNumbers(line, count, shape, numbers); !fault.empty())
            throw AppError(lines.Place(), fault);
        std::vector<float> values;
        try {
            values = evaluate(numbers);
        } catch (const BadPoint& bad) {
            throw AppError(lines.Place(), bad.message);
        }
        std::string text;
        for (float v : values) {
            char field[32];
            std::snprintf(field, sizeof field, "%.9g", static_cast<double>(v));
            if (!text.empty()) text += ' ';
            text += field;
        }
        if (!(out << text << '\n')) return;
    }
}

/// A context at `point` in world space, which is camera space here, at time `t`.
PlainShadeContext ContextAt(const HostScene& scene, TimeValue t) {
    PlainShadeContext sc;
    sc.SetTime(t);
    sc.ambientLight = scene.setup.ambientLight;
    for (const LightSetup& light : scene.setup.lights)
        sc.AddLight({light.position, light.color, light.multiplier});
    return sc;
}

} // namespace

void EvalMapAtPoints(HostScene& scene, Texmap& map, TimeValue t, std::istream& in,
                     const std::string& inName, std::ostream& out) {
    scene.Update(t);
    PlainShadeContext sc = ContextAt(scene, t);
    ForEachPoint(in, inName, 3, "x y z", out, [&](const std::vector<float>& v) {
        sc.SetPoint({v[0], v[1], v[2]});
        sc.ResetOutput();
        AColor c = map.EvalColor(sc);
        float mono = map.EvalMono(sc);
        Point3 bump = map.EvalNormalPerturb(sc);
        return std::vector<float>{c.r, c.g, c.b, c.a, mono, bump.x, bump.y, bump.z};
    });
}

void EvalMaterialAtPoints(HostScene& scene, Mtl& mtl, TimeValue t, std::istream& in,
                          const std::string& inName, std::ostream& out) {
    scene.Update(t);
    PlainShadeContext sc = ContextAt(scene, t);
    ForEachPoint(in, inName, 6, "x y z nx ny nz", out, [&](const std::vector<float>& v) {
        Point3 normal(v[3], v[4], v[5]);
        float lengthSquared = normal.LengthSquared();
        if (!(lengthSquared > 0.0f) || !std::isfinite(lengthSquared))
            throw BadPoint{"the normal must be a direction: not zero, not too long"};
        normal = Normalize(normal);
        sc.SetPoint({v[0], v[1], v[2]});
        sc.SetNormal(normal);
        sc.SetViewDir(-normal);
        sc.ResetOutput();
        mtl.Shade(sc);
        return std::vector<float>{sc.out.c.r, sc.out.c.g, sc.out.c.b,
                                  sc.out.t.r, sc.out.t.g, sc.out.t.b};
    });
}
