// Cost of the influence field per point and gizmo: TotalWeight over sample records against
// a bare kernel doing the same arithmetic with its parameters fixed in the code.
#include "bench_support.h"

#include "host/math/noise.h"
#include "host/math/smoothstep.h"
#include "influence/gizmo_weight.h"

#include <array>
#include <string>

namespace {

enum class Noise { None, Regular, Fractal3 };

constexpr size_t POINTS = 4096;
constexpr int MAX_GIZMOS = 8;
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

// Gizmos turned and spread over a small circle so that they overlap; points in a cube that
// holds insides, falloff zones and empty space.
std::array<Matrix3, MAX_GIZMOS> WorldToGizmo() {
    std::array<Matrix3, MAX_GIZMOS> m;
    for (int i = 0; i < MAX_GIZMOS; ++i) {
        Matrix3 node = RotateZMatrix(0.4f * float(i)) * RotateXMatrix(0.25f * float(i));
        node.Translate({6.0f * std::cos(0.8f * float(i)), 6.0f * std::sin(0.8f * float(i)),
                        float(i % 3) - 1.0f});
        m[i] = Inverse(node);
    }
    return m;
}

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
    s.noiseType = noise == Noise::None      ? NoiseType::None
                  : noise == Noise::Regular ? NoiseType::Regular
                                            : NoiseType::Fractal;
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

// --- The benchmarks: time per point and record, and the record path relative to the floor.

std::string Key(GizmoKind kind, Noise noise, int count) {
    return std::string(Name(kind)) + "/" + Name(noise) + "/" + std::to_string(count);
}

template <class Total>
void RunTotal(benchmark::State& state, int count, Total total) {
    const std::vector<Point3>& points = Points();
    double perPoint = bench::TimePerItem(state, POINTS, "ns_per_point", [&] {
        float sum = 0.0f;
        for (const Point3& P : points) sum += total(P);
        benchmark::DoNotOptimize(sum);
    });
    state.counters["ns_per_point_record"] = perPoint / count;
}

void BM_Bare(benchmark::State& state, GizmoKind kind, Noise noise, int count) {
    const auto worldToGizmo = WorldToGizmo();
    BareFn bare = BareFor(kind, noise);
    RunTotal(state, count, [&](const Point3& P) { return bare(worldToGizmo, count, P); });
    bench::References()[Key(kind, noise, count)] = state.counters["ns_per_point"];
}

void BM_TotalWeight(benchmark::State& state, GizmoKind kind, Noise noise, int count) {
    const auto worldToGizmo = WorldToGizmo();
    std::vector<GizmoSample> records;
    for (int i = 0; i < count; ++i) records.push_back(Record(kind, noise, worldToGizmo[i]));
    std::vector<const GizmoSample*> list;
    for (const GizmoSample& s : records) list.push_back(&s);
    RunTotal(state, count, [&](const Point3& P) { return TotalWeight(list, P); });
    bench::ReportRatio(state, Key(kind, noise, count), state.counters["ns_per_point"], "vs_bare");
}

// Each floor is registered before the record path it measures. A third contender belongs
// after them: a per-point evaluator that reads the gizmos' parameter blocks and inverts the
// node transform at every point, registered as "ParamBlocks/<key>" with a "vs_bare" ratio
// the same way. It needs the gizmo classes and a scene, so it lives with them.
const bool REGISTERED = [] {
    for (GizmoKind kind : {GizmoKind::Sphere, GizmoKind::Box, GizmoKind::Cylinder})
        for (Noise noise : {Noise::None, Noise::Regular, Noise::Fractal3})
            for (int count : {1, MAX_GIZMOS}) {
                std::string key = Key(kind, noise, count);
                benchmark::RegisterBenchmark(("Bare/" + key).c_str(), BM_Bare, kind, noise, count);
                benchmark::RegisterBenchmark(("TotalWeight/" + key).c_str(), BM_TotalWeight, kind,
                                             noise, count);
            }
    return true;
}();

} // namespace
