#include "app/base/ordered_pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

/// Where a run's stages fail, by chunk number; -1 for never.
struct Faults {
    int readThrows = -1;
    int workThrows = -1;
    int laterWorkThrows = -1; // a chunk after workThrows
    int writeRefuses = -1;
    int writeThrows = -1;
};

/// What came out of a run, and what went wrong on the way.
struct Outcome {
    std::vector<int> written; // each chunk's worked value, in the order written
    std::string error;        // of the exception that came out
    std::vector<std::string> faults;
};

/// Runs `chunks` chunks, whose work squares their number (the odd ones slowly, so that later
/// chunks overtake earlier ones), and checks on the way that no slot is reused before it is
/// written, that no worker works on two chunks at once, and that with more than one worker
/// the calling thread never works.
Outcome RunChunks(int workers, std::size_t slots, int chunks, const Faults& faults) {
    struct Slot {
        int input = -1;
        int output = -1;
        bool holding = false; // read and not yet written
    };
    std::vector<Slot> slotArray(slots);
    std::vector<std::atomic<bool>> busy(static_cast<std::size_t>(workers));
    std::atomic<bool> calledWorkHere{false};
    const std::thread::id caller = std::this_thread::get_id();
    Outcome outcome;
    std::mutex faultsLock;
    auto fault = [&](const char* what) {
        std::lock_guard lock(faultsLock);
        outcome.faults.push_back(what);
    };
    int nextChunk = 0;
    PipelineStages stages;
    stages.read = [&](std::size_t slot) {
        if (nextChunk == faults.readThrows)
            throw std::runtime_error("read " + std::to_string(nextChunk));
        if (nextChunk == chunks) return false;
        if (slotArray[slot].holding) fault("slot reused before written");
        slotArray[slot] = {nextChunk++, -1, true};
        return true;
    };
    stages.work = [&](std::size_t slot, int worker) {
        if (busy[static_cast<std::size_t>(worker)].exchange(true)) fault("a worker on two chunks");
        if (std::this_thread::get_id() == caller) calledWorkHere = true;
        const int n = slotArray[slot].input;
        if (n % 2 == 1) std::this_thread::sleep_for(std::chrono::microseconds(300));
        busy[static_cast<std::size_t>(worker)] = false;
        if (n == faults.workThrows || n == faults.laterWorkThrows)
            throw std::runtime_error("work " + std::to_string(n));
        slotArray[slot].output = n * n;
    };
    stages.write = [&](std::size_t slot) {
        Slot& s = slotArray[slot];
        s.holding = false;
        if (s.input == faults.writeThrows)
            throw std::runtime_error("write " + std::to_string(s.input));
        outcome.written.push_back(s.output);
        return s.input != faults.writeRefuses;
    };
    try {
        RunOrderedPipeline(workers, slots, stages);
    } catch (const std::runtime_error& e) {
        outcome.error = e.what();
    }
    if (workers > 1 && calledWorkHere) outcome.faults.push_back("the calling thread worked");
    return outcome;
}

std::vector<int> Squares(int count) {
    std::vector<int> squares;
    for (int n = 0; n < count; ++n) squares.push_back(n * n);
    return squares;
}

// Whatever the worker count, a run comes out as the serial loop's would: every chunk in the
// order read, and a failure in its chunk's turn, after everything before it and nothing after.
TEST(OrderedPipeline, ComesOutAsTheSerialLoopWouldForAnyWorkerCount) {
    struct Case {
        const char* name;
        int chunks;
        Faults faults;
        std::vector<int> written;
        std::string error;
    } cases[] = {
        {"every chunk", 60, {}, Squares(60), ""},
        {"none", 0, {}, {}, ""},
        {"read fails", 60, {.readThrows = 25}, Squares(25), "read 25"},
        {"work fails", 60, {.workThrows = 25, .laterWorkThrows = 40}, Squares(25), "work 25"},
        {"work fails before read does",
         60,
         {.readThrows = 30, .workThrows = 25},
         Squares(25),
         "work 25"},
        {"work fails on the last", 60, {.workThrows = 59}, Squares(59), "work 59"},
        {"write refuses", 60, {.writeRefuses = 25}, Squares(26), ""},
        {"write refuses before work fails",
         60,
         {.workThrows = 30, .writeRefuses = 25},
         Squares(26),
         ""},
        {"write throws", 60, {.writeThrows = 25}, Squares(25), "write 25"},
    };
    for (const Case& c : cases)
        for (int workers : {1, 2, 3, 8})
            for (std::size_t slots : {std::size_t{2}, std::size_t(workers) * 2}) {
                Outcome outcome = RunChunks(workers, slots, c.chunks, c.faults);
                const std::string where = std::string(c.name) + " on " + std::to_string(workers) +
                                          " workers, " + std::to_string(slots) + " slots";
                EXPECT_EQ(outcome.written, c.written) << where;
                EXPECT_EQ(outcome.error, c.error) << where;
                EXPECT_TRUE(outcome.faults.empty()) << where << ": " << outcome.faults.front();
            }
}

} // namespace
