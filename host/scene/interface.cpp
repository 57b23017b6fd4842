#include "host/scene/interface.h"

#include "host/core/animatable.h"
#include "host/core/animate.h"
#include "host/core/reference_holder.h"
#include "host/scene/inode.h"
#include "host/scene/node_names.h"
#include "host/scene/pick_mode_callback.h"
#include "host/scene/view_exp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

constexpr float DEFAULT_SNAP_ANGLE = 5.0f * std::numbers::pi_v<float> / 180.0f;
constexpr int DEFAULT_VIEW_WIDTH = 640;
constexpr int DEFAULT_VIEW_HEIGHT = 480;

// The scene's nodes, with their names indexed, and word of each one leaving (deleted, or its
// creation undone) while it is still whole.
class SceneNodes : public ReferenceHolder<INode> {
public:
    void SetReference(int i, RefTargetHandle target) override {
        INode* leaving = Held(i);
        if (leaving) names.Remove(leaving);
        ReferenceHolder::SetReference(i, target);
        if (INode* joining = Held(i)) names.Add(joining, i);
        if (leaving && !Held(i) && onLeave) onLeave(leaving);
    }
    // A node tells the makers that hold it of its new name.
    RefResult NotifyRefChanged(Interval, RefTargetHandle target, PartID&,
                               RefMessage message) override {
        if (message == REFMSG_NODE_NAMECHANGE)
            if (auto* node = dynamic_cast<INode*>(target)) names.Renamed(node);
        return REF_SUCCEED;
    }

    NodeNames names;
    std::function<void(INode*)> onLeave;
};

} // namespace

struct Interface::Impl {
    // The scene refers to each of its nodes, so that a node's life is the scene's to decide.
    SceneNodes sceneNodes;
    TimeValue time = 0;
    int stdMode = CID_OBJSELECT;
    PickModeCallback* pickMode = nullptr;
    float snapAngle = DEFAULT_SNAP_ANGLE;
    bool angleSnap = true;
    std::vector<TimeChangeCallback*> timeCallbacks;
    // Made when first asked for: the window layer registers its maker during the host
    // library's start-up, which need not come before the first core interface.
    std::unique_ptr<RollupHost> commandPanel;
    bool commandPanelMade = false;
    Animatable* edited = nullptr;
    // Watches the edited object when it is a reference maker, so that one freed while edited
    // is forgotten instead of being told it is no longer edited.
    MakerWatch editedWatch;
    bool editedWatched = false;
    ViewExp ownView{ViewCamera(), DEFAULT_VIEW_WIDTH, DEFAULT_VIEW_HEIGHT};
    ViewExp* activeView = nullptr;

    std::vector<INode*> Nodes() const {
        std::vector<INode*> nodes;
        for (INode* n : sceneNodes.AllHeld())
            if (n) nodes.push_back(n);
        return nodes;
    }
};

Interface::Interface() : impl_(std::make_unique<Impl>()) {
    // A node leaves by deletion or by undoing its creation; either way the command panel must
    // not go on editing an object that is no longer in the scene.
    impl_->sceneNodes.onLeave = [this](INode* node) { StopEditingObjectOf(node); };
}

Interface::~Interface() {
    impl_->sceneNodes.onLeave = nullptr;
    // The pages go while the interface is whole: their procedures may still ask it things.
    impl_->commandPanel.reset();
}

INode* Interface::CreateObjectNode(Object* obj) {
    if (!obj) return nullptr;
    auto* node = new INode;
    node->SetObjectRef(obj);
    TSTR stem;
    obj->InitNodeName(stem);
    node->SetName(NumberedName(stem, impl_->sceneNodes.names.FreeNumber(stem.str())));
    impl_->sceneNodes.Hold(node);
    return node;
}

BOOL Interface::AttachNode(INode* node) {
    if (!node || IsSceneNode(node)) return FALSE;
    TSTR name(node->GetName());
    if (GetINodeByName(name)) {
        MakeNameUnique(name);
        node->SetName(name);
    }
    return impl_->sceneNodes.Hold(node) >= 0 ? TRUE : FALSE;
}

void Interface::DeleteNode(INode* node) {
    if (!IsSceneNode(node)) return;
    // The command panel lets go of the object before it can go with its node.
    StopEditingObjectOf(node);
    node->DeleteMe();
}

void Interface::StopEditingObjectOf(INode* node) {
    if (Animatable* edited = GetEditedObject(); edited && edited == node->GetObjectRef())
        EndObjectParams();
}

int Interface::NumSceneNodes() const {
    return static_cast<int>(impl_->sceneNodes.names.Size());
}

INode* Interface::GetSceneNode(int i) const {
    if (i < 0) return nullptr;
    for (INode* n : impl_->sceneNodes.AllHeld())
        if (n && i-- == 0) return n;
    return nullptr;
}

BOOL Interface::IsSceneNode(const INode* node) const {
    return node && impl_->sceneNodes.names.Contains(node) ? TRUE : FALSE;
}

INode* Interface::GetINodeByName(const TCHAR* name) const {
    return impl_->sceneNodes.names.Find(name ? name : "");
}

void Interface::MakeNameUnique(TSTR& name) const {
    if (!GetINodeByName(name)) return;
    // "Box001" taken becomes the lowest free "BoxNNN", not "Box001001".
    std::string stem = name.str();
    while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9') stem.pop_back();
    name = NumberedName(TSTR(stem), impl_->sceneNodes.names.FreeNumber(stem));
}

void Interface::SelectNode(INode* node, int clearSel) {
    if (clearSel)
        for (INode* n : impl_->Nodes()) n->SetSelected(FALSE);
    if (node) node->SetSelected(TRUE);
    EditSelection();
}

void Interface::ClearNodeSelection() {
    for (INode* n : impl_->Nodes()) n->SetSelected(FALSE);
    EditSelection();
}

void Interface::EditSelection() {
    INode* only = nullptr;
    int selected = 0;
    for (INode* n : impl_->Nodes())
        if (n->Selected()) {
            only = n;
            ++selected;
        }
    EditObjectParams(selected == 1 ? only->GetObjectRef() : nullptr);
}

TimeValue Interface::GetTime() const {
    return impl_->time;
}

void Interface::SetTime(TimeValue t) {
    if (t == impl_->time) return;
    impl_->time = t;
    // A callback may register or unregister others while it is told.
    std::vector<TimeChangeCallback*> callbacks = impl_->timeCallbacks;
    for (TimeChangeCallback* tc : callbacks)
        if (std::find(impl_->timeCallbacks.begin(), impl_->timeCallbacks.end(), tc) !=
            impl_->timeCallbacks.end())
            tc->TimeChanged(t);
}

void Interface::RegisterTimeChangeCallback(TimeChangeCallback* tc) {
    auto& callbacks = impl_->timeCallbacks;
    if (tc && std::find(callbacks.begin(), callbacks.end(), tc) == callbacks.end())
        callbacks.push_back(tc);
}

void Interface::UnRegisterTimeChangeCallback(TimeChangeCallback* tc) {
    std::erase(impl_->timeCallbacks, tc);
}

BOOL Interface::IsAnimateMode() const {
    return Animating();
}

void Interface::SetAnimateMode(BOOL onOff) {
    if (onOff)
        AnimateOn();
    else
        AnimateOff();
}

void Interface::SetStdCommandMode(int cid) {
    ClearPickMode();
    impl_->stdMode = cid;
}

int Interface::GetStdCommandMode() const {
    return impl_->pickMode ? 0 : impl_->stdMode;
}

void Interface::SetPickMode(PickModeCallback* pcb) {
    ClearPickMode();
    impl_->pickMode = pcb;
    if (pcb) pcb->EnterMode(GetCOREInterface());
}

void Interface::ClearPickMode() {
    // Cleared before ExitMode runs, so a mode that sets another mode from there is not lost.
    PickModeCallback* old = impl_->pickMode;
    impl_->pickMode = nullptr;
    if (old) old->ExitMode(GetCOREInterface());
}

PickModeCallback* Interface::GetCurPickMode() const {
    return impl_->pickMode;
}

BOOL Interface::ClickInViewport(IPoint2 m, int flags) {
    PickModeCallback* mode = impl_->pickMode;
    if (!mode) return FALSE;
    ViewExp* vpt = GetActiveViewport();
    IObjParam* ip = GetCOREInterface();
    if (!mode->HitTest(ip, vpt->GetHWnd(), vpt, m, flags)) return FALSE;
    if (mode->Pick(ip, vpt) && impl_->pickMode == mode) ClearPickMode();
    return TRUE;
}

BOOL Interface::ClickNodeInViewport(INode* node) {
    IPoint2 m;
    if (!impl_->pickMode || !FindNodeClickPoint(node, m)) return FALSE;
    return ClickInViewport(m);
}

std::vector<INode*> Interface::GetPickByNameNodes() {
    PickModeCallback* mode = impl_->pickMode;
    if (!mode) return {};
    PickNodeCallback* filter = mode->GetFilter();
    std::vector<INode*> offered;
    for (INode* node : impl_->Nodes())
        if (!filter || filter->Filter(node)) offered.push_back(node);
    return offered;
}

BOOL Interface::PickByName(INode* node) {
    std::vector<INode*> offered = GetPickByNameNodes();
    if (!node || std::find(offered.begin(), offered.end(), node) == offered.end()) return FALSE;
    PickModeCallback* mode = impl_->pickMode;
    ViewExp* vpt = GetActiveViewport();
    vpt->SetClosestHit(node, 0);
    if (!mode->Pick(GetCOREInterface(), vpt)) return FALSE;
    if (impl_->pickMode == mode) ClearPickMode();
    return TRUE;
}

void Interface::RightClickInViewport() {
    PickModeCallback* mode = impl_->pickMode;
    if (mode && mode->RightClick(GetCOREInterface(), GetActiveViewport()) &&
        impl_->pickMode == mode)
        ClearPickMode();
}

INode* Interface::PickNode(HWND hWnd, IPoint2 pt, PickNodeCallback* filter) {
    ViewExp* vpt = GetActiveViewport();
    if (hWnd == impl_->ownView.GetHWnd()) vpt = &impl_->ownView;
    GraphicsWindow* gw = vpt->GetGW();
    TimeValue t = impl_->time;
    INode* best = nullptr;
    DWORD bestDistance = 0;
    for (INode* node : impl_->Nodes()) {
        if (node->IsHidden() || (filter && !filter->Filter(node))) continue;
        Object* obj = node->EvalWorldState(t).obj;
        if (!obj) continue;
        gw->clearHitCode();
        if (!obj->HitTest(t, node, POINT_RGN, TRUE, 0, &pt, vpt)) continue;
        DWORD distance = gw->getHitDistance();
        if (!best || distance < bestDistance) {
            best = node;
            bestDistance = distance;
        }
    }
    vpt->SetClosestHit(best, bestDistance);
    return best;
}

BOOL Interface::FindNodeClickPoint(INode* node, IPoint2& pt, PickNodeCallback* filter,
                                   BOOL* inView) {
    if (inView) *inView = FALSE;
    if (!IsSceneNode(node) || node->IsHidden()) return FALSE;
    TimeValue t = impl_->time;
    Object* obj = node->EvalWorldState(t).obj;
    if (!obj) return FALSE;
    ViewExp* vpt = GetActiveViewport();
    GraphicsWindow* gw = vpt->GetGW();
    gw->ClearRecord();
    obj->Display(t, node, vpt, 0);
    // Copied first: picking adds its own tests to the window's record.
    std::vector<GWSegment> drawn = gw->Segments();
    // The viewport shows the whole scene again, as before the look.
    RedrawViews(t);
    constexpr float ALONG[] = {0.5f, 0.25f, 0.75f, 0.1f, 0.9f, 0.0f, 1.0f};
    for (const GWSegment& segment : drawn) {
        if (!segment.visible) continue;
        for (float k : ALONG) {
            Point3 at = segment.screen[0] + (segment.screen[1] - segment.screen[0]) * k;
            IPoint2 m(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
            if (m.x < 0 || m.y < 0 || m.x >= vpt->Width() || m.y >= vpt->Height()) continue;
            if (inView) *inView = TRUE;
            if (PickNode(vpt->GetHWnd(), m, filter) == node) {
                pt = m;
                return TRUE;
            }
        }
    }
    return FALSE;
}

float Interface::SnapAngle(float angle, BOOL, BOOL forceSnap) const {
    if (!impl_->angleSnap && !forceSnap) return angle;
    return std::round(angle / impl_->snapAngle) * impl_->snapAngle;
}

float Interface::GetSnapAngle() const {
    return impl_->snapAngle;
}

void Interface::SetSnapAngle(float radians) {
    if (std::isfinite(radians) && radians > 0.0f) impl_->snapAngle = radians;
}

BOOL Interface::ASnapStatus() const {
    return impl_->angleSnap ? TRUE : FALSE;
}

void Interface::SetASnap(BOOL onOff) {
    impl_->angleSnap = onOff != FALSE;
}

Animatable* Interface::GetEditedObject() const {
    if (impl_->editedWatched && !impl_->editedWatch.Get()) {
        impl_->edited = nullptr;
        impl_->editedWatched = false;
    }
    return impl_->edited;
}

void Interface::EditObjectParams(Animatable* obj, ULONG flags) {
    Animatable* old = GetEditedObject();
    if (old == obj) return;
    IObjParam* ip = GetCOREInterface();
    impl_->edited = nullptr;
    impl_->editedWatched = false;
    if (old) {
        bool sameClass =
            obj && obj->ClassID() == old->ClassID() && obj->SuperClassID() == old->SuperClassID();
        old->EndEditParams(ip, sameClass ? 0 : END_EDIT_REMOVEUI, obj);
    }
    if (!obj) return;
    impl_->edited = obj;
    if (auto* maker = dynamic_cast<ReferenceMaker*>(obj)) {
        impl_->editedWatch = MakerWatch(maker);
        impl_->editedWatched = true;
    }
    obj->BeginEditParams(ip, flags, old);
}

RollupHost* Interface::GetCommandPanel() {
    if (!impl_->commandPanelMade) {
        impl_->commandPanel = MakeRollupHost();
        impl_->commandPanelMade = impl_->commandPanel != nullptr;
    }
    return impl_->commandPanel.get();
}

HWND Interface::AddRollupPage(HINSTANCE hInst, int dlgTemplate, DLGPROC dlgProc, const TCHAR* title,
                              LPARAM param, DWORD flags, int category) {
    RollupHost* panel = GetCommandPanel();
    return panel ? panel->AddRollupPage(hInst, dlgTemplate, dlgProc, title, param, flags, category)
                 : nullptr;
}

void Interface::DeleteRollupPage(HWND hRollup) {
    if (RollupHost* panel = GetCommandPanel()) panel->DeleteRollupPage(hRollup);
}

int Interface::NumRollupPages() const {
    return impl_->commandPanel ? impl_->commandPanel->NumRollupPages() : 0;
}

const RollupPage* Interface::GetRollupPage(int i) const {
    return impl_->commandPanel ? impl_->commandPanel->GetRollupPage(i) : nullptr;
}

ViewExp* Interface::GetActiveViewport() {
    return impl_->activeView ? impl_->activeView : &impl_->ownView;
}

void Interface::SetActiveViewport(ViewExp* vpt) {
    impl_->activeView = vpt;
}

void Interface::RedrawViews(TimeValue t) {
    ViewExp* vpt = GetActiveViewport();
    vpt->GetGW()->ClearRecord();
    for (INode* node : impl_->Nodes()) {
        Object* obj = node->EvalWorldState(t, FALSE).obj;
        if (obj) obj->Display(t, node, vpt, 0);
    }
}

namespace {

// Never freed at exit: the scene's nodes may hold undo records and other process-wide host
// state whose own teardown order is not ours to know.
IObjParam*& CoreInterface() {
    static IObjParam* core = nullptr;
    return core;
}

} // namespace

IObjParam* GetCOREInterface() {
    IObjParam*& core = CoreInterface();
    if (!core) core = new IObjParam;
    return core;
}

void ResetCOREInterfaceForTests() {
    // The old scene is torn down after the new interface is in place, so anything its
    // nodes' deletion asks of the core interface finds a working one.
    IObjParam* old = CoreInterface();
    if (old) old->EndObjectParams();
    CoreInterface() = new IObjParam;
    AnimateOff();
    delete old;
}
