#include "influence/gizmo_weight_avx2.h"

#include "host/math/noise_avx2.h"
#include "influence/gizmo_sample.h"

#include <immintrin.h>

// Only this file of the folder is compiled for AVX2 (see velorin_folder_library). So that none
// of its code can stand in for the same inline function of another file on a processor
// without AVX2, it reads only plain data (FlatRecord, float arrays) and calls nothing inline
// from a shared header: vector operators, intrinsics (always inlined), its own functions here
// and the 8-wide noise, out of line.
//
// Every step is gizmo_weight.cpp's, in its order: the transform's rows summed left to right,
// the shapes' zones chosen as its branches choose them (here by selecting between zones all
// computed), the smoothstep's cubic, the noise's octaves and thresholds. A lane whose point
// takes another branch than its neighbours computes both and keeps its own.

namespace {

using Float8 = float __attribute__((vector_size(32)));
using Int8 = std::int32_t __attribute__((vector_size(32)));

constexpr std::int32_t MAGNITUDE_BITS = INT32_MAX;

inline Float8 Load(const float* p) {
    return reinterpret_cast<Float8>(_mm256_loadu_ps(p));
}

inline void Store(float* p, Float8 v) {
    _mm256_storeu_ps(p, reinterpret_cast<__m256>(v));
}

inline Float8 Splat(float v) {
    return reinterpret_cast<Float8>(_mm256_set1_ps(v));
}

inline Float8 Sqrt(Float8 v) {
    return reinterpret_cast<Float8>(_mm256_sqrt_ps(reinterpret_cast<__m256>(v)));
}

inline Float8 Abs(Float8 v) {
    return reinterpret_cast<Float8>(reinterpret_cast<Int8>(v) & MAGNITUDE_BITS);
}

inline bool Any(Int8 mask) {
    return _mm256_movemask_ps(reinterpret_cast<__m256>(mask)) != 0;
}

struct Points {
    Float8 x, y, z;
};

// P * worldToGizmo, each row summed left to right as Point3 * Matrix3 does.
inline Points Transform(const FlatRecord& r, const Points& P) {
    const float* m = r.m;
    return {((P.x * m[0] + P.y * m[3]) + P.z * m[6]) + m[9],
            ((P.x * m[1] + P.y * m[4]) + P.z * m[7]) + m[10],
            ((P.x * m[2] + P.y * m[5]) + P.z * m[8]) + m[11]};
}

inline Float8 Smoothstep(Float8 x0, Float8 x1, Float8 a) {
    // The cubic's division only where some lane lies between the edges.
    if (!Any((a >= x0) & (a < x1))) return a < x0 ? Splat(0.0f) : Splat(1.0f);
    const Float8 u = (a - x0) / (x1 - x0);
    const Float8 cubic = u * u * (3.0f - 2.0f * u);
    return a < x0 ? Splat(0.0f) : a >= x1 ? Splat(1.0f) : cubic;
}

template <bool SHELL>
inline Float8 Band(Float8 start, Float8 peak, Float8 end, Float8 x) {
    if constexpr (!SHELL) return 1.0f - Smoothstep(start, end, x);
    const Float8 rising = Smoothstep(start, peak, x), falling = 1.0f - Smoothstep(peak, end, x);
    return x < peak ? rising : falling;
}

inline Float8 SquaredLength(const Points& p) {
    return p.x * p.x + p.y * p.y + p.z * p.z;
}

template <bool SHELL>
inline Float8 SphereShape(const FlatRecord& r, const Points& p) {
    const Float8 d = Sqrt(SquaredLength(p));
    return Band<SHELL>(Splat(r.radius), Splat(r.shellPeak), Splat(r.falloff), d);
}

template <bool SHELL>
inline Float8 BoxShape(const FlatRecord& r, const Points& p) {
    const float half[3] = {r.halfWidth, r.radius, r.halfHeight};
    const Float8 coord[3] = {Abs(p.x), Abs(p.y), Abs(p.z)};
    // Per lane: how many axes are outside, and the last of them (the face zone's axis).
    Int8 outside[3], count = {};
    Float8 faceHalf = Splat(0.0f), faceCoord = Splat(0.0f), e2 = Splat(0.0f);
    for (int i = 0; i < 3; ++i) {
        outside[i] = ~(coord[i] < half[i]);
        count -= outside[i];
        faceHalf = outside[i] ? Splat(half[i]) : faceHalf;
        faceCoord = outside[i] ? coord[i] : faceCoord;
        const Float8 excess = coord[i] - half[i];
        e2 = outside[i] ? e2 + excess * excess : e2;
    }
    const Float8 face =
        Band<SHELL>(faceHalf, faceHalf + r.shellPeak, faceHalf + r.falloff, faceCoord);
    const Float8 corner = Band<SHELL>(Splat(0.0f), Splat(r.shellPeak), Splat(r.falloff), Sqrt(e2));
    return count == 0 ? Splat(SHELL ? 0.0f : 1.0f) : count == 1 ? face : corner;
}

template <bool SHELL>
inline Float8 CylinderShape(const FlatRecord& r, const Points& p) {
    const float R = r.radius, H = r.halfHeight, F = r.falloff, K = r.shellPeak;
    const Float8 radial = Sqrt(p.x * p.x + p.y * p.y), az = Abs(p.z);
    const Float8 side = Band<SHELL>(Splat(R), Splat(R + K), Splat(R + F), radial);
    const Float8 cap = Band<SHELL>(Splat(H), Splat(H + K), Splat(H + F), az);
    const Float8 dr = radial - R, dz = az - H;
    const Float8 rim = Band<SHELL>(Splat(0.0f), Splat(K), Splat(F), Sqrt(dr * dr + dz * dz));
    return az < H ? side : az >= H + F ? Splat(0.0f) : radial < R ? cap : rim;
}

template <bool SHELL>
inline Float8 Shape(const FlatRecord& r, const Points& p) {
    switch (r.kind) {
    case static_cast<std::int32_t>(GizmoKind::Box):
        return BoxShape<SHELL>(r, p);
    case static_cast<std::int32_t>(GizmoKind::Cylinder):
        return CylinderShape<SHELL>(r, p);
    default:
        return SphereShape<SHELL>(r, p);
    }
}

// The noise of a group of records is not taken eight lanes of one record at a time, most of
// whose lanes may not need it, but queued as jobs, one a noise4 point (an octave of one
// lane's noise), and evaluated eight jobs at a time; then each lane's factor is put together
// from its jobs in the scalar order. With random points this is what makes the noise pay.
constexpr int GROUP = 8;
constexpr int MAX_OCTAVES = static_cast<int>(MAX_NOISE_LEVELS) + 1;
constexpr int MAX_JOBS = GROUP * 8 * MAX_OCTAVES;

class NoiseJobs {
public:
    int Count() const { return count; }
    float Result(int job) const { return n[job]; }

    void Add(float x, float y, float z, float t) {
        jx[count] = x, jy[count] = y, jz[count] = z, jt[count] = t;
        if (++count % 8 == 0) Evaluate(count - 8);
    }
    // Evaluates the jobs left over from the last full eight.
    void Finish() {
        const int first = count - count % 8;
        if (first == count) return;
        for (int i = count; i < first + 8; ++i) jx[i] = jy[i] = jz[i] = jt[i] = 0.0f;
        Evaluate(first);
    }
    void Clear() { count = 0; }

private:
    void Evaluate(int first) {
        Noise4Avx2(jx + first, jy + first, jz + first, jt + first, n + first);
    }

    alignas(32) float jx[MAX_JOBS], jy[MAX_JOBS], jz[MAX_JOBS], jt[MAX_JOBS], n[MAX_JOBS];
    int count = 0;
};

// The number of octaves OctaveSum evaluates for `levels`: the whole ones, then one more for
// a remainder, counted as its loop counts them.
int Octaves(float levels) {
    float L = levels < MAX_NOISE_LEVELS ? levels : MAX_NOISE_LEVELS;
    int octaves = 0;
    while (L >= 1.0f) {
        ++octaves;
        L = L - 1.0f;
    }
    return L > 0.0f ? octaves + 1 : octaves;
}

// Queues the noise4 points of one lane's noise at gizmo or world point (x, y, z).
void QueueNoise(const FlatRecord& r, float x, float y, float z, NoiseJobs& jobs) {
    const float qx = x / r.noiseSize, qy = y / r.noiseSize, qz = z / r.noiseSize;
    if (r.noiseType == static_cast<std::int32_t>(NoiseType::Regular)) {
        jobs.Add(qx, qy, qz, r.phase);
        return;
    }
    float f = 1.0f;
    for (int k = Octaves(r.levels); k > 0; --k, f = 2.0f * f)
        jobs.Add(qx * f, qy * f, qz * f, r.phase);
}

// GizmoNoise's factor from the lane's queued noise4 values, from job `first` on.
float NoiseFactor(const FlatRecord& r, const NoiseJobs& jobs, int first) {
    float n;
    if (r.noiseType == static_cast<std::int32_t>(NoiseType::Regular)) {
        n = (jobs.Result(first) + 1.0f) * 0.5f;
    } else {
        const bool absolute = r.noiseType != static_cast<std::int32_t>(NoiseType::Fractal);
        float f = 1.0f, L = r.levels < MAX_NOISE_LEVELS ? r.levels : MAX_NOISE_LEVELS, sum = 0.0f;
        int job = first;
        auto octave = [&] {
            const float v = jobs.Result(job++);
            return absolute ? __builtin_fabsf(v) : v;
        };
        while (L >= 1.0f) {
            sum = octave() / f + sum;
            f = 2.0f * f;
            L = L - 1.0f;
        }
        if (L > 0.0f) sum = (absolute ? octave() : L * octave()) / f + sum;
        n = absolute ? sum : (sum + 1.0f) * 0.5f;
    }
    switch (r.thresholdMode) {
    case static_cast<std::int32_t>(ThresholdMode::None):
        break;
    case static_cast<std::int32_t>(ThresholdMode::Clamp):
        if (n > r.high) n = r.high;
        if (n < r.low) n = r.low;
        break;
    default:
        n = n * r.span + r.low;
        break;
    }
    return n;
}

// Lanes whose gizmo-space point p may weigh anything: a sphere's within its squared reach,
// another's within its reach along every axis.
inline Int8 Near(const FlatRecord& r, const Points& p) {
    if (r.kind != static_cast<std::int32_t>(GizmoKind::Box) &&
        r.kind != static_cast<std::int32_t>(GizmoKind::Cylinder))
        return SquaredLength(p) < r.beyond2;
    return (Abs(p.x) < r.gizmoHalf[0]) & (Abs(p.y) < r.gizmoHalf[1]) & (Abs(p.z) < r.gizmoHalf[2]);
}

// A record met by some of the eight points, with the points in its gizmo space.
struct Met {
    const FlatRecord* r;
    Points p;
};

// Adds the weights of `count` (at most GROUP) records to `sum`, in order.
void AddGroup(const Met* group, int count, const Points& P, Float8& sum, NoiseJobs& jobs) {
    alignas(32) float w[GROUP][8];
    int firstJob[GROUP][8];
    unsigned noised[GROUP] = {};
    jobs.Clear();
    for (int g = 0; g < count; ++g) {
        const FlatRecord& r = *group[g].r;
        const Points& p = group[g].p;
        Float8 weight = r.shell ? Shape<true>(r, p) : Shape<false>(r, p);
        weight = weight * r.intensity;
        Store(w[g], weight);
        if (r.noiseType == static_cast<std::int32_t>(NoiseType::None) || r.noiseSize == 0.0f)
            continue; // a noise of size 0 is the factor 1
        noised[g] = static_cast<unsigned>(
            _mm256_movemask_ps(reinterpret_cast<__m256>(weight >= MIN_WEIGHT)));
        if (!noised[g]) continue;
        const Points& source = r.noiseSpace == static_cast<std::int32_t>(NoiseSpace::Gizmo) ? p : P;
        alignas(32) float sx[8], sy[8], sz[8];
        Store(sx, source.x);
        Store(sy, source.y);
        Store(sz, source.z);
        for (int lane = 0; lane < 8; ++lane)
            if (noised[g] >> lane & 1u) {
                firstJob[g][lane] = jobs.Count();
                QueueNoise(r, sx[lane], sy[lane], sz[lane], jobs);
            }
    }
    jobs.Finish();
    for (int g = 0; g < count; ++g) {
        for (int lane = 0; lane < 8; ++lane)
            if (noised[g] >> lane & 1u)
                w[g][lane] = NoiseFactor(*group[g].r, jobs, firstJob[g][lane]) * w[g][lane];
        sum = sum + Load(w[g]);
    }
}

} // namespace

void AddWeightsAvx2(const FlatRecord* records, const std::uint32_t* order, std::size_t count,
                    const float* x, const float* y, const float* z, float* total) {
    const Points P = {Load(x), Load(y), Load(z)};
    Float8 sum = Load(total);
    NoiseJobs jobs;
    Met group[GROUP];
    int grouped = 0;
    for (std::size_t k = 0; k < count; ++k) {
        // A record that weighs 0 at all eight points adds nothing: its +-0 changes no sum.
        const FlatRecord& r = records[order ? order[k] : k];
        const Points p = Transform(r, P);
        if (!Any(Near(r, p))) continue;
        group[grouped++] = {&r, p};
        if (grouped == GROUP) {
            AddGroup(group, grouped, P, sum, jobs);
            grouped = 0;
        }
    }
    if (grouped) AddGroup(group, grouped, P, sum, jobs);
    Store(total, sum);
}
