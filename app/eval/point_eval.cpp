#include "app/eval/point_eval.h"

#include "app/base/app_error.h"
#include "host/shading/mtl.h"
#include "host/shading/plain_shade_context.h"
#include "host/shading/texmap.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

/// Thrown by an evaluation for a point line whose numbers it cannot use.
struct BadPoint {
    std::string message;
};

/// The numbers of `line`, which must be exactly `count` finite ones separated by blanks.
bool ParseNumbers(const std::string& line, std::size_t count, std::vector<float>& numbers) {
    numbers.clear();
    const char* p = line.data();
    const char* end = p + line.size();
    for (;;) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
        if (p == end) break;
        // from_chars rounds the decimal text straight to single precision, as the points
        // are used, and takes no leading '+' (nor, after one, a '-').
        if (*p == '+' && ++p < end && *p == '-') return false;
        float v = 0.0f;
        auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc() || !std::isfinite(v)) return false;
        if (next < end && *next != ' ' && *next != '\t' && *next != '\r') return false;
        numbers.push_back(v);
        p = next;
    }
    return numbers.size() == count;
}

/// Calls `evaluate` with the numbers of every point line, and prints what it gives.
void ForEachPoint(std::istream& in, const std::string& inName, std::size_t count, const char* shape,
                  std::ostream& out,
                  const std::function<std::vector<float>(const std::vector<float>&)>& evaluate) {
    std::string line;
    std::vector<float> numbers;
    for (int number = 1; std::getline(in, line); ++number) {
        std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        if (!ParseNumbers(line, count, numbers))
            throw AppError(inName + ":" + std::to_string(number), std::string("expected ") +
                                                                      std::to_string(count) +
                                                                      " numbers (" + shape + ")");
        std::vector<float> values;
        try {
            values = evaluate(numbers);
        } catch (const BadPoint& bad) {
            throw AppError(inName + ":" + std::to_string(number), bad.message);
        }
        std::string text;
        for (float v : values) {
            char field[32];
            std::snprintf(field, sizeof field, "%.9g", static_cast<double>(v));
            if (!text.empty()) text += ' ';
            text += field;
        }
        out << text << '\n';
    }
    if (in.bad()) throw AppError(inName, "cannot read the points");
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
