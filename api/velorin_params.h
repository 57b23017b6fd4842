// What the gizmos and the blend map tell a host program of their parameters beyond what a block
// holds, read-only: the words a scene names each parameter and value by, the editor's range,
// what evaluation makes of a stored value and what it means; and which settings do nothing.
#pragma once

#include "host/base/max_types.h"
#include "host/core/cstr.h"

#include <limits>
#include <vector>

/// Interface id of IVelorinParams, answered by the three gizmos and the blend map.
inline constexpr ULONG VELORIN_PARAMS_INTERFACE = 0x56424D33;

/// How a parameter's value is given.
enum ParamValueKind {
    PARAM_VALUE_FLOAT = 0,
    /// An integer 0 (off) or 1 (on): a check box.
    PARAM_VALUE_SWITCH = 1,
    /// An integer naming one of the parameter's choices: radio buttons.
    PARAM_VALUE_CHOICE = 2,
    /// Red, green and blue.
    PARAM_VALUE_COLOR = 3,
};

/// A bound of ParamInfo that does not limit.
inline constexpr float PARAM_UNBOUNDED = std::numeric_limits<float>::infinity();

struct ParamInfo {
    /// The name a scene calls the parameter by: the name the object reports for it, or for an
    /// integer parameter (all of which report the generic "Parameter") its own.
    TSTR key;
    /// What the parameter does, in one line.
    TSTR meaning;
    ParamValueKind kind = PARAM_VALUE_FLOAT;
    /// The words of values 0, 1, ... of a choice.
    std::vector<TSTR> choices;
    /// The range the editor's control allows, in stored units.
    float uiMin = 0.0f;
    float uiMax = 0.0f;
    /// What evaluation makes of a stored value (of each component of a colour): below
    /// `useMin` it is used as useMin and above `useMax` as useMax; then, when `useAtLeast` is a
    /// parameter's index, below that parameter's used value it is used as that value.
    float useMin = -PARAM_UNBOUNDED;
    float useMax = PARAM_UNBOUNDED;
    int useAtLeast = -1;
    /// TRUE for a size of a gizmo's shape (its extents, radii and falloff).
    BOOL isSize = FALSE;
};

enum ParamNoteKind {
    /// At no time do the gizmo's sizes reach any point: the gizmo has no effect.
    PARAM_NOTE_NO_REACH = 0,
    /// Parameter `param` is `value` at `time`, which evaluation uses as `used` (see
    /// ParamInfo's use bounds).
    PARAM_NOTE_CHANGED = 1,
    /// The gizmo's noise is on while its noise size, parameter `param`, is used as 0 at
    /// `time`: a noise that fine has no pattern, so the noise has no effect.
    PARAM_NOTE_NOISE_WITHOUT_SIZE = 2,
};

/// A setting that does nothing or that evaluation changes.
struct ParamNote {
    ParamNoteKind kind = PARAM_NOTE_NO_REACH;
    /// The parameter at fault; -1 for PARAM_NOTE_NO_REACH, which concerns every size.
    int param = -1;
    /// The first time it happens at: 0, or a key's time of any of the block's parameters.
    TimeValue time = 0;
    float value = 0.0f;
    float used = 0.0f;
};

class IVelorinParams {
public:
    /// The number of parameters described: one per parameter of the object's block.
    virtual int NumParamInfos() = 0;
    /// Fills `info` for parameter `index` of the block; FALSE, with `info` untouched, past
    /// the end.
    virtual BOOL GetParamInfo(int index, ParamInfo& info) = 0;
    /// What of the object's current settings does nothing or is changed before use, over all
    /// time (keys interpolate linearly, so their times are where values peak); at most one
    /// note per parameter and kind, in parameter order after any PARAM_NOTE_NO_REACH.
    virtual std::vector<ParamNote> CheckSettings() = 0;

protected:
    ~IVelorinParams() = default;
};
