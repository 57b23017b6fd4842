// Pick modes: how a panel asks the host to let the user click a scene node in a viewport, and
// which nodes it accepts.
#pragma once

#include "host/base/max_types.h"
#include "host/base/window_handles.h"
#include "host/viewport/ipoint2.h"

class INode;
class IObjParam;
class ViewExp;

/// Decides which nodes a pick may find.
class PickNodeCallback {
public:
    virtual ~PickNodeCallback() = default;
    /// TRUE when `node` may be picked.
    virtual BOOL Filter(INode* node) = 0;
};

/// A command mode in which clicks in a viewport pick things. The host calls EnterMode when the
/// mode starts and ExitMode when it ends, whatever ends it.
class PickModeCallback {
public:
    virtual ~PickModeCallback() = default;
    /// TRUE when something pickable lies under the mouse point `m` of the viewport.
    virtual BOOL HitTest(IObjParam* ip, HWND hWnd, ViewExp* vpt, IPoint2 m, int flags) = 0;
    /// The user clicked where HitTest found something (the viewport's closest hit holds it);
    /// TRUE ends the mode.
    virtual BOOL Pick(IObjParam* ip, ViewExp* vpt) = 0;
    /// The user right-clicked; TRUE ends the mode.
    virtual BOOL RightClick(IObjParam*, ViewExp*) { return TRUE; }
    virtual void EnterMode(IObjParam*) {}
    virtual void ExitMode(IObjParam*) {}
    /// The filter the host's node picking applies in this mode; null accepts every node.
    virtual PickNodeCallback* GetFilter() { return nullptr; }
    virtual BOOL AllowMultiSelect() { return FALSE; }
};
