// The command-panel rollups of the gizmo classes: one parameter map per class, re-pointed to
// whichever gizmo of the class is edited, with the class's own procedure, and the About page.
#pragma once

#include "host/core/param_block.h"
#include "host/scene/interface.h"
#include "influence/gizmo_sample.h"

class IParamMap;

/// The command-panel state one gizmo class keeps for all its instances.
struct GizmoRollupState {
    /// The class's parameter rollup; null while there is none.
    IParamMap* paramMap = nullptr;
    /// The class's About rollup page; null while there is none.
    HWND aboutRollup = nullptr;
    /// The interface given to BeginEditParams; null outside editing.
    IObjParam* editInterface = nullptr;
};

/// A gizmo of class `kind` with block `pb` starts being edited: the class's map is pointed at
/// `pb`, or made with the About page when the class has none, and gets a new procedure.
void BeginGizmoRollup(GizmoRollupState& rollup, GizmoKind kind, IParamBlock* pb, IObjParam* ip);
/// The edited gizmo of the class is done with. With END_EDIT_REMOVEUI the pages go; without,
/// they stay for the next gizmo of the class, but the map lets go of this gizmo's block.
void EndGizmoRollup(GizmoRollupState& rollup, IObjParam* ip, ULONG flags);
/// Destroys the class's map and About page, those that exist.
void RemoveGizmoRollup(GizmoRollupState& rollup, IObjParam* ip);
/// The class's map shows its block's current values again.
void InvalidateGizmoRollup(const GizmoRollupState& rollup);
