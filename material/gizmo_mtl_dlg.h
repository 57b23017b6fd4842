// The blend material's panel in the material editor: five slot rows paged by a scroll bar (the
// slot's number, name, sub-material button, diffuse swatch, on/off box, and its gizmos with
// Pick and Remove), the slot count with its Set Number dialog, the gizmo pick mode, and the
// About page.
#pragma once

#include "host/scene/pick_mode_callback.h"
#include "host/shading/imtl_params.h"
#include "host/shading/param_dlg.h"
#include "host/ui/control_drag_undo.h"
#include "host/ui/custom_controls.h"
#include "host/ui/mtl_dad_mgr.h"
#include "resources/material_dialog_ids.h"

class GizmoBlendMtl;
class IObjParam;

// The material calls ReloadDialog when one of its references changed (while IsActive is
// false), UpdateRows when a sub-material was replaced and SlotsChanged when its slot count or
// its entry tables changed; the panel clears the material's back-pointer when it goes and the
// material the panel's when it goes first.
class GizmoMtlDlg final : public ParamDlg, public PickModeCallback, public PickNodeCallback {
public:
    /// Adds the main and About pages to the material editor `imp` for `m`; the material's
    /// CreateParamDlg then refreshes it.
    GizmoMtlDlg(HWND hwMtlEdit, IMtlParams* imp, GizmoBlendMtl* m);
    GizmoMtlDlg(const GizmoMtlDlg&) = delete;
    GizmoMtlDlg& operator=(const GizmoMtlDlg&) = delete;

    // ParamDlg
    Class_ID ClassID() override;
    /// Switches the panel to `m`. Anything but a blend material, null included, is a
    /// programming error reported through the host's assertion hook, and refused.
    void SetThing(ReferenceTarget* m) override;
    ReferenceTarget* GetThing() override;
    void SetTime(TimeValue t) override;
    void ReloadDialog() override;
    void DeleteThis() override;
    void ActivateDlg(BOOL) override {}
    /// The slot whose sub-material button is `hwnd`; -1 for any other window, or a row that
    /// shows no slot.
    int FindSubMtlFromHWND(HWND hwnd) override;

    // PickModeCallback: one gizmo for the slot of the row whose Pick button is pressed.
    BOOL HitTest(IObjParam* ip, HWND hWnd, ViewExp* vpt, IPoint2 m, int flags) override;
    /// Adds the closest hit to the row's slot as one undo step. FALSE, leaving the mode on,
    /// for no hit, a node the filter refuses, a slot that is gone or a reference refused.
    BOOL Pick(IObjParam* ip, ViewExp* vpt) override;
    void EnterMode(IObjParam* ip) override;
    void ExitMode(IObjParam* ip) override;
    PickNodeCallback* GetFilter() override { return this; }
    // PickNodeCallback: a gizmo node that the row's slot does not hold yet.
    BOOL Filter(INode* node) override;

    /// TRUE while the panel handles a message of its own; nested handling counts.
    BOOL IsActive() const { return activeDepth > 0 ? TRUE : FALSE; }
    /// The rows show the material's slots from its first row on.
    void UpdateRows();
    /// The swatches show their slots' diffuse colours again; nothing else changes.
    void UpdateSwatches();
    /// The slot count or the gizmo entries changed, from the panel or not: the first row is
    /// brought back into range, a pick mode whose slot has gone ends, and the rows are shown
    /// anew.
    void SlotsChanged();
    /// Rereads the material at the panel's time and shows it; ends the pick mode.
    void RefreshPanel();
    /// 0 <= firstRow <= max(0, slots - rows).
    void ClampFirstRow();
    /// The material `m` is going: the panel forgets it, if it is the one shown.
    void MtlGone(GizmoBlendMtl* m);
    /// The Set Number dialog; a count it gives is set as one undo step.
    void SetNumberOfSlots();

private:
    ~GizmoMtlDlg();
    static INT_PTR MainDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
    void InitMainRollup(HWND hDlg);
    void Command(int id, WORD code);
    void RowCommand(int row, int id, WORD code);
    void Scroll(WORD code, short pos);
    void ColorChange(int id, IColorSwatch* swatch, BOOL final);
    void PickButton(int row);
    /// Ends the pick mode of this panel, if one is on.
    void EndPickMode();
    /// The slot row `row` shows, or -1 when it shows none.
    int SlotOfRow(int row) const;
    int NumSlots() const;
    void ShowSwatch(int row);
    void ShowRow(int row, int slot);
    void ShowGizmoList(int row, int slot);

    GizmoBlendMtl* mtl;
    HWND mtlEditWnd;
    IMtlParams* mtlParams;
    IObjParam* coreInterface = nullptr;
    HWND mainRollup = nullptr;
    HWND aboutRollup = nullptr;
    HWND scrollBar = nullptr;
    ICustEdit* nameEdit[MTL_PANEL_ROWS] = {};
    ICustButton* subButton[MTL_PANEL_ROWS] = {};
    ICustButton* rowPickButton[MTL_PANEL_ROWS] = {};
    ICustButton* rowRemoveButton[MTL_PANEL_ROWS] = {};
    int pickRow = -1;
    ICustButton* pickButton = nullptr;
    MtlDADMgr dadMgr;
    TimeValue curTime = 0;
    int activeDepth = 0;
    /// DeleteThis came while a message was being handled: the panel goes when it is done.
    bool deletePending = false;
    ControlDragUndo colorDrag;
};
