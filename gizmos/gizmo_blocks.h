// The parameter-block layouts of the three gizmo shapes as tables, one row per parameter, from
// which the block layouts, defaults, UI ranges, names and dimensions all come.
#pragma once

#include "host/core/param_block.h"
#include "influence/gizmo_sample.h"

#include <limits>

class ParamDimension;

// The shapes differ only in their leading size parameters; every layout ends in the same
// tail, so a tail parameter's index is the shape's tail start plus its tail position.
enum GizmoTailParam {
    TAIL_INTENSITY,
    TAIL_SHELL,
    TAIL_BIAS,
    TAIL_NOISE_TYPE,
    TAIL_LEVELS,
    TAIL_PHASE,
    TAIL_SIZE,
    TAIL_THRESHOLD_MODE,
    TAIL_HIGH,
    TAIL_LOW,
    TAIL_NOISE_SPACE,
    TAIL_COUNT
};

inline constexpr int BOX_LENGTH = 0;
inline constexpr int BOX_WIDTH = 1;
inline constexpr int BOX_HEIGHT = 2;
inline constexpr int BOX_FALLOFF = 3;
inline constexpr int BOX_TAIL = 4;
inline constexpr int BOX_INTENSITY = BOX_TAIL + TAIL_INTENSITY;
inline constexpr int BOX_SHELL = BOX_TAIL + TAIL_SHELL;
inline constexpr int BOX_BIAS = BOX_TAIL + TAIL_BIAS;
inline constexpr int BOX_NOISE_TYPE = BOX_TAIL + TAIL_NOISE_TYPE;
inline constexpr int BOX_LEVELS = BOX_TAIL + TAIL_LEVELS;
inline constexpr int BOX_PHASE = BOX_TAIL + TAIL_PHASE;
inline constexpr int BOX_SIZE = BOX_TAIL + TAIL_SIZE;
inline constexpr int BOX_THRESHOLD_MODE = BOX_TAIL + TAIL_THRESHOLD_MODE;
inline constexpr int BOX_HIGH = BOX_TAIL + TAIL_HIGH;
inline constexpr int BOX_LOW = BOX_TAIL + TAIL_LOW;
inline constexpr int BOX_NOISE_SPACE = BOX_TAIL + TAIL_NOISE_SPACE;
inline constexpr int BOX_NUM_PARAMS = BOX_TAIL + TAIL_COUNT;

inline constexpr int CYL_RADIUS = 0;
inline constexpr int CYL_HEIGHT = 1;
inline constexpr int CYL_FALLOFF = 2;
inline constexpr int CYL_TAIL = 3;
inline constexpr int CYL_INTENSITY = CYL_TAIL + TAIL_INTENSITY;
inline constexpr int CYL_SHELL = CYL_TAIL + TAIL_SHELL;
inline constexpr int CYL_BIAS = CYL_TAIL + TAIL_BIAS;
inline constexpr int CYL_NOISE_TYPE = CYL_TAIL + TAIL_NOISE_TYPE;
inline constexpr int CYL_LEVELS = CYL_TAIL + TAIL_LEVELS;
inline constexpr int CYL_PHASE = CYL_TAIL + TAIL_PHASE;
inline constexpr int CYL_SIZE = CYL_TAIL + TAIL_SIZE;
inline constexpr int CYL_THRESHOLD_MODE = CYL_TAIL + TAIL_THRESHOLD_MODE;
inline constexpr int CYL_HIGH = CYL_TAIL + TAIL_HIGH;
inline constexpr int CYL_LOW = CYL_TAIL + TAIL_LOW;
inline constexpr int CYL_NOISE_SPACE = CYL_TAIL + TAIL_NOISE_SPACE;
inline constexpr int CYL_NUM_PARAMS = CYL_TAIL + TAIL_COUNT;

inline constexpr int SPHERE_START_RADIUS = 0;
inline constexpr int SPHERE_END_RADIUS = 1;
inline constexpr int SPHERE_TAIL = 2;
inline constexpr int SPHERE_INTENSITY = SPHERE_TAIL + TAIL_INTENSITY;
inline constexpr int SPHERE_SHELL = SPHERE_TAIL + TAIL_SHELL;
inline constexpr int SPHERE_BIAS = SPHERE_TAIL + TAIL_BIAS;
inline constexpr int SPHERE_NOISE_TYPE = SPHERE_TAIL + TAIL_NOISE_TYPE;
inline constexpr int SPHERE_LEVELS = SPHERE_TAIL + TAIL_LEVELS;
inline constexpr int SPHERE_PHASE = SPHERE_TAIL + TAIL_PHASE;
inline constexpr int SPHERE_SIZE = SPHERE_TAIL + TAIL_SIZE;
inline constexpr int SPHERE_THRESHOLD_MODE = SPHERE_TAIL + TAIL_THRESHOLD_MODE;
inline constexpr int SPHERE_HIGH = SPHERE_TAIL + TAIL_HIGH;
inline constexpr int SPHERE_LOW = SPHERE_TAIL + TAIL_LOW;
inline constexpr int SPHERE_NOISE_SPACE = SPHERE_TAIL + TAIL_NOISE_SPACE;
inline constexpr int SPHERE_NUM_PARAMS = SPHERE_TAIL + TAIL_COUNT;

/// The most parameters a gizmo block has: the box's.
inline constexpr int MAX_GIZMO_PARAMS = BOX_NUM_PARAMS;

/// How the gizmo rollup edits a parameter. The spinners carry the host's spinner edit types.
enum GizmoControl {
    GIZMO_CHECK_BOX = 0,
    /// One radio button per value from uiMin to uiMax.
    GIZMO_RADIO = 1,
    /// A non-negative float without unit conversion.
    GIZMO_FLOAT_SPINNER = 4,
    /// A non-negative distance in scene units.
    GIZMO_WORLD_SPINNER = 5,
};

/// The dimension a gizmo reports for a parameter.
enum GizmoDim { GIZMO_DIM_DEFAULT, GIZMO_DIM_WORLD };

/// A bound of GizmoParamInfo's use range that does not limit.
inline constexpr float GIZMO_UNBOUNDED = std::numeric_limits<float>::infinity();

/// One row of a layout table; the parameter id is its index.
struct GizmoParamInfo {
    ParamType type;
    BOOL animatable;
    /// The value the new block gets (size parameters keep the block's initial 0).
    float defaultValue;
    float uiMin;
    float uiMax;
    GizmoControl control;
    /// String resource of the parameter's name.
    int nameId;
    GizmoDim dim;
    /// String resource of the name a scene gives an integer parameter, which reports the
    /// generic name; 0 for a float, which goes by its name.
    int keyId = 0;
    /// String resource of the one-line meaning.
    int meaningId = 0;
    /// String resource of the word for value 0 of radio buttons; the words of values up to
    /// uiMax follow it. 0 for other controls.
    int choicesId = 0;
    /// What sampling makes of a stored value: raised to useMin, lowered to useMax, then raised
    /// to the used value of parameter useAtLeast when that is not -1. SampleGizmo applies
    /// these bounds (a test holds the two together).
    float useMin = -GIZMO_UNBOUNDED;
    float useMax = GIZMO_UNBOUNDED;
    int useAtLeast = -1;
};

/// Number of parameters of the shape's block: box 15, cylinder 14, sphere 13.
int GizmoNumParams(GizmoKind kind);
/// Index of the shape's first tail parameter (its Intensity).
int GizmoTailStart(GizmoKind kind);
/// Row `index` of the shape's table, or null past the end.
const GizmoParamInfo* GetGizmoParamInfo(GizmoKind kind, int index);
/// The block layout made from the table: GizmoNumParams entries.
const ParamBlockDescID* GizmoBlockDesc(GizmoKind kind);
/// A new block of the shape's layout (version 0) with the defaults set at time 0 in index
/// order, as constants even while animate mode is on.
IParamBlock* CreateGizmoBlock(GizmoKind kind);
/// The name string id of parameter `index`; the shape's "Parameter" id past the end.
int GizmoParamNameId(GizmoKind kind, int index);
/// The dimension of parameter `index`; defaultDim past the end.
ParamDimension* GizmoParamDim(GizmoKind kind, int index);
