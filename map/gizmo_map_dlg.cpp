#include "map/gizmo_map_dlg.h"

#include "api/class_ids.h"
#include "gizmos/gizmo_about.h"
#include "gizmos/gizmo_node.h"
#include "host/core/assert1.h"
#include "host/core/hold.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/scene/view_exp.h"
#include "host/ui/material_editor.h"
#include "map/gizmo_blend_map.h"
#include "resources/about_dialog_ids.h"
#include "resources/get_string.h"
#include "resources/map_dialog_ids.h"
#include "resources/module_instance.h"
#include "resources/resource_ids.h"

#include <optional>
#include <string>
#include <utility>

namespace {

/// Where the panel reports programming errors.
constexpr const char* SOURCE_TAG = "Tex";

constexpr int SWATCH_IDS[2] = {IDC_MAP_BASE_COLOR, IDC_MAP_GIZMO_COLOR};
constexpr int MAP_BUTTON_IDS[2] = {IDC_MAP_BASE_MAP, IDC_MAP_GIZMO_MAP};

/// The side a swatch stands for; -1 for any other control.
int SwatchSide(int id) {
    return id == IDC_MAP_BASE_COLOR ? 0 : id == IDC_MAP_GIZMO_COLOR ? 1 : -1;
}

std::string ComboLine(HWND list, int line) {
    LRESULT length = SendMessage(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(line), 0);
    if (length == CB_ERR) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(line),
                reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

/// The ordinal among the occupied slots of `map` of `slot`, when it still holds a node named
/// `name`; -1 otherwise.
int OrdinalOfSlot(GizmoBlendMap& map, int slot, const std::string& name) {
    INode* node = map.GetGizmoNode(slot);
    if (!node || name != node->GetName()) return -1;
    int ordinal = 0;
    for (int s = 0; s < slot; ++s)
        if (map.GetGizmoNode(s)) ++ordinal;
    return ordinal;
}

} // namespace

GizmoMapDlg::GizmoMapDlg(HWND hwMtlEdit, IMtlParams* imp, GizmoBlendMap* m)
    : map(m), mtlEditWnd(hwMtlEdit), mtlParams(imp), dadMgr(this),
      colorDrag(GetString(IDS_PARAM_CHANGE)) {
    creating = true;
    mainRollup = mtlParams->AddRollupPage(moduleInstance, IDD_MAP_PARAMS, MainDlgProc,
                                          GetString(IDS_BASIC_PARAMETERS),
                                          reinterpret_cast<LPARAM>(this), 0, ROLLUP_CAT_STANDARD);
    creating = false;
    // A map whose output stage is missing (a damaged file) shows no page for it.
    if (TextureOutput* texout = map->GetTextureOutput())
        texoutDlg = texout->CreateParamDlg(hwMtlEdit, imp);
    AddAboutRollup();
    curTime = mtlParams->GetTime();
}

void GizmoMapDlg::AddAboutRollup() {
    aboutRollup = mtlParams->AddRollupPage(moduleInstance, IDD_PANEL_ABOUT, GizmoAboutDlgProc,
                                           GetString(IDS_ABOUT), reinterpret_cast<LPARAM>(this),
                                           APPENDROLL_CLOSED, ROLLUP_CAT_STANDARD);
}

GizmoMapDlg::~GizmoMapDlg() {
    // What a drag in a colour picker did so far stays as its undo step.
    colorDrag.Close();
    if (map && map->paramDlg == this) map->paramDlg = nullptr;
    // Late messages to the pages find no panel.
    for (HWND* page : {&mainRollup, &aboutRollup})
        if (*page) SetWindowLong(std::exchange(*page, nullptr), GWL_USERDATA, 0);
    if (picking) coreInterface->ClearPickMode();
    for (ICustButton** button : {&mapButton[0], &mapButton[1], &pickButton, &removeButton})
        if (*button) ReleaseICustButton(std::exchange(*button, nullptr));
    for (IColorSwatch*& s : swatch)
        if (s) ReleaseIColorSwatch(std::exchange(s, nullptr));
    if (texoutDlg) std::exchange(texoutDlg, nullptr)->DeleteThis();
}

Class_ID GizmoMapDlg::ClassID() {
    return GIZMO_BLEND_MAP_CLASS_ID;
}

ReferenceTarget* GizmoMapDlg::GetThing() {
    return map;
}

void GizmoMapDlg::SetThing(ReferenceTarget* m) {
    auto* target = dynamic_cast<GizmoBlendMap*>(m);
    if (!target || m->ClassID() != GIZMO_BLEND_MAP_CLASS_ID ||
        m->SuperClassID() != TEXMAP_CLASS_ID) {
        // Editing something else through this panel would read it as a blend map.
        AssertionFailed(__LINE__, SOURCE_TAG);
        return;
    }
    colorDrag.Close();
    if (map && map->paramDlg == this) map->paramDlg = nullptr;
    map = target;
    TextureOutput* texout = map->GetTextureOutput();
    if (texoutDlg && texout) {
        texoutDlg->SetThing(texout);
    } else if (texoutDlg) {
        // Its page would go on editing the previous map's output.
        std::exchange(texoutDlg, nullptr)->DeleteThis();
    } else if (texout) {
        texoutDlg = texout->CreateParamDlg(mtlEditWnd, mtlParams);
        // The output's page goes between the main page and About, as when the panel opened.
        if (texoutDlg && aboutRollup) {
            mtlParams->DeleteRollupPage(aboutRollup);
            AddAboutRollup();
        }
    }
    map->paramDlg = this;
    RefreshPanel();
}

void GizmoMapDlg::SetTime(TimeValue t) {
    if (t == curTime) return;
    // The rest of a drag would key the colour at the new time.
    colorDrag.Close();
    if (texoutDlg) texoutDlg->SetTime(t);
    curTime = t;
    RefreshPanel();
    if (mainRollup) InvalidateRect(mainRollup, nullptr, FALSE);
}

void GizmoMapDlg::ReloadDialog() {
    RefreshPanel();
    if (texoutDlg) texoutDlg->ReloadDialog();
}

void GizmoMapDlg::DeleteThis() {
    delete this;
}

void GizmoMapDlg::ActivateDlg(BOOL onOff) {
    for (IColorSwatch* s : swatch)
        if (s) s->Activate(onOff);
}

int GizmoMapDlg::FindSubTexFromHWND(HWND hwnd) {
    for (int i = 0; i < 2; ++i)
        if (hwnd && mapButton[i] && mapButton[i]->GetHwnd() == hwnd) return i;
    return -1;
}

// The main page.

INT_PTR GizmoMapDlg::MainDlgProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    GizmoMapDlg* dlg = nullptr;
    if (msg == WM_INITDIALOG) {
        dlg = reinterpret_cast<GizmoMapDlg*>(lParam);
        dlg->mainRollup = hWnd;
        SetWindowLong(hWnd, GWL_USERDATA, lParam);
    } else if (msg == WM_CLOSE) {
        return FALSE;
    } else {
        dlg = reinterpret_cast<GizmoMapDlg*>(GetWindowLong(hWnd, GWL_USERDATA));
    }
    if (!dlg) return FALSE;
    // A message sent while another is handled leaves the flag as the outer one set it.
    const bool wasActive = dlg->isActive;
    dlg->isActive = true;
    INT_PTR answer = dlg->PanelProc(hWnd, msg, wParam, lParam);
    dlg->isActive = wasActive;
    return answer;
}

INT_PTR GizmoMapDlg::PanelProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    switch (msg) {
    case WM_INITDIALOG:
        InitMainRollup(hWnd);
        return TRUE;
    case WM_PAINT:
        if (!valid) {
            valid = true;
            ReloadDialog();
        }
        return FALSE;
    case WM_COMMAND:
        // Only a click acts: a double-click's second notification would swap back or post the
        // sub-map request twice.
        if (!creating && HIWORD(wParam) == BN_CLICKED) OnCommand(id);
        return FALSE;
    case CC_COLOR_BUTTONDOWN:
        if (SwatchSide(id) >= 0) colorDrag.ButtonDown(id, SwatchSide(id));
        return FALSE;
    case CC_COLOR_CHANGE:
        OnColorChange(id, HIWORD(wParam), reinterpret_cast<IColorSwatch*>(lParam));
        return FALSE;
    case CC_COLOR_BUTTONUP:
        OnColorButtonUp(HIWORD(wParam));
        return FALSE;
    default:
        return FALSE;
    }
}

void GizmoMapDlg::InitMainRollup(HWND hWnd) {
    coreInterface = GetCOREInterface();
    for (int i = 0; i < 2; ++i) {
        swatch[i] = GetIColorSwatch(GetDlgItem(hWnd, SWATCH_IDS[i]), map->GetColor(i).PackedRGB(),
                                    map->GetSubTexmapSlotName(i).data());
        mapButton[i] = GetICustButton(GetDlgItem(hWnd, MAP_BUTTON_IDS[i]));
        if (mapButton[i]) mapButton[i]->SetDADMgr(&dadMgr);
    }
    pickButton = GetICustButton(GetDlgItem(hWnd, IDC_MAP_PICK));
    if (pickButton) {
        pickButton->SetType(CBT_CHECK);
        pickButton->SetHighlightColor(GetColorManager()->GetColor(COLOR_PRESSED_BUTTON_ID));
    }
    removeButton = GetICustButton(GetDlgItem(hWnd, IDC_MAP_REMOVE));
    if (removeButton) {
        removeButton->SetType(CBT_PUSH);
        removeButton->Disable();
    }
}

void GizmoMapDlg::OnCommand(int id) {
    if (!map) return;
    switch (id) {
    case IDC_MAP_BASE_MAP:
    case IDC_MAP_GIZMO_MAP:
        EndPickMode();
        PostMessage(mtlEditWnd, WM_TEXMAP_BUTTON, id == IDC_MAP_BASE_MAP ? 0 : 1,
                    reinterpret_cast<LPARAM>(static_cast<MtlBase*>(map)));
        break;
    case IDC_MAP_SWAP:
        SwapSides();
        break;
    case IDC_MAP_PICK:
        StartOrEndPicking();
        break;
    case IDC_MAP_REMOVE:
        RemoveSelectedGizmo();
        break;
    default:
        break;
    }
}

// Colours.

void GizmoMapDlg::OnColorChange(int id, BOOL final, IColorSwatch* changed) {
    if (!map || !changed) return;
    std::optional<int> side =
        SwatchSide(id) >= 0 ? colorDrag.Target(id, SwatchSide(id)) : std::nullopt;
    if (!side) return;
    if (final) theHold.Begin();
    map->SetColor(*side, Color(changed->GetColor()), curTime);
    if (final) {
        theHold.Accept(GetString(IDS_PARAM_CHANGE));
        map->NotifyChanged(TRUE);
    }
    mtlParams->MtlChanged();
}

void GizmoMapDlg::OnColorButtonUp(BOOL keep) {
    const bool wasDragging = colorDrag.Dragging();
    colorDrag.ButtonUp(keep);
    if (!wasDragging || keep || !map) return;
    // The cancel put the old colour back in the block while the panel was not listening.
    UpdateMap();
    ShowColors();
    mtlParams->MtlChanged();
}

void GizmoMapDlg::ShowColors() {
    for (int i = 0; i < 2; ++i)
        if (swatch[i]) swatch[i]->SetColor(map->GetColor(i).PackedRGB(), FALSE);
}

// Commands.

void GizmoMapDlg::SwapSides() {
    EndPickMode();
    map->SwapColorsAndMaps();
    ShowColors();
    UpdateMapNamesAndGizmos();
    // The map hears of it first, so the sample the editor draws at once is the new one.
    map->NotifyChanged(TRUE);
    mtlParams->MtlChanged();
}

void GizmoMapDlg::RemoveSelectedGizmo() {
    EndPickMode();
    // What the user chose is what the list shows now, which may be older than the map.
    HWND list = GetDlgItem(mainRollup, IDC_MAP_GIZMO_LIST);
    const int line = static_cast<int>(SendMessage(list, CB_GETCURSEL, 0, 0));
    const bool shown = line >= 0 && line < static_cast<int>(lineSlots.size());
    const int slot = shown ? lineSlots[static_cast<std::size_t>(line)] : -1;
    const std::string name = shown ? ComboLine(list, line) : std::string();
    if (!valid) {
        valid = true;
        ReloadDialog();
    }
    map->RemoveGizmo(slot >= 0 ? OrdinalOfSlot(*map, slot, name) : -1);
    UpdateMapNamesAndGizmos();
    map->NotifyChanged(TRUE);
    mtlParams->MtlChanged();
}

void GizmoMapDlg::StartOrEndPicking() {
    if (picking) {
        coreInterface->ClearPickMode();
        return;
    }
    // Also ends a pick mode of another panel still on the host's stack.
    coreInterface->SetStdCommandMode(CID_OBJMOVE);
    picking = true;
    coreInterface->SetPickMode(this);
}

void GizmoMapDlg::EndPickMode() {
    if (picking) coreInterface->ClearPickMode();
}

// What the map calls.

void GizmoMapDlg::UpdateMap() {
    Interval valid = NEVER;
    map->Update(curTime, valid);
}

void GizmoMapDlg::RefreshPanel(BOOL) {
    if (!map) return;
    EndPickMode();
    UpdateMap();
    ShowColors();
    UpdateMapNamesAndGizmos();
}

void GizmoMapDlg::Invalidate() {
    valid = false;
    if (mainRollup) InvalidateRect(mainRollup, nullptr, FALSE);
}

void GizmoMapDlg::UpdateMapNamesAndGizmos() {
    if (!map || !mainRollup) return;
    for (int i = 0; i < 2; ++i) {
        if (!mapButton[i]) continue;
        Texmap* sub = map->GetSubTexmap(i);
        mapButton[i]->SetText(sub ? sub->GetFullName().data() : GetString(IDS_NONE));
    }
    HWND list = GetDlgItem(mainRollup, IDC_MAP_GIZMO_LIST);
    SendMessage(list, CB_RESETCONTENT, 0, 0);
    lineSlots.clear();
    for (int slot = 0; slot < map->NumGizmoSlots(); ++slot) {
        INode* node = map->GetGizmoNode(slot);
        if (!node) continue;
        SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(node->GetName()));
        lineSlots.push_back(slot);
    }
    SendMessage(list, CB_SETCURSEL, 0, 0);
    if (removeButton) removeButton->Enable(lineSlots.empty() ? FALSE : TRUE);
}

// The pick mode.

BOOL GizmoMapDlg::Filter(INode* node) {
    if (!node || !map || !IsGizmoNode(node, mtlParams->GetTime())) return FALSE;
    for (int slot = 0; slot < map->NumGizmoSlots(); ++slot)
        if (map->GetGizmoNode(slot) == node) return FALSE;
    return TRUE;
}

BOOL GizmoMapDlg::HitTest(IObjParam*, HWND hWnd, ViewExp*, IPoint2 m, int) {
    INode* node = coreInterface->PickNode(hWnd, m, this);
    return node && Filter(node) ? TRUE : FALSE;
}

BOOL GizmoMapDlg::Pick(IObjParam*, ViewExp* vpt) {
    HitRecord* hit = vpt ? vpt->GetClosestHit() : nullptr;
    if (!hit || !hit->nodeRef) {
        // The host picks only after a HitTest that found something.
        AssertionFailed(__LINE__, SOURCE_TAG);
        return FALSE;
    }
    INode* node = hit->nodeRef;
    if (!Filter(node) || !map->AddGizmo(node, mtlParams->GetTime())) return FALSE;
    UpdateMapNamesAndGizmos();
    mtlParams->MtlChanged();
    return TRUE;
}

void GizmoMapDlg::EnterMode(IObjParam*) {
    if (pickButton) pickButton->SetCheck(TRUE);
}

void GizmoMapDlg::ExitMode(IObjParam*) {
    if (pickButton) pickButton->SetCheck(FALSE);
    picking = false;
}
