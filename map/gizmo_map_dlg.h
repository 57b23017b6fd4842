// The blend map's panel in the material editor: the base and gizmo colours (undoable), the two
// sub-maps with their buttons and Swap, and the gizmo list with Pick and Remove, followed by the
// output stage's own page and the About page. While the user picks gizmos the panel is the
// host's pick mode.
#pragma once

#include "host/scene/pick_mode_callback.h"
#include "host/shading/imtl_params.h"
#include "host/shading/param_dlg.h"
#include "host/ui/control_drag_undo.h"
#include "host/ui/custom_controls.h"
#include "host/ui/tex_dad_mgr.h"

#include <vector>

class GizmoBlendMap;
class Interface;

class GizmoMapDlg : public ParamDlg, public PickModeCallback, public PickNodeCallback {
public:
    /// Adds the panel's pages to the editor `imp`: the main page, the output stage's page and
    /// the rolled-up About page. Only the map's CreateParamDlg makes a panel.
    GizmoMapDlg(HWND hwMtlEdit, IMtlParams* imp, GizmoBlendMap* m);
    GizmoMapDlg(const GizmoMapDlg&) = delete;
    GizmoMapDlg& operator=(const GizmoMapDlg&) = delete;

    // ParamDlg
    Class_ID ClassID() override;
    /// Switches to another blend map; anything else (or null) is a programming error, reported
    /// through the host's assertion and refused, keeping the map shown.
    void SetThing(ReferenceTarget* m) override;
    ReferenceTarget* GetThing() override;
    /// Shows time `t`; ends an active pick mode unless `t` is the time shown already.
    void SetTime(TimeValue t) override;
    /// Rereads the map at the panel's time, and the output stage's page too.
    void ReloadDialog() override;
    /// Ends picking and a colour drag under way and lets go of the controls; the editor then
    /// removes the pages.
    void DeleteThis() override;
    void ActivateDlg(BOOL onOff) override;
    int FindSubTexFromHWND(HWND hwnd) override;

    // PickModeCallback: a click on a gizmo node not yet in the list adds it and ends the mode.
    BOOL HitTest(IObjParam* ip, HWND hWnd, ViewExp* vpt, IPoint2 m, int flags) override;
    BOOL Pick(IObjParam* ip, ViewExp* vpt) override;
    BOOL RightClick(IObjParam*, ViewExp*) override { return TRUE; }
    void EnterMode(IObjParam* ip) override;
    void ExitMode(IObjParam* ip) override;
    PickNodeCallback* GetFilter() override { return this; }
    BOOL AllowMultiSelect() override { return FALSE; }

    // PickNodeCallback: gizmo nodes at the editor's time that the map does not hold yet.
    BOOL Filter(INode* node) override;

    // What the map calls.

    /// The controls show the map as it is now.
    void RefreshPanel(BOOL redraw = TRUE);
    /// The map changed: the panel reloads once, at its next paint.
    void Invalidate();
    /// The sub-map buttons' texts and the gizmo list follow the map.
    void UpdateMapNamesAndGizmos();
    /// TRUE while the panel handles one of its own messages; the map does not reload it then.
    BOOL IsActive() const { return isActive ? TRUE : FALSE; }
    /// The map is going: the panel shows nothing from now on.
    void MapDeleted() { map = nullptr; }

private:
    ~GizmoMapDlg();

    static INT_PTR MainDlgProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR PanelProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void InitMainRollup(HWND hWnd);
    /// Adds the About page, rolled up, after the pages there are.
    void AddAboutRollup();
    void OnCommand(int id);
    void OnColorChange(int id, BOOL final, IColorSwatch* swatch);
    void OnColorButtonUp(BOOL keep);
    void SwapSides();
    void RemoveSelectedGizmo();
    void StartOrEndPicking();
    /// Ends the panel's pick mode when it is on; ExitMode then clears `picking`.
    void EndPickMode();
    /// The map's colours in the swatches, without notifying.
    void ShowColors();
    /// Updates the map at the panel's time, as if nothing were valid.
    void UpdateMap();

    GizmoBlendMap* map;
    HWND mtlEditWnd;
    IMtlParams* mtlParams;
    Interface* coreInterface = nullptr;
    HWND mainRollup = nullptr;
    HWND aboutRollup = nullptr;
    IColorSwatch* swatch[2] = {nullptr, nullptr};
    ICustButton* mapButton[2] = {nullptr, nullptr};
    ICustButton* pickButton = nullptr;
    ICustButton* removeButton = nullptr;
    TexDADMgr dadMgr;
    TimeValue curTime = 0;
    ParamDlg* texoutDlg = nullptr;
    bool valid = false;
    bool isActive = false;
    bool creating = false;
    bool picking = false;
    /// One undo step for each drag in a colour picker; the side it edits is fixed at the press.
    ControlDragUndo colorDrag;
    /// The gizmo slot each line of the list stands for, as last filled.
    std::vector<int> lineSlots;
};
