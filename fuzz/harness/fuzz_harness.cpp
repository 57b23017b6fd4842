#include "fuzz/harness/fuzz_harness.h"

#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/scenefile/scene_file.h"
#include "host/shading/mtl.h"
#include "host/shading/plain_shade_context.h"
#include "host/shading/texmap.h"

#include <cstdlib>

namespace {

// Inside, on and outside the gizmos a small scene holds, the origin, and points far enough
// away to push the noise and the falloff to their ends.
const Point3 PROBE_POINTS[] = {{0, 0, 0},    {5, 5, 5},        {0, 100, 0},   {100, 0, 0},
                               {-12, 3, 40}, {1e6f, -1e6f, 0}, {0, 0, -1e30f}};
const TimeValue PROBE_TIMES[] = {0, 4800, -160};

} // namespace

void Check(bool holds) {
    if (!holds) std::abort();
}

Bytes SaveObjectBytes(ReferenceTarget* object) {
    Bytes bytes;
    MemorySave isave(bytes);
    Check(SaveObjectData(object, &isave) == IO_OK);
    Check(isave.Complete() == IO_OK);
    return bytes;
}

IOResult LoadObjectBytes(ReferenceTarget* object, std::span<const unsigned char> bytes) {
    MemoryLoad iload(bytes);
    IOResult res = LoadObjectData(object, &iload);
    Check(res == IO_OK || res == IO_ERROR);
    Check(res == IO_ERROR || !iload.FirstMalformedOffset());
    return res;
}

void ShadeAtProbePoints(MtlBase* mtl) {
    auto* material = dynamic_cast<Mtl*>(mtl);
    auto* map = dynamic_cast<Texmap*>(mtl);
    for (TimeValue t : PROBE_TIMES) {
        Interval valid = FOREVER;
        mtl->Update(t, valid);
        PlainShadeContext sc;
        sc.SetTime(t);
        sc.AddLight(LightDesc{{10, 10, 10}});
        for (const Point3& p : PROBE_POINTS) {
            sc.SetPoint(p);
            sc.ResetOutput();
            if (material) material->Shade(sc);
            if (map) {
                map->EvalColor(sc);
                map->EvalMono(sc);
                map->EvalNormalPerturb(sc);
            }
        }
    }
}
