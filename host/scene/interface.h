// The host's core interface: the scene's nodes, the current time and animate mode, command
// and pick modes, node picking, angle snap, command-panel rollup pages and the viewports.
#pragma once

#include "host/base/max_types.h"
#include "host/base/window_handles.h"
#include "host/core/cstr.h"
#include "host/library/plugin_api.h"
#include "host/scene/rollup_host.h"
#include "host/viewport/ipoint2.h"

#include <memory>
#include <vector>

class Animatable;
class INode;
class Object;
class PickModeCallback;
class PickNodeCallback;
class ViewExp;

/// Standard command modes.
inline constexpr int CID_OBJMOVE = 1;
inline constexpr int CID_OBJROTATE = 2;
inline constexpr int CID_OBJSCALE = 3;
inline constexpr int CID_OBJSELECT = 6;

/// BeginEditParams flag: the object is being created.
inline constexpr ULONG BEGIN_EDIT_CREATE = 0x1;
/// EndEditParams flag: the panel is leaving the object's class, so its rollups go.
inline constexpr ULONG END_EDIT_REMOVEUI = 0x1;

/// Told of every change of the scene's current time.
class TimeChangeCallback {
public:
    virtual ~TimeChangeCallback() = default;
    virtual void TimeChanged(TimeValue t) = 0;
};

class Interface {
public:
    Interface();
    /// Deletes the scene's nodes (and what only they kept alive).
    virtual ~Interface();
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;

    // The scene. Nodes are referenced by the scene, so a node lives until it is deleted from
    // the scene, however many materials pick it and let it go.

    /// A new node holding `obj`, named from the object's InitNodeName stem with the lowest
    /// free three-digit number ("VelSphere001"). Undoable.
    INode* CreateObjectNode(Object* obj);
    /// Adds a node made elsewhere (the scene-file reader's) to the scene, keeping its name
    /// unless another node has it. FALSE for null or a node already in the scene.
    BOOL AttachNode(INode* node);
    /// Deletes `node` the host's way: the command panel stops editing its object (as it does
    /// whenever a node leaves the scene, by undo too), every maker that refers to it gets
    /// REFMSG_TARGET_DELETED and loses its references, then the node is freed (undoable while
    /// the hold holds). Nodes not in this scene are left alone.
    void DeleteNode(INode* node);
    /// Number of nodes in the scene.
    int NumSceneNodes() const;
    /// Node `i` in the order the nodes came into the scene; null past the end.
    INode* GetSceneNode(int i) const;
    BOOL IsSceneNode(const INode* node) const;
    /// The scene node named `name`, or null.
    INode* GetINodeByName(const TCHAR* name) const;
    /// Makes `name` unique in the scene by adding the lowest free three-digit number; a name
    /// no node has yet is left as it is.
    void MakeNameUnique(TSTR& name) const;
    /// Selects `node`, first deselecting every other node when `clearSel` is set. The command
    /// panel then edits the object of the one selected node, or nothing when several or none
    /// are selected (see EditObjectParams).
    void SelectNode(INode* node, int clearSel = TRUE);
    void ClearNodeSelection();

    // Time and animation.

    TimeValue GetTime() const;
    /// Sets the current time and tells every registered TimeChangeCallback, when it changed.
    void SetTime(TimeValue t);
    /// `tc` is told of time changes until it is unregistered; registering twice counts once.
    void RegisterTimeChangeCallback(TimeChangeCallback* tc);
    void UnRegisterTimeChangeCallback(TimeChangeCallback* tc);
    /// The animate button: while on, edits of animatable values make keys.
    BOOL IsAnimateMode() const;
    void SetAnimateMode(BOOL onOff);

    // Command modes.

    /// Ends any pick mode (its ExitMode runs) and enters the standard mode `cid`.
    void SetStdCommandMode(int cid);
    /// The standard mode in force, or 0 while a pick mode is active.
    int GetStdCommandMode() const;
    /// Ends the current pick mode first (ExitMode), then makes `pcb` the mode (EnterMode).
    void SetPickMode(PickModeCallback* pcb);
    /// Ends the current pick mode, if any, back to the standard mode that was in force.
    void ClearPickMode();
    PickModeCallback* GetCurPickMode() const;
    /// A left click at `m` in the active viewport, as the host handles it: in a pick mode,
    /// the mode's HitTest, then Pick when it hit, ending the mode when Pick answers TRUE.
    /// TRUE when something was picked.
    BOOL ClickInViewport(IPoint2 m, int flags = 0);
    /// A left click on `node` where the active viewport draws it (see FindNodeClickPoint).
    /// FALSE when there is no pick mode or no such point; otherwise as ClickInViewport.
    BOOL ClickNodeInViewport(INode* node);
    /// A right click in the active viewport: in a pick mode, the mode's RightClick, ending the
    /// mode when it answers TRUE.
    void RightClickInViewport();
    /// The nodes the pick-by-name list offers in the current pick mode: the scene's nodes its
    /// filter accepts, in scene order; none without a pick mode.
    std::vector<INode*> GetPickByNameNodes();
    /// Chooses `node` from the pick-by-name list: the mode's Pick with the viewport's closest
    /// hit set to it, ending the mode when Pick answers TRUE. FALSE when the list does not
    /// offer the node or Pick refuses it.
    BOOL PickByName(INode* node);

    /// The closest scene node (not hidden, accepted by `filter` when given) whose object's
    /// HitTest meets a point region at `pt` in the viewport of window `hWnd` (the active
    /// viewport for a window that is not a viewport). The viewport's closest hit is set to
    /// it; null, with the closest hit cleared, when nothing is hit.
    INode* PickNode(HWND hWnd, IPoint2 pt, PickNodeCallback* filter = nullptr);
    /// A point of the active viewport where a click finds `node`, as a person aims at it: on
    /// what the node draws (the middle of a segment first, then other places along it), in
    /// view, where PickNode (with `filter`) finds no other node nearer. FALSE when there is
    /// none; `inView`, when given, then tells whether the node draws anything in view at all
    /// (a hidden node draws nothing).
    BOOL FindNodeClickPoint(INode* node, IPoint2& pt, PickNodeCallback* filter = nullptr,
                            BOOL* inView = nullptr);

    // Snaps.

    /// `angle` (radians) rounded to the nearest multiple of the snap angle while angle snap
    /// is on or `forceSnap` is set; unchanged otherwise. `fastSnap` does not change the result.
    float SnapAngle(float angle, BOOL fastSnap = TRUE, BOOL forceSnap = FALSE) const;
    /// The angle-snap step in radians; 5 degrees to begin with.
    float GetSnapAngle() const;
    /// Sets the step; steps that are not positive and finite are ignored.
    void SetSnapAngle(float radians);
    /// TRUE while angle snap is on (it starts on).
    BOOL ASnapStatus() const;
    void SetASnap(BOOL onOff);

    // The command panel: the object whose parameters it shows, and its rollup pages.

    /// Shows `obj`'s parameters, as the host does when an object is being created (`flags`
    /// BEGIN_EDIT_CREATE) or is selected alone: the object shown before gets EndEditParams
    /// (END_EDIT_REMOVEUI when `obj` is null or of another class), then `obj` gets
    /// BeginEditParams with the one before. The object already shown again changes nothing.
    void EditObjectParams(Animatable* obj, ULONG flags = 0);
    /// Ends the editing of whatever the command panel shows (END_EDIT_REMOVEUI).
    void EndObjectParams() { EditObjectParams(nullptr); }
    /// The object the command panel shows; null when none.
    Animatable* GetEditedObject() const;

    /// A page of the command panel (see RollupHost); null when no window layer is present or
    /// the dialog cannot be made.
    HWND AddRollupPage(HINSTANCE hInst, int dlgTemplate, DLGPROC dlgProc, const TCHAR* title,
                       LPARAM param = 0, DWORD flags = 0, int category = ROLLUP_CAT_STANDARD);
    void DeleteRollupPage(HWND hRollup);
    int NumRollupPages() const;
    /// Page `i` in panel order; null past the end.
    const RollupPage* GetRollupPage(int i) const;
    /// The command panel's pages; null when no window layer is present.
    RollupHost* GetCommandPanel();

    // Viewports.

    /// The viewport clicks and picks go to: the one set, else the interface's own top view
    /// (orthographic, 640 by 480, one pixel per world unit, centred on the origin).
    ViewExp* GetActiveViewport();
    /// Ends the use of a viewport got from GetActiveViewport.
    void ReleaseViewport(ViewExp*) {}
    /// Makes `vpt` (owned by the caller, who keeps it alive while active) the active viewport;
    /// null goes back to the interface's own.
    void SetActiveViewport(ViewExp* vpt);
    /// Draws every visible scene node at `t` into the active viewport, after clearing what
    /// the viewport's window recorded before.
    void RedrawViews(TimeValue t);

private:
    /// The command panel edits the object of the one selected node, or nothing.
    void EditSelection();
    /// Ends the editing of `node`'s object when the command panel shows it.
    void StopEditingObjectOf(INode* node);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The interface the host passes to BeginEditParams: the same object as the core interface.
class IObjParam : public Interface {};

/// The core interface of this process.
IObjParam* GetCOREInterface();
/// Replaces the core interface with a fresh one (an empty scene at time 0, no pick mode,
/// default snaps, no rollup pages, nothing edited), deleting the old scene's nodes.
void ResetCOREInterfaceForTests();
