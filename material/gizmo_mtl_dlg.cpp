#include "material/gizmo_mtl_dlg.h"

#include "api/class_ids.h"
#include "gizmos/gizmo_about.h"
#include "host/core/assert1.h"
#include "host/core/hold.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/scene/view_exp.h"
#include "host/ui/dialog.h"
#include "host/ui/material_editor.h"
#include "material/gizmo_blend_mtl.h"
#include "material/set_number_dialog.h"
#include "resources/about_dialog_ids.h"
#include "resources/get_string.h"
#include "resources/module_instance.h"
#include "resources/resource_ids.h"

#include <string>

namespace {

/// The eight controls of row 0; row r's are these plus r.
constexpr int ROW_CONTROLS[] = {IDC_SUB_MTL,      IDC_SLOT_COLOR, IDC_SLOT_LABEL, IDC_SLOT_GIZMOS,
                                IDC_REMOVE_GIZMO, IDC_PICK_GIZMO, IDC_SLOT_NAME,  IDC_SLOT_ENABLED};

/// The row of control `id` when it is one of the row controls numbered from `first`; -1
/// otherwise.
int RowOf(int id, int first) {
    return id >= first && id < first + MTL_PANEL_ROWS ? id - first : -1;
}

std::string Printed(const char* format, int n) {
    TSTR text;
    text.printf(format, n);
    return text.str();
}

} // namespace

GizmoMtlDlg::GizmoMtlDlg(HWND hwMtlEdit, IMtlParams* imp, GizmoBlendMtl* m)
    : mtl(m), mtlEditWnd(hwMtlEdit), mtlParams(imp), dadMgr(this),
      colorDrag(GetString(IDS_PARAM_CHANGE)) {
    // The main page's WM_INITDIALOG arrives inside this call and sets mainRollup.
    imp->AddRollupPage(moduleInstance, IDD_BLEND_MTL, MainDlgProc, GetString(IDS_BASIC_PARAMETERS),
                       reinterpret_cast<LPARAM>(this), 0, ROLLUP_CAT_STANDARD);
    aboutRollup =
        imp->AddRollupPage(moduleInstance, IDD_PANEL_ABOUT, GizmoAboutDlgProc, GetString(IDS_ABOUT),
                           reinterpret_cast<LPARAM>(this), APPENDROLL_CLOSED, ROLLUP_CAT_STANDARD);
    curTime = imp->GetTime();
    ClampFirstRow();
}

GizmoMtlDlg::~GizmoMtlDlg() {
    for (int r = 0; r < MTL_PANEL_ROWS; ++r) {
        ReleaseICustButton(rowPickButton[r]);
        ReleaseICustButton(rowRemoveButton[r]);
        ReleaseICustButton(subButton[r]);
        ReleaseICustEdit(nameEdit[r]);
    }
}

// ---------------------------------------------------------------------------------------------
// What the host asks

Class_ID GizmoMtlDlg::ClassID() {
    return GIZMO_BLEND_MTL_CLASS_ID;
}

void GizmoMtlDlg::SetThing(ReferenceTarget* m) {
    auto* blend = dynamic_cast<GizmoBlendMtl*>(m);
    if (!blend || blend->ClassID() != GIZMO_BLEND_MTL_CLASS_ID ||
        blend->SuperClassID() != MATERIAL_CLASS_ID) {
        AssertionFailed(__LINE__, "Mat");
        return;
    }
    // A drag in the picker belongs to the material it started on.
    colorDrag.Close();
    if (mtl && mtl->paramDlg == this) mtl->paramDlg = nullptr;
    mtl = blend;
    mtl->paramDlg = this;
    RefreshPanel();
}

ReferenceTarget* GizmoMtlDlg::GetThing() {
    return mtl;
}

void GizmoMtlDlg::SetTime(TimeValue t) {
    if (t == curTime) return;
    colorDrag.Close();
    curTime = t;
    if (mtl) {
        Interval valid = FOREVER;
        mtl->Update(t, valid);
    }
    RefreshPanel();
    InvalidateRect(mainRollup, nullptr, FALSE);
}

void GizmoMtlDlg::ReloadDialog() {
    if (!mtl) return;
    Interval valid = NEVER;
    mtl->Update(curTime, valid);
    RefreshPanel();
}

void GizmoMtlDlg::DeleteThis() {
    if (mtl && mtl->paramDlg == this) mtl->paramDlg = nullptr;
    mtl = nullptr;
    colorDrag.Close();
    // Late messages find no panel.
    for (HWND page : {mainRollup, aboutRollup})
        if (page) SetWindowLong(page, GWL_USERDATA, 0);
    mainRollup = aboutRollup = nullptr;
    EndPickMode();
    // A panel deleted from inside its own message handling (a modal loop pumps) goes once
    // that handling is over.
    if (activeDepth > 0)
        deletePending = true;
    else
        delete this;
}

int GizmoMtlDlg::FindSubMtlFromHWND(HWND hwnd) {
    for (int r = 0; r < MTL_PANEL_ROWS; ++r)
        if (hwnd && subButton[r] && subButton[r]->GetHwnd() == hwnd) return SlotOfRow(r);
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Rows

int GizmoMtlDlg::NumSlots() const {
    return mtl ? mtl->NumSubMtls() : 0;
}

int GizmoMtlDlg::SlotOfRow(int row) const {
    if (!mtl || row < 0 || row >= MTL_PANEL_ROWS) return -1;
    int slot = mtl->firstRow + row;
    return slot < NumSlots() ? slot : -1;
}

void GizmoMtlDlg::ClampFirstRow() {
    if (!mtl) return;
    if (mtl->firstRow > NumSlots() - MTL_PANEL_ROWS) mtl->firstRow = NumSlots() - MTL_PANEL_ROWS;
    if (mtl->firstRow < 0) mtl->firstRow = 0;
}

void GizmoMtlDlg::RefreshPanel() {
    if (!mtl) return;
    EndPickMode();
    Interval valid = NEVER;
    mtl->Update(curTime, valid);
    UpdateRows();
}

void GizmoMtlDlg::SlotsChanged() {
    if (!mtl) return;
    const int shownFirst = mtl->firstRow;
    ClampFirstRow();
    // A pick mode belongs to the slot its row showed: it ends when that slot went or the row
    // now shows another.
    if (pickRow != -1 && (mtl->firstRow != shownFirst || SlotOfRow(pickRow) < 0)) EndPickMode();
    UpdateRows();
}

void GizmoMtlDlg::UpdateRows() {
    if (!mtl || !mainRollup) return;
    for (int r = 0; r < MTL_PANEL_ROWS; ++r) {
        int slot = SlotOfRow(r);
        if (slot >= 0) {
            ShowRow(r, slot);
        } else {
            for (int id : ROW_CONTROLS) ShowWindow(GetDlgItem(mainRollup, id + r), SW_HIDE);
        }
    }
    const int n = NumSlots();
    SetDlgItemText(mainRollup, IDC_NUM_SLOTS, Printed("%d", n).c_str());
    SetScrollRange(scrollBar, SB_CTL, 0, n - MTL_PANEL_ROWS, FALSE);
    SetScrollPos(scrollBar, SB_CTL, mtl->firstRow, TRUE);
    EnableWindow(scrollBar, n > MTL_PANEL_ROWS ? TRUE : FALSE);
}

void GizmoMtlDlg::ShowRow(int row, int slot) {
    for (int id : ROW_CONTROLS) ShowWindow(GetDlgItem(mainRollup, id + row), SW_SHOW);
    Mtl* sub = mtl->GetSubMtl(slot);
    TSTR name = sub ? sub->GetFullName() : TSTR(GetString(IDS_NONE));
    ShowSwatch(row);
    subButton[row]->SetText(name.data());
    const TCHAR* slotName = mtl->GetSlotName(slot);
    nameEdit[row]->SetText(slotName ? slotName : "");
    SetDlgItemText(mainRollup, IDC_SLOT_LABEL + row, Printed("%d:", slot + 1).c_str());
    SetCheckBox(mainRollup, IDC_SLOT_ENABLED + row, mtl->SlotEnabled(slot));
    ShowGizmoList(row, slot);
}

void GizmoMtlDlg::ShowGizmoList(int row, int slot) {
    HWND list = GetDlgItem(mainRollup, IDC_SLOT_GIZMOS + row);
    SendMessage(list, CB_RESETCONTENT, 0, 0);
    int lines = 0;
    for (int j = 0; j < mtl->NumGizmoEntries(); ++j) {
        // An entry that lost its node (a damaged file) shows nothing, and Remove counts the
        // entries the same way.
        INode* node = mtl->GetGizmoNode(j);
        if (mtl->GetGizmoSlot(j) != slot || !node) continue;
        SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(node->GetName()));
        ++lines;
    }
    SendMessage(list, CB_SETCURSEL, 0, 0);
    rowRemoveButton[row]->Enable(lines > 0 ? TRUE : FALSE);
}

void GizmoMtlDlg::ShowSwatch(int row) {
    HWND swatch = GetDlgItem(mainRollup, IDC_SLOT_COLOR + row);
    // While its picker is open a swatch shows the slot the drag edits, whatever the row shows
    // meanwhile: the picker's final colour is read back from it.
    const int shown = SlotOfRow(row);
    const int slot = colorDrag.Target(IDC_SLOT_COLOR + row, shown).value_or(shown);
    Mtl* sub = slot >= 0 ? mtl->GetSubMtl(slot) : nullptr;
    // A slot without a sub-material has no colour to show or edit: its swatch is empty, not
    // the colour of the slot the row showed before.
    COLORREF color = sub ? sub->GetDiffuse(0, FALSE).PackedRGB()
                         : GetColorManager()->GetColor(COLOR_BACKGROUND_ID);
    TSTR title = sub ? sub->GetFullName() : TSTR(GetString(IDS_NONE));
    IColorSwatch* sw = GetIColorSwatch(swatch, color, title.data());
    if (sw) sw->SetColor(color, FALSE);
    ReleaseIColorSwatch(sw);
    EnableWindow(swatch, sub ? TRUE : FALSE);
}

void GizmoMtlDlg::UpdateSwatches() {
    if (!mtl || !mainRollup) return;
    for (int r = 0; r < MTL_PANEL_ROWS; ++r)
        if (SlotOfRow(r) >= 0) ShowSwatch(r);
}

// ---------------------------------------------------------------------------------------------
// Messages

INT_PTR GizmoMtlDlg::MainDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        auto* dlg = reinterpret_cast<GizmoMtlDlg*>(lParam);
        dlg->mainRollup = hDlg;
        SetWindowLong(hDlg, GWL_USERDATA, lParam);
    }
    auto* dlg = reinterpret_cast<GizmoMtlDlg*>(GetWindowLong(hDlg, GWL_USERDATA));
    if (!dlg) return FALSE;
    ++dlg->activeDepth;
    INT_PTR answer = dlg->Handle(hDlg, msg, wParam, lParam);
    if (--dlg->activeDepth == 0 && dlg->deletePending) delete dlg;
    return answer;
}

INT_PTR GizmoMtlDlg::Handle(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    switch (msg) {
    case WM_INITDIALOG:
        InitMainRollup(hDlg);
        return TRUE;
    case WM_COMMAND:
        Command(id, HIWORD(wParam));
        break;
    case WM_VSCROLL:
        Scroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        break;
    case CC_COLOR_CHANGE:
        ColorChange(id, reinterpret_cast<IColorSwatch*>(lParam), HIWORD(wParam) != 0);
        break;
    case CC_COLOR_BUTTONDOWN:
        if (RowOf(id, IDC_SLOT_COLOR) >= 0 && mtl)
            colorDrag.ButtonDown(id, mtl->firstRow + RowOf(id, IDC_SLOT_COLOR));
        break;
    case CC_COLOR_BUTTONUP:
        colorDrag.ButtonUp(HIWORD(wParam));
        if (mtl) {
            // A cancel rolled the sub-material back behind its cached colour.
            Interval valid = NEVER;
            mtl->Update(curTime, valid);
        }
        UpdateSwatches();
        break;
    case WM_CUSTEDIT_ENTER:
        mtlParams->MtlChanged();
        break;
    default:
        break;
    }
    return FALSE;
}

void GizmoMtlDlg::InitMainRollup(HWND hDlg) {
    coreInterface = GetCOREInterface();
    scrollBar = GetDlgItem(hDlg, IDC_SLOT_SCROLL);
    const int n = NumSlots();
    const int first = mtl ? mtl->firstRow : 0;
    SetScrollRange(scrollBar, SB_CTL, 0, n - MTL_PANEL_ROWS, FALSE);
    SetScrollPos(scrollBar, SB_CTL, first, TRUE);
    EnableWindow(scrollBar, n > MTL_PANEL_ROWS ? TRUE : FALSE);
    const COLORREF pressed = GetColorManager()->GetColor(COLOR_PRESSED_BUTTON_ID);
    for (int r = 0; r < MTL_PANEL_ROWS; ++r) {
        rowPickButton[r] = GetICustButton(GetDlgItem(hDlg, IDC_PICK_GIZMO + r));
        rowPickButton[r]->SetType(CBT_CHECK);
        rowPickButton[r]->SetHighlightColor(pressed);
        rowRemoveButton[r] = GetICustButton(GetDlgItem(hDlg, IDC_REMOVE_GIZMO + r));
        rowRemoveButton[r]->SetType(CBT_PUSH);
        rowRemoveButton[r]->Disable();
        subButton[r] = GetICustButton(GetDlgItem(hDlg, IDC_SUB_MTL + r));
        subButton[r]->SetType(CBT_PUSH);
        subButton[r]->SetDADMgr(&dadMgr);
        nameEdit[r] = GetICustEdit(GetDlgItem(hDlg, IDC_SLOT_NAME + r));
        nameEdit[r]->SetLeading(1);
        if (first + r < n) SetCheckBox(hDlg, IDC_SLOT_ENABLED + r, mtl->SlotEnabled(first + r));
    }
}

void GizmoMtlDlg::Command(int id, WORD code) {
    if (id == IDC_SET_NUMBER) {
        EndPickMode();
        SetNumberOfSlots();
        return;
    }
    for (int first :
         {IDC_SUB_MTL, IDC_SLOT_ENABLED, IDC_SLOT_NAME, IDC_REMOVE_GIZMO, IDC_PICK_GIZMO})
        if (int row = RowOf(id, first); row >= 0) {
            RowCommand(row, first, code);
            return;
        }
}

void GizmoMtlDlg::RowCommand(int row, int first, WORD code) {
    if (first == IDC_PICK_GIZMO) {
        PickButton(row);
        return;
    }
    EndPickMode();
    // A row that shows no slot (a message left from before the slots changed) does nothing,
    // rather than reach past the slot tables.
    const int slot = SlotOfRow(row);
    if (slot < 0) return;
    switch (first) {
    case IDC_SUB_MTL:
        PostMessage(mtlEditWnd, WM_SUB_MTL_BUTTON, static_cast<WPARAM>(slot),
                    reinterpret_cast<LPARAM>(static_cast<Mtl*>(mtl)));
        break;
    case IDC_SLOT_ENABLED:
        mtl->SetSlotEnabledQuietly(slot, GetCheckBox(mainRollup, IDC_SLOT_ENABLED + row));
        mtl->NotifyChanged(TRUE);
        mtlParams->MtlChanged();
        break;
    case IDC_SLOT_NAME: {
        if (code != EN_CHANGE) return;
        // Read whole, however long.
        std::string name = nameEdit[row]->GetText();
        mtl->SetSlotNameQuietly(slot, name.empty() ? nullptr : name.c_str());
        mtl->NotifyChanged(FALSE);
        break;
    }
    case IDC_REMOVE_GIZMO: {
        LRESULT line =
            SendMessage(GetDlgItem(mainRollup, IDC_SLOT_GIZMOS + row), CB_GETCURSEL, 0, 0);
        theHold.Begin();
        if (line != CB_ERR) mtl->RemoveGizmo(static_cast<int>(line), slot);
        mtl->NotifyChanged(TRUE);
        theHold.Accept(GetString(IDS_PARAM_CHANGE));
        UpdateRows();
        mtlParams->MtlChanged();
        break;
    }
    default:
        break;
    }
}

void GizmoMtlDlg::Scroll(WORD code, short pos) {
    if (!mtl) return;
    int first = mtl->firstRow;
    switch (code) {
    case SB_LINEUP:
        first -= 1;
        break;
    case SB_LINEDOWN:
        first += 1;
        break;
    case SB_PAGEUP:
        first -= MTL_PANEL_ROWS;
        break;
    case SB_PAGEDOWN:
        first += MTL_PANEL_ROWS;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        first = pos;
        break;
    default:
        return;
    }
    EndPickMode();
    mtl->firstRow = first;
    ClampFirstRow();
    UpdateRows();
}

void GizmoMtlDlg::ColorChange(int id, IColorSwatch* swatch, BOOL final) {
    const int row = RowOf(id, IDC_SLOT_COLOR);
    if (row < 0 || !mtl || !swatch) return;
    // The slot a drag edits was fixed when it started; a drag the panel closed edits nothing.
    std::optional<int> slot = colorDrag.Target(id, mtl->firstRow + row);
    if (slot && final) theHold.Begin();
    if (slot && *slot >= 0 && *slot < NumSlots())
        if (Mtl* sub = mtl->GetSubMtl(*slot)) sub->SetDiffuse(Color(swatch->GetColor()), curTime);
    UpdateSwatches();
    if (slot && final) {
        theHold.Accept(GetString(IDS_PARAM_CHANGE));
        mtlParams->MtlChanged();
    }
}

// ---------------------------------------------------------------------------------------------
// Set Number

void GizmoMtlDlg::SetNumberOfSlots() {
    int n = RunSetNumberDialog(mainRollup, NumSlots());
    // The material may have gone while the dialog was open.
    if (n < 0 || !mtl) return;
    theHold.Begin();
    mtl->SetNumSubMtls(n);
    theHold.Accept(GetString(IDS_PARAM_CHANGE));
    ClampFirstRow();
    UpdateRows();
}

// ---------------------------------------------------------------------------------------------
// The pick mode

void GizmoMtlDlg::PickButton(int row) {
    if (pickRow == row) {
        coreInterface->ClearPickMode();
        return;
    }
    if (SlotOfRow(row) < 0) {
        // The click pressed the button in; a row without a slot picks nothing.
        rowPickButton[row]->SetCheck(FALSE);
        return;
    }
    // Ends any pick mode still on, this panel's for another row included, while pickRow still
    // names that row.
    coreInterface->SetStdCommandMode(CID_OBJMOVE);
    pickRow = row;
    pickButton = rowPickButton[row];
    coreInterface->SetPickMode(this);
}

void GizmoMtlDlg::EndPickMode() {
    if (pickRow == -1) return;
    IObjParam* ip = coreInterface ? coreInterface : GetCOREInterface();
    if (ip->GetCurPickMode() == this)
        ip->ClearPickMode();
    else
        ExitMode(ip);
}

void GizmoMtlDlg::EnterMode(IObjParam*) {
    if (pickButton) pickButton->SetCheck(TRUE);
}

void GizmoMtlDlg::ExitMode(IObjParam*) {
    if (pickButton) pickButton->SetCheck(FALSE);
    pickRow = -1;
}

BOOL GizmoMtlDlg::Filter(INode* node) {
    const int slot = SlotOfRow(pickRow);
    if (!node || slot < 0) return FALSE;
    return mtl->AcceptsGizmo(node, slot, mtlParams->GetTime());
}

BOOL GizmoMtlDlg::HitTest(IObjParam*, HWND hWnd, ViewExp*, IPoint2 m, int) {
    INode* node = coreInterface->PickNode(hWnd, m, this);
    return node && Filter(node) ? TRUE : FALSE;
}

BOOL GizmoMtlDlg::Pick(IObjParam*, ViewExp* vpt) {
    HitRecord* hit = vpt ? vpt->GetClosestHit() : nullptr;
    INode* node = hit ? hit->nodeRef : nullptr;
    if (!Filter(node)) return FALSE;
    theHold.Begin();
    if (!mtl->AddGizmo(node, SlotOfRow(pickRow))) {
        theHold.Cancel();
        return FALSE;
    }
    theHold.Accept(GetString(IDS_PARAM_CHANGE));
    UpdateRows();
    mtlParams->MtlChanged();
    return TRUE;
}

void GizmoMtlDlg::MtlGone(GizmoBlendMtl* m) {
    if (m != mtl) return;
    EndPickMode();
    colorDrag.Close();
    mtl = nullptr;
}
