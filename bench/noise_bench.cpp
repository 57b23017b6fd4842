// Speed of the host's noise4 against glm's 4-D simplex and Perlin noise on the same points.
#include "bench_support.h"

#include "host/math/noise.h"

#include <glm/gtc/noise.hpp>

#include <algorithm>

namespace {

constexpr size_t POINTS = 4096;

const std::vector<float>& Coordinates() {
    static const std::vector<float> c = bench::RandomFloats(4 * POINTS, 64.0f, 12345);
    return c;
}

// Evaluates `noise` on every point per iteration; reports the time per point, the largest
// |value| seen and, for ours, how many times faster than simplex it is.
template <class Noise>
void RunNoise(benchmark::State& state, const char* key, Noise noise) {
    const float* c = Coordinates().data();
    float maxAbs = 0.0f;
    double perPoint = bench::TimePerItem(state, POINTS, "ns_per_point", [&] {
        float sum = 0.0f, localMax = 0.0f;
        for (size_t i = 0; i < POINTS; ++i) {
            float v = noise(c[4 * i], c[4 * i + 1], c[4 * i + 2], c[4 * i + 3]);
            sum += v;
            localMax = std::max(localMax, std::fabs(v));
        }
        benchmark::DoNotOptimize(sum);
        maxAbs = std::max(maxAbs, localMax);
    });
    state.counters["max_abs"] = maxAbs;
    bench::References()[key] = perPoint;
    auto simplex = bench::References().find("simplex");
    if (std::string(key) != "simplex" && simplex != bench::References().end())
        state.counters["x_faster_than_simplex"] = simplex->second / perPoint;
}

void BM_GlmSimplex(benchmark::State& state) {
    RunNoise(state, "simplex", [](float x, float y, float z, float t) {
        return glm::simplex(glm::vec4(x, y, z, t));
    });
}

void BM_GlmPerlin(benchmark::State& state) {
    RunNoise(state, "perlin",
             [](float x, float y, float z, float t) { return glm::perlin(glm::vec4(x, y, z, t)); });
}

void BM_Noise4(benchmark::State& state) {
    RunNoise(state, "noise4",
             [](float x, float y, float z, float t) { return noise4(Point3(x, y, z), t); });
}

// The same points eight at a time through the 8-wide entry (AVX2 where the processor has it),
// timed in turn with the scalar noise4 of the same points for their ratio.
struct Batch {
    Point3x8 p;
    float t[POINT_LANES];
};

void BM_Noise4x8(benchmark::State& state) {
    const float* c = Coordinates().data();
    std::vector<Batch> batches(POINTS / POINT_LANES);
    for (size_t i = 0; i < POINTS; ++i) {
        Batch& b = batches[i / POINT_LANES];
        b.p.Set(int(i % POINT_LANES), {c[4 * i], c[4 * i + 1], c[4 * i + 2]});
        b.t[i % POINT_LANES] = c[4 * i + 3];
    }
    // Both sides do the same around the noise, a sum; the largest |value| is taken once apart.
    auto [perPoint, scalar] = bench::PairedTimePerItem(
        state, POINTS, "ns_per_point",
        [&] {
            float sum = 0.0f;
            for (const Batch& b : batches) {
                float out[POINT_LANES];
                noise4(b.p, b.t, out);
                for (float v : out) sum += v;
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            float sum = 0.0f;
            for (size_t i = 0; i < POINTS; ++i)
                sum += noise4(Point3(c[4 * i], c[4 * i + 1], c[4 * i + 2]), c[4 * i + 3]);
            benchmark::DoNotOptimize(sum);
        });
    float maxAbs = 0.0f;
    for (const Batch& b : batches) {
        float out[POINT_LANES];
        noise4(b.p, b.t, out);
        for (float v : out) maxAbs = std::max(maxAbs, std::fabs(v));
    }
    state.counters["max_abs"] = maxAbs;
    if (auto simplex = bench::References().find("simplex"); simplex != bench::References().end())
        state.counters["x_faster_than_simplex"] = simplex->second / perPoint;
    if (perPoint > 0.0) state.counters["x_faster_than_noise4"] = scalar / perPoint;
}

} // namespace

// The reference first: the others report their speed relative to it.
BENCHMARK(BM_GlmSimplex);
BENCHMARK(BM_GlmPerlin);
BENCHMARK(BM_Noise4);
BENCHMARK(BM_Noise4x8);
