#include "app/eval/point_eval.h"

#include "api/velorin_batch.h"
#include "app/base/app_error.h"
#include "app/base/ordered_pipeline.h"
#include "app/base/parallel_for.h"
#include "app/eval/point_batches.h"
#include "host/base/cache_line.h"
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

/// Sets a point's context up from the numbers of its line; throws BadPoint for numbers it
/// cannot use.
using Prepare = std::function<void(const std::vector<float>& numbers, PlainShadeContext& sc)>;

/// What a group of prepared points gives: kind.names.size() values a point, point after
/// point, into `values`. A group lets a map or material weigh its points eight at a time.
using Evaluate = std::function<void(PlainShadeContext* const* contexts, int count, float* values)>;

/// Points a worker gathers before evaluating them together.
constexpr std::size_t GROUP_POINTS = 64;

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

/// A worker's points waiting to be evaluated together, each in a context of its own.
class PointGroup {
public:
    explicit PointGroup(const PlainShadeContext& base) : contexts(GROUP_POINTS, base) {
        for (PlainShadeContext& sc : contexts) pointers.push_back(&sc);
    }
    PointGroup(const PointGroup& other) : PointGroup(other.contexts.front()) {}

    /// The next point's context.
    PlainShadeContext& Next() { return contexts[pending]; }
    /// Takes the next point in; TRUE when the group is full.
    bool Add() { return ++pending == GROUP_POINTS; }
    /// Evaluates the points taken in and appends what they give to `text`.
    void Flush(const PointKind& kind, const Evaluate& evaluate, EvalFormat format,
               std::string& text) {
        if (pending == 0) return;
        values.resize(pending * kind.names.size());
        evaluate(pointers.data(), static_cast<int>(pending), values.data());
        for (std::size_t i = 0; i < pending; ++i)
            AppendValues(text, kind, values.data() + i * kind.names.size(), format);
        pending = 0;
    }

private:
    std::vector<PlainShadeContext> contexts;
    std::vector<PlainShadeContext*> pointers;
    std::vector<float> values;
    std::size_t pending = 0;
};

/// What is wrong with point line `line`, or nothing after taking its point into `group` (a
/// blank or comment line is echoed to `text` only with `how.keepLines`, after the points
/// before it). A full group is evaluated at once.
std::string EvalLine(std::string_view line, const EvalOutput& how, const PointKind& kind,
                     const Prepare& prepare, const Evaluate& evaluate, PointGroup& group,
                     std::vector<float>& numbers, std::string& text) {
    if (line.size() > MAX_POINT_LINE)
        return "line too long (limit " + std::to_string(MAX_POINT_LINE) + " bytes)";
    std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') {
        if (how.keepLines) {
            group.Flush(kind, evaluate, how.format, text);
            text.append(line).push_back('\n');
        }
        return {};
    }
    if (std::string fault = ParseNumbers(line, kind.inputs, kind.shape, numbers); !fault.empty())
        return fault;
    try {
        prepare(numbers, group.Next());
    } catch (const BadPoint& bad) {
        return bad.message;
    }
    if (group.Add()) group.Flush(kind, evaluate, how.format, text);
    return {};
}

/// A chunk of point lines and what they gave. A worker writes its chunk at every line, while
/// others work on the chunks beside it: on lines of its own, it makes none of them wait.
struct alignas(CACHE_LINE) PointChunk {
    std::string text;        // whole lines, each with its '\n'
    std::string output;      // their output lines
    std::uint64_t lines = 0; // of text evaluated, the failed one included
    std::string error;       // what is wrong with the last line evaluated, if anything
};

/// Evaluates every point line of `in` on `how.threads` threads and prints what each gives in
/// input order; with `how.keepLines` blank and comment lines are echoed in their places.
/// Chunks of lines are read and printed on the calling thread while workers evaluate those
/// between. Stops at the first chunk `out` refuses: the rest would be evaluated for nobody.
void EvalPoints(std::istream& in, const std::string& inName, std::ostream& out,
                const EvalOutput& how, const PointKind& kind, const PlainShadeContext& base,
                const Prepare& prepare, const Evaluate& evaluate) {
    if (how.format == EvalFormat::CSV && !how.keepLines) {
        std::string header;
        for (const char* name : kind.names) {
            if (!header.empty()) header += ',';
            header += name;
        }
        if (!(out << header << '\n')) return;
    }
    // A person typing is answered line by line as they type.
    const int threads = how.interactive ? 1 : ResolveThreadCount(how.threads);
    // Each worker's context on cache lines of its own: written at every point, shared lines
    // would bounce between the cores.
    struct alignas(CACHE_LINE) Worker {
        PointGroup group;
        std::vector<float> numbers;
    };
    std::vector<Worker> workers(static_cast<std::size_t>(threads), Worker{PointGroup(base), {}});
    // Two chunks a worker: one in its hands, one waiting, while the oldest is printed.
    std::vector<PointChunk> chunks(static_cast<std::size_t>(threads) * 2);
    PointBatches batches(in, inName, how.interactive);
    std::uint64_t linesBefore = 0; // in the chunks printed
    PipelineStages stages;
    stages.read = [&](std::size_t slot) { return batches.Next(chunks[slot].text); };
    stages.work = [&](std::size_t slot, int worker) {
        PointChunk& chunk = chunks[slot];
        Worker& w = workers[static_cast<std::size_t>(worker)];
        chunk.output.clear();
        chunk.error.clear();
        chunk.lines = 0;
        for (std::size_t at = 0; at < chunk.text.size() && chunk.error.empty();) {
            const std::size_t lineEnd = chunk.text.find('\n', at);
            ++chunk.lines;
            chunk.error = EvalLine(std::string_view(chunk.text).substr(at, lineEnd - at), how, kind,
                                   prepare, evaluate, w.group, w.numbers, chunk.output);
            at = lineEnd + 1;
        }
        // The points before a failed line are printed before its message.
        w.group.Flush(kind, evaluate, how.format, chunk.output);
    };
    stages.write = [&](std::size_t slot) {
        const PointChunk& chunk = chunks[slot];
        if (!(out << chunk.output)) return false;
        if (!chunk.error.empty())
            throw AppError(inName + ":" + std::to_string(linesBefore + chunk.lines), chunk.error);
        linesBefore += chunk.lines;
        return true;
    };
    RunOrderedPipeline(threads, chunks.size(), stages);
}

/// A context at `point` in world space, which is camera space here, at time `t`.
PlainShadeContext ContextAt(const HostScene& scene, TimeValue t) {
    PlainShadeContext sc;
    sc.SetTime(t);
    sc.ambientLight = scene.setup.ambientLight;
    for (const LightSetup& light : scene.setup.lights)
        sc.AddLight({light.PositionAt(t), light.color, light.multiplier});
    return sc;
}

} // namespace

void EvalMapAtPoints(HostScene& scene, Texmap& map, TimeValue t, std::istream& in,
                     const std::string& inName, std::ostream& out, const EvalOutput& how) {
    scene.Update(t);
    const PointKind kind{3, "x y z", {"r", "g", "b", "a", "mono", "px", "py", "pz"}};
    auto* batch =
        static_cast<IGizmoBlendMapBatch*>(map.GetInterface(GIZMO_BLEND_MAP_BATCH_INTERFACE));
    EvalPoints(
        in, inName, out, how, kind, ContextAt(scene, t),
        [](const std::vector<float>& v, PlainShadeContext& sc) {
            sc.SetPoint({v[0], v[1], v[2]});
            sc.ResetOutput();
        },
        [&map, batch](PlainShadeContext* const* contexts, int count, float* values) {
            std::vector<AColor> colors(static_cast<std::size_t>(count));
            std::vector<float> monos(static_cast<std::size_t>(count));
            std::vector<Point3> bumps(static_cast<std::size_t>(count));
            if (batch) {
                std::vector<ShadeContext*> pointers(contexts, contexts + count);
                batch->EvalPoints(pointers.data(), count, colors.data(), monos.data(),
                                  bumps.data());
            } else {
                for (int i = 0; i < count; ++i) {
                    colors[i] = map.EvalColor(*contexts[i]);
                    monos[i] = map.EvalMono(*contexts[i]);
                    bumps[i] = map.EvalNormalPerturb(*contexts[i]);
                }
            }
            for (std::size_t i = 0; i < colors.size(); ++i) {
                const AColor& c = colors[i];
                const Point3& bump = bumps[i];
                const float all[] = {c.r, c.g, c.b, c.a, monos[i], bump.x, bump.y, bump.z};
                values = std::copy(std::begin(all), std::end(all), values);
            }
        });
}

void EvalMaterialAtPoints(HostScene& scene, Mtl& mtl, TimeValue t, std::istream& in,
                          const std::string& inName, std::ostream& out, const EvalOutput& how) {
    scene.Update(t);
    const PointKind kind{6, "x y z nx ny nz", {"r", "g", "b", "tr", "tg", "tb"}};
    auto* batch =
        static_cast<IGizmoBlendMtlBatch*>(mtl.GetInterface(GIZMO_BLEND_MTL_BATCH_INTERFACE));
    EvalPoints(
        in, inName, out, how, kind, ContextAt(scene, t),
        [](const std::vector<float>& v, PlainShadeContext& sc) {
            Point3 normal(v[3], v[4], v[5]);
            float lengthSquared = normal.LengthSquared();
            if (!(lengthSquared > 0.0f) || !std::isfinite(lengthSquared))
                throw BadPoint{"the normal must be a direction: not zero, not too long"};
            normal = Normalize(normal);
            sc.SetPoint({v[0], v[1], v[2]});
            sc.SetNormal(normal);
            sc.SetViewDir(-normal);
            sc.ResetOutput();
        },
        [&mtl, batch](PlainShadeContext* const* contexts, int count, float* values) {
            if (batch) {
                std::vector<ShadeContext*> pointers(contexts, contexts + count);
                batch->ShadePoints(pointers.data(), count);
            } else {
                for (int i = 0; i < count; ++i) mtl.Shade(*contexts[i]);
            }
            for (int i = 0; i < count; ++i) {
                const ShadeOutput& o = contexts[i]->out;
                const float all[] = {o.c.r, o.c.g, o.c.b, o.t.r, o.t.g, o.t.b};
                values = std::copy(std::begin(all), std::end(all), values);
            }
        });
}
