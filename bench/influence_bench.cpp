// Cost of the influence field per point and gizmo: TotalWeight over sample records against
// a bare kernel doing the same arithmetic with its parameters fixed in the code, and against
// evaluating straight from the gizmos' parameter blocks at every point.
#include "bench_support.h"

#include "gizmos/box_gizmo.h"
#include "gizmos/cylinder_gizmo.h"
#include "gizmos/gizmo_blocks.h"
#include "gizmos/sample_gizmo.h"
#include "gizmos/sphere_gizmo.h"
#include "host/math/noise.h"
#include "host/math/smoothstep.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/scene/node_transform.h"
#include "influence/gizmo_field.h"
#include "influence/gizmo_weight.h"
#include "module/dll_main.h"

#include <array>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <utility>

namespace {

enum class Noise { None, Regular, Fractal3 };

constexpr size_t POINTS = 4096;
constexpr int MAX_GIZMOS = 8;
constexpr TimeValue T = 0;
constexpr float INTENSITY = 0.5f, NOISE_SIZE = 5.0f, PHASE = 0.25f, LEVELS = 3.0f;
// Sphere: Start 10, End 20. Box: half-extents 8, 10, 6. Cylinder: radius 10, half-height 8.
// Box and cylinder fall off over 10 beyond the surface.
constexpr float SPHERE_R = 10, SPHERE_F = 20;
constexpr float BOX_W = 8, BOX_L = 10, BOX_H = 6, BOX_F = 10;
constexpr float CYL_R = 10, CYL_H = 8, CYL_F = 10;

const char* Name(GizmoKind k) {
    return k == GizmoKind::Sphere ? "Sphere" : k == GizmoKind::Box ? "Box" : "Cylinder";
}
const char* Name(Noise n) {
    return n == Noise::None ? "NoNoise" : n == Noise::Regular ? "Regular" : "Fractal3";
}

NoiseType TypeOf(Noise n) {
    return n == Noise::None      ? NoiseType::None
           : n == Noise::Regular ? NoiseType::Regular
                                 : NoiseType::Fractal;
}

// Where gizmo i stands: turned and spread over a small circle so that the gizmos overlap.
Matrix3 Placement(int i) {
    Matrix3 node = RotateZMatrix(0.4f * float(i)) * RotateXMatrix(0.25f * float(i));
    node.Translate(
        {6.0f * std::cos(0.8f * float(i)), 6.0f * std::sin(0.8f * float(i)), float(i % 3) - 1.0f});
    return node;
}

// The inverses of the placements as a scene node gives them back. A node keeps position,
// angles and scale and rebuilds its matrix from them, which may change the last bits; the
// records take that matrix so that they and the nodes hold the very same gizmos.
std::array<Matrix3, MAX_GIZMOS> WorldToGizmo() {
    std::array<Matrix3, MAX_GIZMOS> m;
    for (int i = 0; i < MAX_GIZMOS; ++i) {
        NodeTransform stored;
        stored.Set(T, Placement(i), FALSE);
        Interval valid = FOREVER;
        m[i] = Inverse(stored.Value(T, valid));
    }
    return m;
}

// Points in a cube that holds insides, falloff zones and empty space.
const std::vector<Point3>& Points() {
    static const std::vector<Point3> points = [] {
        std::vector<float> c = bench::RandomFloats(3 * POINTS, 35.0f, 777);
        std::vector<Point3> p(POINTS);
        for (size_t i = 0; i < POINTS; ++i) p[i] = {c[3 * i], c[3 * i + 1], c[3 * i + 2]};
        return p;
    }();
    return points;
}

GizmoSample Record(GizmoKind kind, Noise noise, const Matrix3& worldToGizmo) {
    GizmoSample s;
    s.active = 1;
    s.kind = kind;
    s.worldToGizmo = worldToGizmo;
    s.intensity = INTENSITY;
    switch (kind) {
    case GizmoKind::Sphere:
        s.radius = SPHERE_R, s.falloff = SPHERE_F;
        break;
    case GizmoKind::Box:
        s.halfWidth = BOX_W, s.radius = BOX_L, s.halfHeight = BOX_H, s.falloff = BOX_F;
        break;
    case GizmoKind::Cylinder:
        s.radius = CYL_R, s.halfHeight = CYL_H, s.falloff = CYL_F;
        break;
    }
    s.noiseType = TypeOf(noise);
    s.noiseSize = NOISE_SIZE;
    s.phase = PHASE;
    s.levels = LEVELS;
    return s;
}

// --- The floor: the same arithmetic, parameters fixed, no record, no list, no dispatch.

template <GizmoKind KIND>
inline float BareShape(const Point3& p) {
    if constexpr (KIND == GizmoKind::Sphere) {
        return 1.0f - smoothstep(SPHERE_R, SPHERE_F, p.Length());
    } else if constexpr (KIND == GizmoKind::Box) {
        const float half[3] = {BOX_W, BOX_L, BOX_H};
        const float coord[3] = {std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)};
        int outside = 0, axis = 0;
        for (int i = 0; i < 3; ++i)
            if (!(coord[i] < half[i])) ++outside, axis = i;
        if (outside == 0) return 1.0f;
        if (outside == 1) return 1.0f - smoothstep(half[axis], half[axis] + BOX_F, coord[axis]);
        float e2 = 0.0f;
        for (int i = 0; i < 3; ++i)
            if (!(coord[i] < half[i])) e2 += (coord[i] - half[i]) * (coord[i] - half[i]);
        return 1.0f - smoothstep(0.0f, BOX_F, std::sqrt(e2));
    } else {
        float r = std::sqrt(p.x * p.x + p.y * p.y), az = std::fabs(p.z);
        if (az < CYL_H) return 1.0f - smoothstep(CYL_R, CYL_R + CYL_F, r);
        if (az >= CYL_H + CYL_F) return 0.0f;
        if (r < CYL_R) return 1.0f - smoothstep(CYL_H, CYL_H + CYL_F, az);
        float dr = r - CYL_R, dz = az - CYL_H;
        return 1.0f - smoothstep(0.0f, CYL_F, std::sqrt(dr * dr + dz * dz));
    }
}

template <Noise NOISE>
inline float BareNoise(const Point3& P) {
    Point3 q = P / NOISE_SIZE;
    if constexpr (NOISE == Noise::Regular) {
        return (noise4(q, PHASE) + 1.0f) * 0.5f;
    } else {
        float sum = 0.0f, f = 1.0f;
        for (int octave = 0; octave < int(LEVELS); ++octave, f *= 2.0f)
            sum = noise4(q * f, PHASE) / f + sum;
        return (sum + 1.0f) * 0.5f;
    }
}

template <GizmoKind KIND, Noise NOISE>
float BareTotal(const std::array<Matrix3, MAX_GIZMOS>& worldToGizmo, int count, const Point3& P) {
    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        float w = BareShape<KIND>(P * worldToGizmo[i]) * INTENSITY;
        if constexpr (NOISE != Noise::None)
            if (w >= 0.0001f) w = BareNoise<NOISE>(P) * w;
        total = total + w;
    }
    return total > 1.0f ? 1.0f : total;
}

using BareFn = float (*)(const std::array<Matrix3, MAX_GIZMOS>&, int, const Point3&);

template <GizmoKind KIND>
BareFn BareFor(Noise noise) {
    switch (noise) {
    case Noise::None:
        return BareTotal<KIND, Noise::None>;
    case Noise::Regular:
        return BareTotal<KIND, Noise::Regular>;
    case Noise::Fractal3:
        break;
    }
    return BareTotal<KIND, Noise::Fractal3>;
}

BareFn BareFor(GizmoKind kind, Noise noise) {
    switch (kind) {
    case GizmoKind::Sphere:
        return BareFor<GizmoKind::Sphere>(noise);
    case GizmoKind::Box:
        return BareFor<GizmoKind::Box>(noise);
    case GizmoKind::Cylinder:
        break;
    }
    return BareFor<GizmoKind::Cylinder>(noise);
}

// --- What the records avoid: the same gizmos as nodes of the host's scene, evaluated from
// their parameter blocks at every point.

void StartModule() {
    static const BOOL started =
        DllMain(GetModuleHandleFromAddress(&moduleInstance), DLL_PROCESS_ATTACH, nullptr);
    (void)started;
}

// A gizmo object whose block holds the record's settings in the block's own units: full
// extents and the intensity in percent.
GizmoObject* Gizmo(GizmoKind kind, Noise noise) {
    GizmoObject* gizmo = nullptr;
    switch (kind) {
    case GizmoKind::Sphere:
        gizmo = new SphereGizmo;
        gizmo->pblock->SetValue(SPHERE_START_RADIUS, T, SPHERE_R);
        gizmo->pblock->SetValue(SPHERE_END_RADIUS, T, SPHERE_F);
        break;
    case GizmoKind::Box:
        gizmo = new BoxGizmo;
        gizmo->pblock->SetValue(BOX_WIDTH, T, 2 * BOX_W);
        gizmo->pblock->SetValue(BOX_LENGTH, T, 2 * BOX_L);
        gizmo->pblock->SetValue(BOX_HEIGHT, T, 2 * BOX_H);
        gizmo->pblock->SetValue(BOX_FALLOFF, T, BOX_F);
        break;
    case GizmoKind::Cylinder:
        gizmo = new CylinderGizmo;
        gizmo->pblock->SetValue(CYL_RADIUS, T, CYL_R);
        gizmo->pblock->SetValue(CYL_HEIGHT, T, 2 * CYL_H);
        gizmo->pblock->SetValue(CYL_FALLOFF, T, CYL_F);
        break;
    }
    const int tail = GizmoTailStart(kind);
    gizmo->pblock->SetValue(tail + TAIL_INTENSITY, T, INTENSITY * 100.0f);
    gizmo->pblock->SetValue(tail + TAIL_NOISE_TYPE, T, static_cast<int>(TypeOf(noise)));
    gizmo->pblock->SetValue(tail + TAIL_SIZE, T, NOISE_SIZE);
    gizmo->pblock->SetValue(tail + TAIL_PHASE, T, PHASE);
    gizmo->pblock->SetValue(tail + TAIL_LEVELS, T, LEVELS);
    return gizmo;
}

// The gizmos of one kind and noise both ways: records for TotalWeight and scene nodes for the
// per-point evaluator, made once; a benchmark with fewer gizmos takes the first ones.
struct Gizmos {
    std::vector<GizmoSample> records;
    std::vector<const GizmoSample*> list;
    std::vector<INode*> nodes;
};

const Gizmos& GizmosFor(GizmoKind kind, Noise noise) {
    static std::map<std::pair<GizmoKind, Noise>, Gizmos> made;
    auto [it, fresh] = made.try_emplace({kind, noise});
    Gizmos& g = it->second;
    if (fresh) {
        StartModule();
        const auto worldToGizmo = WorldToGizmo();
        for (int i = 0; i < MAX_GIZMOS; ++i) {
            g.records.push_back(Record(kind, noise, worldToGizmo[i]));
            INode* node = GetCOREInterface()->CreateObjectNode(Gizmo(kind, noise));
            node->SetNodeTM(T, Placement(i));
            g.nodes.push_back(node);
        }
        for (const GizmoSample& s : g.records) g.list.push_back(&s);
    }
    return g;
}

// At every point each node is sampled afresh, each parameter read from its block at the time
// and the node's transform inverted, and that one record weighed at once.
float PerPointTotal(std::span<INode* const> nodes, const Point3& P) {
    float total = 0.0f;
    for (INode* node : nodes) {
        Interval valid = FOREVER;
        total = total + GizmoWeight(SampleGizmo(node, T, valid), P);
    }
    return total > 1.0f ? 1.0f : total;
}

// Empty when the per-point evaluator gives the record path's weight, to the bit, at every
// benchmark point; else the first point where it does not.
std::string Disagreement(GizmoList list, std::span<INode* const> nodes) {
    for (const Point3& P : Points()) {
        float records = TotalWeight(list, P), blocks = PerPointTotal(nodes, P);
        if (records != blocks) {
            std::ostringstream os;
            os << "at " << P << " the records weigh " << records << ", the parameter blocks "
               << blocks;
            return os.str();
        }
    }
    return {};
}

// --- The benchmarks: time per point and record, and the record path relative to the bare
// kernel and to the per-point evaluator.

std::string Key(GizmoKind kind, Noise noise, int count) {
    return std::string(Name(kind)) + "/" + Name(noise) + "/" + std::to_string(count);
}

template <class Total>
double RunTotal(benchmark::State& state, int count, Total total) {
    const std::vector<Point3>& points = Points();
    double perPoint = bench::TimePerItem(state, POINTS, "ns_per_point", [&] {
        float sum = 0.0f;
        for (const Point3& P : points) sum += total(P);
        benchmark::DoNotOptimize(sum);
    });
    state.counters["ns_per_point_record"] = perPoint / count;
    return perPoint;
}

void BM_Bare(benchmark::State& state, GizmoKind kind, Noise noise, int count) {
    const auto worldToGizmo = WorldToGizmo();
    BareFn bare = BareFor(kind, noise);
    bench::References()["Bare/" + Key(kind, noise, count)] =
        RunTotal(state, count, [&](const Point3& P) { return bare(worldToGizmo, count, P); });
}

void BM_ParamBlocks(benchmark::State& state, GizmoKind kind, Noise noise, int count) {
    const Gizmos& g = GizmosFor(kind, noise);
    std::span<INode* const> nodes(g.nodes.data(), size_t(count));
    std::string disagreement = Disagreement(GizmoList(g.list).first(size_t(count)), nodes);
    if (!disagreement.empty()) {
        state.SkipWithError(("not the same gizmos: " + disagreement).c_str());
        return;
    }
    const std::string key = Key(kind, noise, count);
    double perPoint =
        RunTotal(state, count, [&](const Point3& P) { return PerPointTotal(nodes, P); });
    bench::References()["ParamBlocks/" + key] = perPoint;
    bench::ReportRatio(state, "Bare/" + key, perPoint, "vs_bare");
}

void BM_TotalWeight(benchmark::State& state, GizmoKind kind, Noise noise, int count) {
    GizmoList list = GizmoList(GizmosFor(kind, noise).list).first(size_t(count));
    const std::string key = Key(kind, noise, count);
    double perPoint = RunTotal(state, count, [&](const Point3& P) { return TotalWeight(list, P); });
    bench::ReportRatio(state, "Bare/" + key, perPoint, "vs_bare");
    auto blocks = bench::References().find("ParamBlocks/" + key);
    if (blocks != bench::References().end() && perPoint > 0.0)
        state.counters["x_faster_than_param_blocks"] = blocks->second / perPoint;
}

// --- Many small gizmos scattered over a plane, as an artist scatters moss over a landscape:
// spheres (Start 2, End 4) over a 600 x 600 square, points on it, each touched by a few at
// most. The plain sum weighs every record at every point; the field only those near it.

constexpr float SCATTER_HALF_SIDE = 300.0f;

const std::vector<Point3>& ScatterPoints() {
    static const std::vector<Point3> points = [] {
        std::vector<float> c = bench::RandomFloats(2 * POINTS, SCATTER_HALF_SIDE, 4242);
        std::vector<Point3> p(POINTS);
        for (size_t i = 0; i < POINTS; ++i) p[i] = {c[2 * i], c[2 * i + 1], 0.0f};
        return p;
    }();
    return points;
}

struct Scattered {
    std::vector<GizmoSample> records;
    std::vector<const GizmoSample*> list;
    GizmoField field;
};

const Scattered& ScatteredRecords(int count) {
    static std::map<int, Scattered> made;
    auto [it, fresh] = made.try_emplace(count);
    Scattered& g = it->second;
    if (fresh) {
        std::vector<float> c = bench::RandomFloats(2 * size_t(count), SCATTER_HALF_SIDE, 77);
        for (int i = 0; i < count; ++i) {
            GizmoSample s = Record(GizmoKind::Sphere, Noise::None, Matrix3());
            s.radius = 2.0f, s.falloff = 4.0f;
            s.worldToGizmo = Inverse(TransMatrix({c[2 * i], c[2 * i + 1], 0.0f}));
            g.records.push_back(s);
        }
        for (const GizmoSample& s : g.records) g.list.push_back(&s);
        g.field = GizmoField(g.list);
    }
    return g;
}

template <class Total>
double RunScattered(benchmark::State& state, Total total) {
    const std::vector<Point3>& points = ScatterPoints();
    return bench::TimePerItem(state, POINTS, "ns_per_point", [&] {
        float sum = 0.0f;
        for (const Point3& P : points) sum += total(P);
        benchmark::DoNotOptimize(sum);
    });
}

void BM_ScatteredPlain(benchmark::State& state, int count) {
    GizmoList list = ScatteredRecords(count).list;
    bench::References()["ScatteredPlain/" + std::to_string(count)] =
        RunScattered(state, [&](const Point3& P) { return TotalWeight(list, P); });
}

void BM_Scattered(benchmark::State& state, int count) {
    const Scattered& g = ScatteredRecords(count);
    double perPoint = RunScattered(state, [&](const Point3& P) { return TotalWeight(g.field, P); });
    bench::ReportRatio(state, "ScatteredPlain/" + std::to_string(count), perPoint, "vs_plain");
    bench::ReportRatio(state, "Scattered/10", perPoint, "vs_10");
    if (count == 10) bench::References()["Scattered/10"] = perPoint;
}

// The same points eight at a time through the field's 8-wide entry (AVX2 where the processor
// has it), timed in turn with TotalWeight of the same points for their ratio.
void BM_Batch(benchmark::State& state, GizmoKind kind, Noise noise, int count) {
    const GizmoList list = GizmoList(GizmosFor(kind, noise).list).first(size_t(count));
    const GizmoField field(list);
    const std::vector<Point3>& points = Points();
    std::vector<float> weights(points.size());
    auto [perPoint, scalar] = bench::PairedTimePerItem(
        state, POINTS, "ns_per_point",
        [&] {
            TotalWeights(field, points, weights);
            benchmark::DoNotOptimize(weights.data());
        },
        [&] {
            float sum = 0.0f;
            for (const Point3& P : points) sum += TotalWeight(list, P);
            benchmark::DoNotOptimize(sum);
        });
    state.counters["ns_per_point_record"] = perPoint / count;
    if (perPoint > 0.0) state.counters["x_faster_than_total_weight"] = scalar / perPoint;
}

// Each case registers its references before the record path they measure it by: the bare
// kernel, then the per-point evaluator.
const bool REGISTERED = [] {
    for (GizmoKind kind : {GizmoKind::Sphere, GizmoKind::Box, GizmoKind::Cylinder})
        for (Noise noise : {Noise::None, Noise::Regular, Noise::Fractal3})
            for (int count : {1, MAX_GIZMOS}) {
                std::string key = Key(kind, noise, count);
                benchmark::RegisterBenchmark(("Bare/" + key).c_str(), BM_Bare, kind, noise, count);
                benchmark::RegisterBenchmark(("ParamBlocks/" + key).c_str(), BM_ParamBlocks, kind,
                                             noise, count);
                benchmark::RegisterBenchmark(("TotalWeight/" + key).c_str(), BM_TotalWeight, kind,
                                             noise, count);
                benchmark::RegisterBenchmark(("Batch/" + key).c_str(), BM_Batch, kind, noise,
                                             count);
            }
    // Ten records first: the others report their time relative to it.
    for (int count : {10, 1, 100, 1000, 10000}) {
        std::string n = std::to_string(count);
        benchmark::RegisterBenchmark(("ScatteredPlain/" + n).c_str(), BM_ScatteredPlain, count);
        benchmark::RegisterBenchmark(("Scattered/" + n).c_str(), BM_Scattered, count);
    }
    return true;
}();

} // namespace
