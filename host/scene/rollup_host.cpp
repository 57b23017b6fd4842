#include "host/scene/rollup_host.h"

namespace {

// Constant-initialised, so a maker registered by another unit's static initialiser is never
// overwritten by this one's.
constinit RollupHostMaker registeredMaker = nullptr;

} // namespace

void SetRollupHostMaker(RollupHostMaker maker) {
    registeredMaker = maker;
}

std::unique_ptr<RollupHost> MakeRollupHost() {
    return registeredMaker ? registeredMaker() : nullptr;
}
