#include "app/eval/point_eval.h"

#include "app/base/app_error.h"
#include "app/base/parallel_for.h"
#include "app/eval/point_batches.h"
#include "host/shading/mtl.h"
#include "host/shading/plain_shade_context.h"
#include "host/shading/texmap.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <string_view>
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
std::string ParseNumbers(std::string_view line, std::size_t count, const char* shape,
                         std::vector<float>& numbers) {
    numbers.clear();
    auto expected = [&] {
        return "expected " + std::to_string(count) + " numbers (" + shape + ")";
    };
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
                   std::string(start, p) + " (" + expected() + " within single precision)";
        if (!read || !whole) return expected();
        numbers.push_back(v);
    }
    return numbers.size() == count ? std::string() : expected();
}

/// What one point gives: `count` values written by the evaluation of its numbers.
using Evaluate =
    std::function<void(const std::vector<float>& numbers, float* values, PlainShadeContext& sc)>;

/// The shape of a point line and of what it gives.
struct PointKind {
    std::size_t inputs;
    const char* shape;              // "x y z"
    std::vector<const char*> names; // of the values, for CSV and JSON
};

/// `v` as "%.9g" prints it, which to_chars does too, many times faster.
void AppendNumber(std::string& text, float v) {
    char field[32];
    auto [end, ec] = std::to_chars(field, field + sizeof field, static_cast<double>(v),
                                   std::chars_format::general, 9);
    text.append(field, ec == std::errc() ? end : field);
}

/// The values of one point as a line of `format`, appended to `text` with its newline.
void AppendValues(std::string& text, const PointKind& kind, const float* values,
                  EvalFormat format) {
    for (std::size_t i = 0; i < kind.names.size(); ++i) {
        if (format == EvalFormat::JSON) {
            text += i == 0 ? "{\"" : ", \"";
            text += kind.names[i];
            text += "\": ";
            // JSON has no words for the numbers that are none.
            if (std::isfinite(values[i]))
                AppendNumber(text, values[i]);
            else
                text += "null";
        } else {
            if (i > 0) text += format == EvalFormat::CSV ? ',' : ' ';
            AppendNumber(text, values[i]);
        }
    }
    text += format == EvalFormat::JSON ? "}\n" : "\n";
}

/// What one worker made of its part of a batch: the output lines in order, and the first
/// line that failed, if one did.
struct PartResult {
    std::string text;
    std::size_t failedLine = SIZE_MAX;
    std::string error;
};

/// What is wrong with point line `line`, or nothing after appending what it gives to `text`
/// (a blank or comment line only with `how.keepLines`).
std::string EvalLine(std::string_view line, const EvalOutput& how, const PointKind& kind,
                     const Evaluate& evaluate, PlainShadeContext& sc, std::vector<float>& numbers,
                     std::vector<float>& values, std::string& text) {
    if (line.size() > MAX_POINT_LINE)
        return "line too long (limit " + std::to_string(MAX_POINT_LINE) + " bytes)";
    std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') {
        if (how.keepLines) text.append(line).push_back('\n');
        return {};
    }
    if (std::string fault = ParseNumbers(line, kind.inputs, kind.shape, numbers); !fault.empty())
        return fault;
    try {
        evaluate(numbers, values.data(), sc);
    } catch (const BadPoint& bad) {
        return bad.message;
    }
    AppendValues(text, kind, values.data(), how.format);
    return {};
}

/// Evaluates every point line of `in` on `how.threads` threads and prints what each gives in
/// input order; with `how.keepLines` blank and comment lines are echoed in their places. Stops
/// at the first batch `out` refuses: the rest would be evaluated for nobody.
void EvalPoints(std::istream& in, const std::string& inName, std::ostream& out,
                const EvalOutput& how, const PointKind& kind, const PlainShadeContext& base,
                const Evaluate& evaluate) {
    if (how.format == EvalFormat::CSV && !how.keepLines) {
        std::string header;
        for (const char* name : kind.names) {
            if (!header.empty()) header += ',';
            header += name;
        }
        if (!(out << header << '\n')) return;
    }
    // Each worker's context and output on cache lines of their own: written at every point,
    // shared lines would bounce between the cores.
    struct alignas(64) Worker {
        PlainShadeContext sc;
        PartResult part;
    };
    std::vector<Worker> workers(static_cast<std::size_t>(ResolveThreadCount(how.threads)),
                                Worker{base, {}});
    PointBatches batches(in, inName, how.interactive);
    std::string text;
    std::vector<std::size_t> starts; // of the batch's lines
    std::uint64_t linesBefore = 0;   // in earlier batches
    while (batches.Next(text)) {
        starts.clear();
        for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1)
            starts.push_back(at);
        const std::size_t count = starts.size();
        starts.push_back(text.size());
        for (Worker& w : workers) w.part = PartResult();
        ParallelFor(how.threads, count, [&](std::size_t begin, std::size_t end, int worker) {
            Worker& w = workers[static_cast<std::size_t>(worker)];
            std::vector<float> numbers;
            std::vector<float> values(kind.names.size());
            w.part.text.reserve((end - begin) * 16 * kind.names.size());
            for (std::size_t i = begin; i < end; ++i) {
                const std::string_view line(text.data() + starts[i], starts[i + 1] - starts[i] - 1);
                w.part.error =
                    EvalLine(line, how, kind, evaluate, w.sc, numbers, values, w.part.text);
                if (!w.part.error.empty()) {
                    w.part.failedLine = i;
                    return;
                }
            }
        });
        // The parts are consecutive, so the first failure in input order is the first part's.
        for (const Worker& w : workers) {
            if (!(out << w.part.text)) return;
            if (w.part.failedLine != SIZE_MAX)
                throw AppError(inName + ":" + std::to_string(linesBefore + w.part.failedLine + 1),
                               w.part.error);
        }
        linesBefore += count;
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
                     const std::string& inName, std::ostream& out, const EvalOutput& how) {
    scene.Update(t);
    const PointKind kind{3, "x y z", {"r", "g", "b", "a", "mono", "px", "py", "pz"}};
    EvalPoints(in, inName, out, how, kind, ContextAt(scene, t),
               [&map](const std::vector<float>& v, float* values, PlainShadeContext& sc) {
                   sc.SetPoint({v[0], v[1], v[2]});
                   sc.ResetOutput();
                   AColor c = map.EvalColor(sc);
                   float mono = map.EvalMono(sc);
                   Point3 bump = map.EvalNormalPerturb(sc);
                   const float all[] = {c.r, c.g, c.b, c.a, mono, bump.x, bump.y, bump.z};
                   std::copy(std::begin(all), std::end(all), values);
               });
}

void EvalMaterialAtPoints(HostScene& scene, Mtl& mtl, TimeValue t, std::istream& in,
                          const std::string& inName, std::ostream& out, const EvalOutput& how) {
    scene.Update(t);
    const PointKind kind{6, "x y z nx ny nz", {"r", "g", "b", "tr", "tg", "tb"}};
    EvalPoints(in, inName, out, how, kind, ContextAt(scene, t),
               [&mtl](const std::vector<float>& v, float* values, PlainShadeContext& sc) {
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
                   const float all[] = {sc.out.c.r, sc.out.c.g, sc.out.c.b,
                                        sc.out.t.r, sc.out.t.g, sc.out.t.b};
                   std::copy(std::begin(all), std::end(all), values);
               });
}
