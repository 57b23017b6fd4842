#include "influence/gizmo_weight_avx2.h"

#include "host/math/noise_avx2.h"
#include "influence/gizmo_sample.h"

#include <immintrin.h>

#include <cstddef>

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

// Divides in every lane, without first asking whether some lane lies between the edges: for
// points spread out that is a coin toss a record, and its mispredictions cost more than the
// division saved (measured).
inline Float8 Smoothstep(Float8 x0, Float8 x1, Float8 a) {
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
inline Float8 SphereBand(const FlatRecord& r, Float8 d) {
    return Band<SHELL>(Splat(r.radius), Splat(r.shellPeak), Splat(r.falloff), d);
}

template <bool SHELL>
inline Float8 SphereShape(const FlatRecord& r, const Points& p) {
    return SphereBand<SHELL>(r, Sqrt(SquaredLength(p)));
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

// Lanes are packed and unpacked through tables indexed by an 8-bit lane mask: PACK's byte i
// names the lane of the mask's i-th set bit, UNPACK's byte i the rank of lane i among the set
// bits, and COUNT the number of set bits.
struct LaneTables {
    std::uint64_t pack[256];
    std::uint64_t unpack[256];
    std::int32_t count[256];
};
constexpr LaneTables LANE_TABLES = [] {
    LaneTables t{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        std::uint64_t pack = 0, unpack = 0;
        std::int32_t n = 0;
        for (unsigned lane = 0; lane < 8; ++lane)
            if (mask >> lane & 1u) {
                pack |= std::uint64_t(lane) << (8 * n);
                unpack |= std::uint64_t(n) << (8 * lane);
                ++n;
            }
        t.pack[mask] = pack, t.unpack[mask] = unpack, t.count[mask] = n;
    }
    return t;
}();

inline Float8 Permute(Float8 v, std::uint64_t packedIndices) {
    const __m256i index = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(std::int64_t(packedIndices)));
    return reinterpret_cast<Float8>(_mm256_permutevar8x32_ps(reinterpret_cast<__m256>(v), index));
}

inline unsigned LaneMask(Int8 mask) {
    return unsigned(_mm256_movemask_ps(reinterpret_cast<__m256>(mask)));
}

// The noise of a run of records is not taken eight lanes of one record at a time, most of
// whose lanes may not need it, but queued as jobs, one a noise4 point (an octave of one
// lane's noise), and evaluated eight jobs at a time; then each lane's factor is put together
// from its jobs in the scalar order. A record's jobs are its noised lanes packed together,
// octave after octave, so that they go in and come back as whole vectors.
constexpr int MAX_OCTAVES = static_cast<int>(MAX_NOISE_LEVELS) + 1;
constexpr int GROUP = 64; // records that wait at most
constexpr int MAX_JOBS = 512;
static_assert(MAX_JOBS >= 8 * MAX_OCTAVES, "a record's jobs always fit");

class NoiseJobs {
public:
    int Count() const { return count; }

    /// Queues the lanes of `mask` of the points (x, y, z) at phase t, in lane order.
    void Add(const Float8& x, const Float8& y, const Float8& z, float t, unsigned mask) {
        const std::uint64_t lanes = LANE_TABLES.pack[mask];
        Store(jx + count, Permute(x, lanes));
        Store(jy + count, Permute(y, lanes));
        Store(jz + count, Permute(z, lanes));
        Store(jt + count, Splat(t));
        count += LANE_TABLES.count[mask];
    }
    /// Evaluates every queued job, the last eight padded with the origin.
    void Evaluate() {
        for (float* j : {jx, jy, jz, jt}) Store(j + count, Splat(0.0f));
        for (int first = 0; first < count; first += 8)
            Noise4Avx2(jx + first, jy + first, jz + first, jt + first, n + first);
    }
    /// The results of the jobs from `first` on, back in the lanes of `mask` (other lanes
    /// hold any of them).
    Float8 Results(int first, unsigned mask) const {
        return Permute(Load(n + first), LANE_TABLES.unpack[mask]);
    }
    void Clear() { count = 0; }

private:
    alignas(32) float jx[MAX_JOBS + 8], jy[MAX_JOBS + 8], jz[MAX_JOBS + 8], jt[MAX_JOBS + 8],
        n[MAX_JOBS + 8];
    int count = 0;
};

inline bool IsSphere(const FlatRecord& r) {
    return r.kind != static_cast<std::int32_t>(GizmoKind::Box) &&
           r.kind != static_cast<std::int32_t>(GizmoKind::Cylinder);
}

inline bool HasNoise(const FlatRecord& r) {
    // A noise of size 0 is the factor 1.
    return r.noiseType != static_cast<std::int32_t>(NoiseType::None) && r.noiseSize != 0.0f;
}

// The number of octaves OctaveSum evaluates for `levels`: the whole ones, then one more for
// a remainder, counted as its loop counts them.
int Octaves(const FlatRecord& r) {
    if (r.noiseType == static_cast<std::int32_t>(NoiseType::Regular)) return 1;
    float L = r.levels < MAX_NOISE_LEVELS ? r.levels : MAX_NOISE_LEVELS;
    int octaves = 0;
    while (L >= 1.0f) {
        ++octaves;
        L = L - 1.0f;
    }
    return L > 0.0f ? octaves + 1 : octaves;
}

// Queues the noise4 points of the lanes of `mask` at gizmo or world points `source`.
void QueueNoise(const FlatRecord& r, const Points& source, unsigned mask, NoiseJobs& jobs) {
    const Float8 qx = source.x / r.noiseSize, qy = source.y / r.noiseSize,
                 qz = source.z / r.noiseSize;
    if (r.noiseType == static_cast<std::int32_t>(NoiseType::Regular)) {
        jobs.Add(qx, qy, qz, r.phase, mask);
        return;
    }
    float f = 1.0f;
    for (int k = Octaves(r); k > 0; --k, f = 2.0f * f)
        jobs.Add(qx * f, qy * f, qz * f, r.phase, mask);
}

// GizmoNoise's factor in the lanes of `mask` from their queued noise4 values, from job
// `first` on.
Float8 NoiseFactor(const FlatRecord& r, const NoiseJobs& jobs, int first, unsigned mask) {
    Float8 n;
    if (r.noiseType == static_cast<std::int32_t>(NoiseType::Regular)) {
        n = (jobs.Results(first, mask) + 1.0f) * 0.5f;
    } else {
        const bool absolute = r.noiseType != static_cast<std::int32_t>(NoiseType::Fractal);
        const int lanes = LANE_TABLES.count[mask];
        float f = 1.0f, L = r.levels < MAX_NOISE_LEVELS ? r.levels : MAX_NOISE_LEVELS;
        Float8 sum = Splat(0.0f);
        int job = first;
        auto octave = [&] {
            const Float8 v = jobs.Results(job, mask);
            job += lanes;
            return absolute ? Abs(v) : v;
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
        n = n > r.high ? Splat(r.high) : n;
        n = n < r.low ? Splat(r.low) : n;
        break;
    default:
        n = n * r.span + r.low;
        break;
    }
    return n;
}

// Adds weights to the sums of their groups, the group's sum kept in a register while its
// weights come one after another (a sum through memory would wait on its own store).
class GroupSums {
public:
    explicit GroupSums(Float8* sums) : sums(sums) {}
    ~GroupSums() {
        if (group >= 0) sums[group] = sum;
    }
    void Add(int to, const Float8& weight) {
        if (to != group) {
            if (group >= 0) sums[group] = sum;
            group = to;
            sum = sums[to];
        }
        sum = sum + weight;
    }

private:
    Float8* sums;
    Float8 sum = {};
    int group = -1;
};

// Records whose weights wait in list order, each for the sum of its group of eight points
// (several groups' records may wait together): a sphere's as its distances, whose profile
// waits too, so that the square roots of a run of spheres follow one another and their
// divisions after them, rather than each record's chain through both; a record's noise,
// queued with the whole run's, so that the noise4 calls are full; and the records after
// them in their group, which must be added after them.
class Pending {
public:
    /// Whether record `r` fits in with those waiting, the most noise it may take included.
    bool Fits(const FlatRecord& r) const {
        return count < GROUP && (!HasNoise(r) || reserved + 8 * Octaves(r) <= MAX_JOBS);
    }
    /// Whether some waiting record has noise.
    bool Noisy() const { return noisy; }
    /// Whether records of group `group` wait.
    bool Waits(int group) const { return count > 0 && groups[count - 1] == group; }
    /// A sphere record (one that Fits) at distances d from its centre, of group `group`.
    void AddSphere(const FlatRecord& r, const Float8& d, int group) {
        Store(w[count], d);
        Next(r, true, group);
    }
    /// Another record's weight (of a record that Fits), of group `group`.
    void Add(const FlatRecord& r, const Float8& weight, int group) {
        Store(w[count], weight);
        Next(r, false, group);
    }
    /// Adds the waiting weights to their groups' sums in order, each noised where its noise
    /// applies at its group's world points.
    void AddTo(Float8* sums, const Points* points) {
        if (!noisy) {
            // Without noise only the group being weighed waits: its sum stays in a register.
            const int group = count > 0 ? groups[0] : 0;
            Float8 sum = sums[group];
            for (int g = 0; g < count; ++g) sum = sum + Weight(g);
            sums[group] = sum;
            count = 0;
            return;
        }
        for (int g = 0; g < count; ++g) Store(w[g], Weight(g));
        for (int g = 0; g < count; ++g) {
            const FlatRecord& r = *records[g];
            // A record none of whose lanes is noised adds its weight as it is.
            noised[g] = HasNoise(r) ? LaneMask(Load(w[g]) >= MIN_WEIGHT) : 0u;
            if (!noised[g]) continue;
            firstJob[g] = jobs.Count();
            const Points& P = points[groups[g]];
            const bool gizmoSpace = r.noiseSpace == static_cast<std::int32_t>(NoiseSpace::Gizmo);
            QueueNoise(r, gizmoSpace ? Transform(r, P) : P, noised[g], jobs);
        }
        jobs.Evaluate();
        GroupSums adding(sums);
        for (int g = 0; g < count; ++g) {
            Float8 weight = Load(w[g]);
            if (noised[g]) {
                const Int8 lanes = weight >= MIN_WEIGHT;
                const Float8 factor = NoiseFactor(*records[g], jobs, firstJob[g], noised[g]);
                weight = lanes ? factor * weight : weight;
            }
            adding.Add(groups[g], weight);
        }
        count = reserved = 0;
        noisy = false;
        jobs.Clear();
    }

private:
    void Next(const FlatRecord& r, bool isSphere, int group) {
        groups[count] = group;
        if (HasNoise(r)) {
            noisy = true;
            reserved += 8 * Octaves(r);
        }
        records[count] = &r;
        sphere[count++] = isSphere;
    }

    // Waiting record g's weight before its noise: a sphere's from its distances.
    Float8 Weight(int g) const {
        const Float8 value = Load(w[g]);
        if (!sphere[g]) return value;
        const FlatRecord& r = *records[g];
        return (r.shell ? SphereBand<true>(r, value) : SphereBand<false>(r, value)) * r.intensity;
    }

    alignas(32) float w[GROUP][8];
    const FlatRecord* records[GROUP];
    int groups[GROUP];
    bool sphere[GROUP];
    unsigned noised[GROUP];
    int firstJob[GROUP];
    int count = 0, reserved = 0;
    bool noisy = false; ///< whether some waiting record has noise
    NoiseJobs jobs;
};

// The box around eight points, and whether a record's world box lies wholly outside it:
// then the record weighs 0 at all of them. A record with no box has an infinite one. Both
// tests of all three axes are one vector comparison: (lo, -hi) of the record's box, as its
// eight floats from lo on give them with the signs of hi flipped, against (hi, -lo) of the
// points' box, the last two lanes against an infinity that nothing exceeds.
static_assert(offsetof(FlatRecord, hi) == offsetof(FlatRecord, lo) + 3 * sizeof(float) &&
                  offsetof(FlatRecord, lo) + 8 * sizeof(float) <= sizeof(FlatRecord),
              "a record's box reads as one vector");

struct Bounds {
    Float8 limits;
};

// v's lanes folded half on half by `pick`, a lane-wise minimum or maximum, to one.
template <class Pick>
inline float Fold(Float8 v, Pick pick) {
    const __m256 a = reinterpret_cast<__m256>(v);
    __m128 m = pick(_mm256_castps256_ps128(a), _mm256_extractf128_ps(a, 1));
    m = pick(m, _mm_movehl_ps(m, m));
    m = pick(m, _mm_movehdup_ps(m));
    return _mm_cvtss_f32(m);
}

inline float Lowest(Float8 v) {
    return Fold(v, [](__m128 a, __m128 b) { return _mm_min_ps(a, b); });
}

inline float Highest(Float8 v) {
    return Fold(v, [](__m128 a, __m128 b) { return _mm_max_ps(a, b); });
}

constexpr Int8 HI_SIGNS = {0, 0, 0, INT32_MIN, INT32_MIN, INT32_MIN, 0, 0};

inline Bounds BoundsOf(const Points& P) {
    const float inf = __builtin_huge_valf();
    return {Float8{Highest(P.x), Highest(P.y), Highest(P.z), -Lowest(P.x), -Lowest(P.y),
                   -Lowest(P.z), inf, inf}};
}

inline bool Misses(const FlatRecord& r, const Bounds& b) {
    const Float8 box = reinterpret_cast<Float8>(reinterpret_cast<Int8>(Load(r.lo)) ^ HI_SIGNS);
    return LaneMask(box > b.limits) != 0;
}

// Eight consecutive points, x, y, z after one another, as a vector of each coordinate: each
// blended from the three vectors that hold them and put into lane order.
inline Points LoadPoints(const float* xyz) {
    const __m256 a = _mm256_loadu_ps(xyz), b = _mm256_loadu_ps(xyz + 8),
                 c = _mm256_loadu_ps(xyz + 16);
    auto order = [](__m256 v, int i0, int i1, int i2, int i3, int i4, int i5, int i6, int i7) {
        return reinterpret_cast<Float8>(
            _mm256_permutevar8x32_ps(v, _mm256_setr_epi32(i0, i1, i2, i3, i4, i5, i6, i7)));
    };
    // x: a0 a3 a6 b1 b4 b7 c2 c5; y: a1 a4 a7 b2 b5 c0 c3 c6; z: a2 a5 b0 b3 b6 c1 c4 c7.
    const __m256 x = _mm256_blend_ps(_mm256_blend_ps(a, b, 0b10010010), c, 0b00100100);
    const __m256 y = _mm256_blend_ps(_mm256_blend_ps(a, b, 0b00100100), c, 0b01001001);
    const __m256 z = _mm256_blend_ps(_mm256_blend_ps(a, b, 0b01001001), c, 0b10010010);
    return {order(x, 0, 3, 6, 1, 4, 7, 2, 5), order(y, 1, 4, 7, 2, 5, 0, 3, 6),
            order(z, 2, 5, 0, 3, 6, 1, 4, 7)};
}

// Whether every coordinate is smaller than `limit` in magnitude (none is NaN).
inline bool Within(const Points& P, float limit) {
    return LaneMask((Abs(P.x) < limit) & (Abs(P.y) < limit) & (Abs(P.z) < limit)) == 0xFFu;
}

// TotalWeight's cap, or SlotWeight's cap and cut below MIN_WEIGHT.
inline Float8 Mix(WeightMix mix, Float8 sum) {
    const Float8 capped = sum > 1.0f ? Splat(1.0f) : sum;
    if (mix == WeightMix::Total) return capped;
    return sum < MIN_WEIGHT ? Splat(0.0f) : capped;
}

// Groups of eight points weighed one after another, their sums written out as each is
// complete: a group whose records wait for noise waits with them, up to GROUPS groups.
// Records are left out by their world boxes against the box around the eight points, a test
// that points near each other (a row of pixels, a patch of a surface) pass or fail together,
// so that it predicts well; the records it keeps are weighed in all eight lanes.
class Weigher {
public:
    /// Sums written mixed by `mix`, or as they are without one.
    explicit Weigher(const WeightMix* mix) : mix(mix) {}

    /// Adds the weights of records[order[k]] (k < count; records[k] without `order`) at the
    /// points P to `start`, in list order, for `out` (8 floats).
    void Weigh(const FlatRecord* records, const std::uint32_t* order, std::size_t count,
               const Points& P, Float8 start, float* out) {
        points[waiting] = P, outs[waiting] = out;
        Float8 sum = start;
        const Bounds bounds = BoundsOf(P);
        for (std::size_t k = 0; k < count; ++k) {
            // A record that weighs 0 at all eight points adds nothing: its +-0 changes no sum.
            const FlatRecord& r = records[order ? order[k] : k];
            if (Misses(r, bounds)) continue;
            const Points p = Transform(r, P);
            if (!pending.Fits(r)) {
                sums[waiting] = sum;
                Flush();
                sum = sums[waiting];
            }
            if (IsSphere(r)) {
                pending.AddSphere(r, Sqrt(SquaredLength(p)), waiting);
                continue;
            }
            const Float8 weight = (r.shell ? Shape<true>(r, p) : Shape<false>(r, p)) * r.intensity;
            if (!HasNoise(r) && !pending.Waits(waiting))
                sum = sum + weight;
            else
                pending.Add(r, weight, waiting);
        }
        sums[waiting] = sum;
        // A group waits only for noise, which is worth taking in full noise4 calls.
        if (!pending.Waits(waiting))
            Write(waiting);
        else if (++waiting == GROUPS || !pending.Noisy())
            Finish();
    }
    /// Writes out every group still waiting.
    void Finish() {
        pending.AddTo(sums, points);
        for (int g = 0; g < waiting; ++g) Write(g);
        waiting = 0;
    }

private:
    static constexpr int GROUPS = 8;

    // Adds every waiting record and writes out the groups before the one being weighed,
    // which goes on as the first.
    void Flush() {
        pending.AddTo(sums, points);
        for (int g = 0; g < waiting; ++g) Write(g);
        points[0] = points[waiting], sums[0] = sums[waiting], outs[0] = outs[waiting];
        waiting = 0;
    }

    void Write(int g) const { Store(outs[g], mix ? Mix(*mix, sums[g]) : sums[g]); }

    const WeightMix* mix;
    Points points[GROUPS + 1];
    Float8 sums[GROUPS + 1];
    float* outs[GROUPS + 1];
    int waiting = 0; ///< groups complete but for their waiting records, before the one weighed
    Pending pending;
};

} // namespace

void AddWeightsAvx2(const FlatRecord* records, const std::uint32_t* order, std::size_t count,
                    const float* xyz, float* total) {
    Weigher weigher(nullptr);
    weigher.Weigh(records, order, count, LoadPoints(xyz), Load(total), total);
    weigher.Finish();
}

std::size_t WeighAvx2(const FlatRecord* records, std::size_t count, float limit, WeightMix mix,
                      const float* xyz, std::size_t groups, float* out, std::uint32_t* left) {
    Weigher weigher(&mix);
    std::size_t leftOut = 0;
    for (std::size_t g = 0; g < groups; ++g) {
        const Points P = LoadPoints(xyz + 24 * g);
        if (!Within(P, limit)) {
            left[leftOut++] = static_cast<std::uint32_t>(g);
            continue;
        }
        weigher.Weigh(records, nullptr, count, P, Splat(0.0f), out + 8 * g);
    }
    weigher.Finish();
    return leftOut;
}
