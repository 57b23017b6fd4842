// Shared pieces of the benchmarks: timing per item inside a run and comparing a measured
// benchmark with the reference registered just before it.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace bench {

/// Runs `body` once per benchmark iteration, each doing `items` units of work, and returns
/// the wall time per unit in nanoseconds, also reported as the counter `counterName`.
template <class Body>
double TimePerItem(benchmark::State& state, double items, const char* counterName, Body body) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    double perItem = elapsed.count() / (double(state.iterations()) * items);
    state.counters[counterName] = perItem;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items));
    return perItem;
}

/// Runs `subject` and `reference` in turn within every benchmark iteration, each doing
/// `items` units of work, and returns their wall times per unit in nanoseconds (the subject's
/// also reported as `counterName`). Both meet the same machine at the same moments, so
/// their ratio holds on a machine whose load changes during the run, which a ratio between
/// two benchmarks run seconds apart does not.
template <class Subject, class Reference>
std::pair<double, double> PairedTimePerItem(benchmark::State& state, double items,
                                            const char* counterName, Subject subject,
                                            Reference reference) {
    using Clock = std::chrono::steady_clock;
    Clock::duration subjectTime{}, referenceTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        subject();
        const auto middle = Clock::now();
        reference();
        referenceTime += Clock::now() - middle;
        subjectTime += middle - start;
    }
    const double n = double(state.iterations()) * items;
    const double perSubject = std::chrono::duration<double, std::nano>(subjectTime).count() / n;
    const double perReference = std::chrono::duration<double, std::nano>(referenceTime).count() / n;
    state.counters[counterName] = perSubject;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items));
    return {perSubject, perReference};
}

/// Time per item of each reference by key, from the latest run of that reference. Google
/// Benchmark runs benchmarks in registration order, so a reference registered before its
/// subjects is known when they run (unless a filter left it out).
inline std::map<std::string, double>& References() {
    static std::map<std::string, double> table;
    return table;
}

/// Adds the counter `name` = measured / reference time when the reference `key` has run.
inline void ReportRatio(benchmark::State& state, const std::string& key, double perItem,
                        const char* name) {
    auto it = References().find(key);
    if (it != References().end() && it->second > 0.0) state.counters[name] = perItem / it->second;
}

/// Uniform random floats in [-range, range], the same on every run.
inline std::vector<float> RandomFloats(size_t n, float range, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-range, range);
    std::vector<float> v(n);
    for (float& x : v) x = u(rng);
    return v;
}

} // namespace bench
