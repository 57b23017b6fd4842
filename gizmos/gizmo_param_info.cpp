#include "gizmos/gizmo_param_info.h"

#include "gizmos/gizmo_blocks.h"
#include "gizmos/sample_gizmo.h"
#include "host/core/param_block.h"
#include "influence/shape_reach.h"
#include "resources/get_string.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

TSTR Text(int id) {
    return TSTR(GetString(id));
}

ParamValueKind KindOfRow(const GizmoParamInfo& row) {
    if (row.type != TYPE_INT) return PARAM_VALUE_FLOAT;
    return row.control == GIZMO_CHECK_BOX ? PARAM_VALUE_SWITCH : PARAM_VALUE_CHOICE;
}

/// Time 0 and every key time of the block: values run linearly between these times and are
/// held beyond them, so every value a parameter takes lies between its values at two of them.
std::set<TimeValue> TurningTimes(IParamBlock* pb) {
    std::set<TimeValue> times{0};
    for (int i = 0; pb && i < pb->NumParams(); ++i)
        if (const ParamTrack* track = pb->GetTrack(i))
            for (const ParamKey& key : track->Keys()) times.insert(key.time);
    return times;
}

/// A record of each size's largest value over `times`.
GizmoSample LargestShape(GizmoKind kind, IParamBlock* pb, const std::set<TimeValue>& times) {
    GizmoSample largest = SampleGizmoBlock(kind, pb, *times.begin());
    for (TimeValue t : times) {
        GizmoSample s = SampleGizmoBlock(kind, pb, t);
        largest.radius = std::max(largest.radius, s.radius);
        largest.falloff = std::max(largest.falloff, s.falloff);
        largest.halfWidth = std::max(largest.halfWidth, s.halfWidth);
        largest.halfHeight = std::max(largest.halfHeight, s.halfHeight);
    }
    return largest;
}

} // namespace

BOOL DescribeGizmoParam(GizmoKind kind, int index, ParamInfo& info) {
    const GizmoParamInfo* row = GetGizmoParamInfo(kind, index);
    if (!row) return FALSE;
    info = ParamInfo{};
    info.key = Text(row->keyId ? row->keyId : row->nameId);
    info.meaning = Text(row->meaningId);
    info.kind = KindOfRow(*row);
    if (row->choicesId)
        for (int value = 0; value <= static_cast<int>(row->uiMax); ++value)
            info.choices.push_back(Text(row->choicesId + value));
    info.uiMin = row->uiMin;
    info.uiMax = row->uiMax;
    info.useMin = row->useMin;
    info.useMax = row->useMax;
    info.useAtLeast = row->useAtLeast;
    info.isSize = index < GizmoTailStart(kind) ? TRUE : FALSE;
    return TRUE;
}

std::vector<ParamNote> CheckGizmoSettings(GizmoKind kind, IParamBlock* pb) {
    const std::set<TimeValue> times = TurningTimes(pb);
    std::vector<ParamNote> notes;
    if (!ShapeReachesAnyPoint(LargestShape(kind, pb, times))) notes.push_back({});

    const int count = GizmoNumParams(kind);
    const int size = GizmoTailStart(kind) + TAIL_SIZE;
    const int noiseType = GizmoTailStart(kind) + TAIL_NOISE_TYPE;
    std::vector<bool> changed(static_cast<std::size_t>(count), false);
    bool noiseWithoutSize = false;
    // Each parameter's notes in the order met, listed by parameter after the reach.
    std::vector<std::vector<ParamNote>> byParam(static_cast<std::size_t>(count));
    for (TimeValue t : times) {
        const GizmoParamValues v = ReadGizmoParams(kind, pb, t);
        for (int i = 0; i < count; ++i) {
            auto at = static_cast<std::size_t>(i);
            float stored = v.stored[at], used = v.used[at];
            if (changed[at] || stored == used || std::isnan(stored)) continue;
            changed[at] = true;
            byParam[at].push_back({PARAM_NOTE_CHANGED, i, t, stored, used});
        }
        auto sizeAt = static_cast<std::size_t>(size);
        if (!noiseWithoutSize && v.stored[static_cast<std::size_t>(noiseType)] != 0.0f &&
            v.used[sizeAt] == 0.0f) {
            noiseWithoutSize = true;
            byParam[sizeAt].push_back(
                {PARAM_NOTE_NOISE_WITHOUT_SIZE, size, t, v.stored[sizeAt], 0.0f});
        }
    }
    for (const std::vector<ParamNote>& some : byParam)
        notes.insert(notes.end(), some.begin(), some.end());
    return notes;
}
