// Fuzz target: loads arbitrary bytes as a saved parameter block. A block that loads must save
// and load back the same; one that fails must be left as it was; either way every parameter
// answers at any time, keys or not.
#include "fuzz/harness/fuzz_harness.h"

#include "host/core/param_block.h"

#include <cstdint>

namespace {

// One parameter of each type, animatable or not, as a gizmo block or the map's colours hold.
const ParamBlockDescID LAYOUT[] = {{TYPE_FLOAT, nullptr, TRUE, 0},
                                   {TYPE_INT, nullptr, FALSE, 1},
                                   {TYPE_RGBA, nullptr, TRUE, 2},
                                   {TYPE_POINT3, nullptr, TRUE, 3}};
// Before, between and after any keys, and the ends of the time line. TIME_NegInfinity itself
// is left out: an instant there reads as NEVER, the empty interval.
const TimeValue TIMES[] = {TIME_NegInfinity + 1, -4800, 0, 1, 159, 160, 4800, TIME_PosInfinity};

void AskEveryParameter(IParamBlock* block) {
    for (int i = 0; i < block->NumParams(); ++i) {
        for (TimeValue t : TIMES) {
            Interval valid = FOREVER;
            float f = 0.0f;
            int n = 0;
            Color c;
            Point3 p;
            BOOL answered = FALSE;
            switch (block->GetParameterType(i)) {
            case TYPE_FLOAT:
                answered = block->GetValue(i, t, f, valid);
                break;
            case TYPE_INT:
                answered = block->GetValue(i, t, n, valid);
                break;
            case TYPE_RGBA:
                answered = block->GetValue(i, t, c, valid);
                break;
            case TYPE_POINT3:
                answered = block->GetValue(i, t, p, valid);
                break;
            default:
                break;
            }
            Check(answered == TRUE);
            Check(valid.InInterval(t));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    IParamBlock* block = CreateParameterBlock(LAYOUT, 4, 7);
    Bytes before = SaveObjectBytes(block);
    if (LoadObjectBytes(block, {bytes, size}) != IO_OK) {
        Check(SaveObjectBytes(block) == before);
    } else {
        Bytes saved = SaveObjectBytes(block);
        IParamBlock again;
        Check(LoadObjectBytes(&again, saved) == IO_OK);
        Check(SaveObjectBytes(&again) == saved);
    }
    AskEveryParameter(block);
    delete block;
    return 0;
}
