#include "influence/gizmo_weight.h"

#include "host/math/cpu_features.h"
#include "host/math/noise.h"
#include "host/math/smoothstep.h"
#include "influence/gizmo_weight_avx2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The profile shared by every zone of every shape along one distance x: without a shell,
// full up to `start` and falling to 0 at `end`; with a shell, 0 up to `start`, rising to 1
// at `peak` and falling back to 0 at `end`. The shapes are compiled once per shell setting:
// a shell test inside every zone costs more than the whole no-shell profile.
template <bool SHELL>
inline float Band(float start, float peak, float end, float x) {
    if constexpr (!SHELL) return 1.0f - smoothstep(start, end, x);
    if (x < peak) return smoothstep(start, peak, x);
    return 1.0f - smoothstep(peak, end, x);
}

template <bool SHELL>
inline float SphereFalloff(const GizmoSample& s, const Point3& p) {
    return Band<SHELL>(s.radius, s.shellPeak, s.falloff, p.Length());
}

template <bool SHELL>
inline float BoxFalloff(const GizmoSample& s, const Point3& p) {
    const float half[3] = {s.halfWidth, s.radius, s.halfHeight};
    const float coord[3] = {std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)};
    // A coordinate equal to its half-extent is outside, with excess 0.
    int outside = 0, faceAxis = 0;
    for (int i = 0; i < 3; ++i) {
        if (!(coord[i] < half[i])) {
            ++outside;
            faceAxis = i;
        }
    }
    if (outside == 0) return SHELL ? 0.0f : 1.0f;
    if (outside == 1) {
        float h = half[faceAxis];
        return Band<SHELL>(h, h + s.shellPeak, h + s.falloff, coord[faceAxis]);
    }
    float e2 = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (!(coord[i] < half[i])) {
            float excess = coord[i] - half[i];
            e2 += excess * excess;
        }
    }
    return Band<SHELL>(0.0f, s.shellPeak, s.falloff, std::sqrt(e2));
}

template <bool SHELL>
inline float CylinderFalloff(const GizmoSample& s, const Point3& p) {
    float R = s.radius, H = s.halfHeight, F = s.falloff, K = s.shellPeak;
    float r = std::sqrt(p.x * p.x + p.y * p.y);
    float az = std::fabs(p.z);
    if (az < H) return Band<SHELL>(R, R + K, R + F, r);
    if (az >= H + F) return 0.0f;
    if (r < R) return Band<SHELL>(H, H + K, H + F, az);
    float dr = r - R, dz = az - H;
    return Band<SHELL>(0.0f, K, F, std::sqrt(dr * dr + dz * dz));
}

template <bool SHELL>
inline float ShapeOf(const GizmoSample& s, const Point3& p) {
    switch (s.kind) {
    case GizmoKind::Box:
        return BoxFalloff<SHELL>(s, p);
    case GizmoKind::Cylinder:
        return CylinderFalloff<SHELL>(s, p);
    case GizmoKind::Sphere:
        break;
    }
    return SphereFalloff<SHELL>(s, p);
}

// Shells are the rarer case: their shapes stay out of the weight loop, which keeps the loop
// with the common shapes inline small enough for the branch predictor to follow.
[[gnu::noinline]] float ShellShape(const GizmoSample& s, const Point3& p) {
    return ShapeOf<true>(s, p);
}

template <bool ABSOLUTE>
float OctaveSum(const Point3& q, float phase, float levels) {
    float f = 1.0f, L = levels < MAX_NOISE_LEVELS ? levels : MAX_NOISE_LEVELS, sum = 0.0f;
    auto octave = [&] {
        float n = noise4(q * f, phase);
        return ABSOLUTE ? std::fabs(n) : n;
    };
    while (L >= 1.0f) {
        sum = octave() / f + sum;
        f = 2.0f * f;
        L = L - 1.0f;
    }
    if (L > 0.0f) sum = (ABSOLUTE ? octave() : L * octave()) / f + sum;
    return sum;
}

// Whether the noise applies to a shaped weight. The noise type is tested first: it is the
// same at every point, the weight is not.
inline bool NeedsNoise(const GizmoSample& s, float w) {
    return s.noiseType != NoiseType::None && w >= MIN_WEIGHT;
}

// The weight of one active record at world point P. Spelled out kind by kind, each case
// with its own transform, and transforming again for the noise instead of keeping the
// gizmo-space point: written with the shared dispatch and one transform kept alive, the same
// arithmetic ran up to twice as slow on many overlapping gizmos. The second transform only
// meets points that pay for a noise.
[[gnu::always_inline]] inline float RecordWeight(const GizmoSample& s, const Point3& P) {
    float w;
    if (s.shell) {
        w = ShellShape(s, P * s.worldToGizmo);
    } else {
        switch (s.kind) {
        case GizmoKind::Box:
            w = BoxFalloff<false>(s, P * s.worldToGizmo);
            break;
        case GizmoKind::Cylinder:
            w = CylinderFalloff<false>(s, P * s.worldToGizmo);
            break;
        default:
            w = SphereFalloff<false>(s, P * s.worldToGizmo);
            break;
        }
    }
    w = w * s.intensity;
    if (NeedsNoise(s, w)) w = GizmoNoise(s, P, P * s.worldToGizmo) * w;
    return w;
}

// Sum of the weights of the active records at world point P, in list order; inactive ones
// cost no transform.
[[gnu::always_inline]] inline float SumWeights(GizmoList list, const Point3& P) {
    float total = 0.0f;
    for (const GizmoSample* rec : list)
        if (rec->active) total = total + RecordWeight(*rec, P);
    return total;
}

// The same sum over a field: the records listed in P's cell. A record left out adds exactly
// +-0 in the plain sum, which changes no total (a total is never -0: it starts at +0), so
// the bits agree. A listed record that does not reach P is weighed all the same: that costs
// less than testing its box first (measured on scattered spheres). A point not finite, or so
// far out that a transform may overflow, may weigh NaN anywhere: it takes the plain sum.
[[gnu::always_inline]] inline float SumWeights(const GizmoField& field, const Point3& P) {
    if (field.IsPlain() || !field.Culls(P)) return SumWeights(field.Records(), P);
    const GizmoList records = field.Records();
    float total = 0.0f;
    for (std::uint32_t i : field.RecordsNear(P)) total = total + RecordWeight(*records[i], P);
    return total;
}

// Eight points as the 8-wide weighing reads them: x, y and z of one point after another.
struct PointGroup {
    float xyz[3 * POINT_LANES];

    explicit PointGroup(const Point3x8& P) {
        for (int i = 0; i < POINT_LANES; ++i)
            xyz[3 * i] = P.x[i], xyz[3 * i + 1] = P.y[i], xyz[3 * i + 2] = P.z[i];
    }
};

static_assert(sizeof(Point3) == 3 * sizeof(float), "a span of Point3 is x, y, z after another");

// The sums at eight points of a field that is not plain, with AVX2, when all eight are points
// the field Culls: the records of their cells merged into list order without repeats, eight
// lanes at a time; a record whose box none of the eight points lies in is left out, as the
// scalar sum leaves it out.
void SumCellWeights(const GizmoField& field, const Point3x8& P, const float* xyz,
                    float (&sum)[POINT_LANES]) {
    std::fill(std::begin(sum), std::end(sum), 0.0f);
    const FlatRecord* flat = field.Flat().data();
    std::span<const std::uint32_t> cells[POINT_LANES];
    int distinct = 0;
    for (int i = 0; i < POINT_LANES; ++i) {
        const std::span<const std::uint32_t> cell = field.RecordsNear(P.Get(i));
        // One cell when they start at the same entry and are as long: an empty cell starts
        // where the next cell's list does.
        bool seen = false;
        for (int k = 0; k < distinct && !seen; ++k)
            seen = cells[k].data() == cell.data() && cells[k].size() == cell.size();
        if (!seen) cells[distinct++] = cell;
    }
    if (distinct == 1) {
        AddWeightsAvx2(flat, cells[0].data(), cells[0].size(), xyz, sum);
        return;
    }
    constexpr std::size_t CHUNK = 256;
    std::uint32_t chunk[CHUNK];
    std::size_t gathered = 0, at[POINT_LANES] = {};
    for (;;) {
        std::uint32_t next = UINT32_MAX;
        for (int k = 0; k < distinct; ++k)
            if (at[k] < cells[k].size()) next = std::min(next, cells[k][at[k]]);
        if (next == UINT32_MAX) break;
        for (int k = 0; k < distinct; ++k)
            if (at[k] < cells[k].size() && cells[k][at[k]] == next) ++at[k];
        chunk[gathered++] = next;
        if (gathered == CHUNK) {
            AddWeightsAvx2(flat, chunk, gathered, xyz, sum);
            gathered = 0;
        }
    }
    AddWeightsAvx2(flat, chunk, gathered, xyz, sum);
}

// The sums at eight points: with AVX2 when all eight are points the field Culls, else point
// by point.
void SumWeights(const GizmoField& field, const Point3x8& P, float (&sum)[POINT_LANES]) {
    bool culls = CpuHasAvx2();
    for (int i = 0; i < POINT_LANES && culls; ++i) culls = field.Culls(P.Get(i));
    if (!culls) {
        for (int i = 0; i < POINT_LANES; ++i) sum[i] = SumWeights(field, P.Get(i));
        return;
    }
    const PointGroup group(P);
    if (!field.IsPlain()) return SumCellWeights(field, P, group.xyz, sum);
    std::fill(std::begin(sum), std::end(sum), 0.0f);
    AddWeightsAvx2(field.Flat().data(), nullptr, field.Flat().size(), group.xyz, sum);
}

inline float CappedTotal(float total) {
    return total > 1.0f ? 1.0f : total;
}

inline float SlotMix(float sum) {
    if (sum < MIN_WEIGHT) return 0.0f;
    return sum > 1.0f ? 1.0f : sum;
}

} // namespace

float ShapeFalloff(const GizmoSample& s, const Point3& p) {
    return s.shell ? ShellShape(s, p) : ShapeOf<false>(s, p);
}

float FractalSum(const Point3& q, float phase, float levels) {
    return (OctaveSum<false>(q, phase, levels) + 1.0f) * 0.5f;
}

float TurbulenceSum(const Point3& q, float phase, float levels) {
    return OctaveSum<true>(q, phase, levels);
}

float GizmoNoise(const GizmoSample& s, const Point3& P, const Point3& p) {
    if (s.noiseSize == 0.0f) return 1.0f;
    Point3 q = (s.noiseSpace == NoiseSpace::Gizmo ? p : P) / s.noiseSize;
    float n;
    switch (s.noiseType) {
    case NoiseType::Regular:
        n = (noise4(q, s.phase) + 1.0f) * 0.5f;
        break;
    case NoiseType::Fractal:
        n = FractalSum(q, s.phase, s.levels);
        break;
    default:
        n = TurbulenceSum(q, s.phase, s.levels);
        break;
    }
    switch (s.thresholdMode) {
    case ThresholdMode::None:
        break;
    case ThresholdMode::Clamp:
        if (n > s.high) n = s.high;
        if (n < s.low) n = s.low;
        break;
    default:
        n = n * s.span + s.low;
        break;
    }
    return n;
}

float GizmoWeight(const GizmoSample& s, const Point3& P) {
    const GizmoSample* one = &s;
    return SumWeights(GizmoList(&one, 1), P);
}

float TotalWeight(GizmoList list, const Point3& P) {
    return CappedTotal(SumWeights(list, P));
}

float SlotWeight(GizmoList list, const Point3& P) {
    return SlotMix(SumWeights(list, P));
}

float TotalWeight(const GizmoField& field, const Point3& P) {
    return CappedTotal(SumWeights(field, P));
}

float SlotWeight(const GizmoField& field, const Point3& P) {
    return SlotMix(SumWeights(field, P));
}

void TotalWeight(const GizmoField& field, const Point3x8& P, float (&out)[POINT_LANES]) {
    SumWeights(field, P, out);
    for (float& w : out) w = CappedTotal(w);
}

void SlotWeight(const GizmoField& field, const Point3x8& P, float (&out)[POINT_LANES]) {
    SumWeights(field, P, out);
    for (float& w : out) w = SlotMix(w);
}

namespace {

inline float Mixed(WeightMix mix, float sum) {
    return mix == WeightMix::Total ? CappedTotal(sum) : SlotMix(sum);
}

// The mixed sums at every point of `points` into `out`, eight at a time. A plain field's
// groups of eight go to the 8-wide weighing straight from the span, all in one call; the
// groups it leaves out, a grid's and the last few points (padded with the last point) go
// eight at a time through SumWeights.
void Weights(const GizmoField& field, WeightMix mix, std::span<const Point3> points,
             std::span<float> out) {
    std::size_t first = 0;
    if (field.IsPlain() && CpuHasAvx2()) {
        constexpr std::size_t CHUNK = 64;
        const auto* xyz = reinterpret_cast<const float*>(points.data());
        for (std::size_t group = 0; group < points.size() / POINT_LANES; group += CHUNK) {
            const std::size_t groups = std::min(CHUNK, points.size() / POINT_LANES - group);
            std::uint32_t left[CHUNK];
            const std::size_t leftOut = WeighAvx2(
                field.Flat().data(), field.Flat().size(), field.PointLimit(), mix,
                xyz + 3 * POINT_LANES * group, groups, out.data() + POINT_LANES * group, left);
            for (std::size_t k = 0; k < leftOut; ++k)
                for (std::size_t i = POINT_LANES * (group + left[k]), end = i + POINT_LANES;
                     i < end; ++i)
                    out[i] = Mixed(mix, SumWeights(field, points[i]));
        }
        first = points.size() - points.size() % POINT_LANES;
    }
    for (; first < points.size(); first += POINT_LANES) {
        const std::size_t n = std::min<std::size_t>(POINT_LANES, points.size() - first);
        Point3x8 batch;
        for (std::size_t i = 0; i < std::size_t(POINT_LANES); ++i)
            batch.Set(int(i), points[first + std::min(i, n - 1)]);
        float w[POINT_LANES];
        SumWeights(field, batch, w);
        for (std::size_t i = 0; i < n; ++i) out[first + i] = Mixed(mix, w[i]);
    }
}

} // namespace

void TotalWeights(const GizmoField& field, std::span<const Point3> points, std::span<float> out) {
    Weights(field, WeightMix::Total, points, out);
}

void SlotWeights(const GizmoField& field, std::span<const Point3> points, std::span<float> out) {
    Weights(field, WeightMix::Slot, points, out);
}
