#include "app/studio/studio_session.h"

#include "app/base/app_error.h"
#include "app/base/atomic_file.h"
#include "app/base/same_file.h"
#include "app/image/image_file.h"
#include "app/panel/panel_dump.h"
#include "app/render/gizmo_overlay.h"
#include "app/scene/scene_archive.h"
#include "app/scene/scene_images.h"
#include "host/core/animate.h"
#include "host/core/hold.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/scene/object.h"
#include "host/shading/mtl.h"
#include "host/shading/texmap.h"
#include "host/ui/control_state.h"
#include "host/ui/panel_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

/// Actions a page may send at once: an answer and the action it answers, with room to spare.
constexpr std::size_t MAX_ACTIONS = 16;
/// Radians the view turns for a pixel of mouse movement.
constexpr float ORBIT_PER_PIXEL = 0.01f;
/// The view keeps this far (radians) from looking straight along its up direction.
constexpr float POLE_MARGIN = 0.05f;

const nlohmann::json& Member(const nlohmann::json& body, const char* key) {
    if (!body.contains(key)) throw StudioError(std::string("the request has no \"") + key + "\"");
    return body[key];
}

std::string StringMember(const nlohmann::json& body, const char* key) {
    if (!body.contains(key) || !body[key].is_string())
        throw StudioError(std::string("\"") + key + "\" must be a string");
    return body[key].get<std::string>();
}

double NumberIn(const nlohmann::json& array, std::size_t i, const char* what) {
    if (!array.is_array() || array.size() <= i || !array[i].is_number())
        throw StudioError(std::string("\"") + what + "\" must be an array of numbers");
    double v = array[i].get<double>();
    if (!std::isfinite(v)) throw StudioError(std::string("\"") + what + "\" must be finite");
    return v;
}

/// `v` turned by `angle` radians about the unit axis `axis` (Rodrigues' formula).
Point3 Turned(const Point3& v, const Point3& axis, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return v * c + CrossProd(axis, v) * s + axis * (DotProd(axis, v) * (1.0f - c));
}

/// The scene's camera as the viewport sees it: its aspect, at most `maxWidth` wide.
CameraSetup ViewOf(const CameraSetup& camera, int maxWidth) {
    CameraSetup view = camera;
    if (view.width > maxWidth) {
        view.height = std::max(1, static_cast<int>(std::lround(static_cast<double>(view.height) *
                                                               maxWidth / view.width)));
        view.width = maxWidth;
    }
    return view;
}

std::string ReplaceExtension(const std::string& path, const std::string& extension) {
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + extension;
    return path.substr(0, dot) + extension;
}

const char* KindName(PanelKind kind) {
    switch (kind) {
    case PanelKind::GIZMO:
        return "gizmo";
    case PanelKind::MATERIAL:
        return "material";
    case PanelKind::MAP:
        return "map";
    }
    return "";
}

Json DumpDialog(const UnansweredDialog& dialog) {
    Json controls = Json::array();
    int width = 0, height = 0;
    for (const ControlState& c : dialog.controls) {
        controls.push_back(DumpControl(c));
        width = std::max(width, c.rect.x + c.rect.cx);
        height = std::max(height, c.rect.y + c.rect.cy);
    }
    return {{"title", dialog.title},
            {"controls", std::move(controls)},
            {"size", {width + 7, height + 7}},
            {"valueField", dialog.valueField ? Json(*dialog.valueField) : Json(nullptr)}};
}

} // namespace

StudioSession::StudioSession(HostScene& scene, std::string file, std::string module)
    : scene_(scene), file_(std::move(file)), module_(std::move(module)),
      commandPanel_(GetCOREInterface()->GetCommandPanel()),
      materialEditor_(std::make_unique<MaterialEditor>()), driver_(commandPanel_),
      view_(ViewOf(scene.setup.camera.At(GetCOREInterface()->GetTime()), MAX_VIEW_WIDTH)),
      viewport_(ViewCameraFor(view_), view_.width, view_.height) {
    GetCOREInterface()->SetActiveViewport(&viewport_);
}

StudioSession::~StudioSession() {
    driver_.LetGo();
    IObjParam* ip = GetCOREInterface();
    ip->ClearPickMode();
    ip->EndObjectParams();
    materialEditor_.reset();
    PumpMessages();
    ip->SetActiveViewport(nullptr);
}

Json StudioSession::Handle(const std::string& route, const nlohmann::json& body) {
    if (!body.is_object()) throw StudioError("the request must be a JSON object");
    // Opening, picking, rolling up or saving is another gesture: the mouse left the control.
    if (route != "action" && route != "view") driver_.LetGo();
    if (route == "action") return Act(body);
    if (route == "open") return Open(body);
    if (route == "viewport") return Viewport(body);
    if (route == "view") return ChangeView(body);
    if (route == "save") return Save(body);
    if (route == "rollup") return Roll(body);
    throw StudioError("no request \"" + route + "\"");
}

Json StudioSession::Failed(const std::string& why) {
    return {{"ok", false}, {"error", why}, {"state", State()}};
}

Json StudioSession::Done() {
    return {{"ok", true}, {"state", State()}};
}

RollupHost* StudioSession::PanelOf(const nlohmann::json& body) const {
    return PanelNamed(StringMember(body, "panel"));
}

RollupHost* StudioSession::PanelNamed(const std::string& panel) const {
    if (panel == "command") return commandPanel_;
    if (panel == "editor") return editor_ ? editor_->panel : nullptr;
    throw StudioError("\"panel\" must be \"command\" or \"editor\"");
}

Json StudioSession::Act(const nlohmann::json& body) {
    RollupHost* target = PanelOf(body);
    const nlohmann::json& actions = body.contains("actions") ? body["actions"] : nlohmann::json();
    if (!actions.is_array() || actions.empty() || actions.size() > MAX_ACTIONS)
        throw StudioError("\"actions\" must be an array of 1 to " + std::to_string(MAX_ACTIONS) +
                          " actions");
    // Every action is read before any is done, so that a batch that does not read does nothing.
    std::vector<ScriptedAction> steps;
    for (const nlohmann::json& text : actions) {
        if (!text.is_string()) throw StudioError("each action must be a string");
        const std::string line = text.get<std::string>();
        if (line.find_first_of("\r\n") != std::string::npos)
            throw StudioError("an action is one line");
        PanelScriptLine parsed = ParsePanelAction(line);
        if (!parsed.action)
            throw StudioError("\"" + line +
                              "\": " + (parsed.error.empty() ? "not an action" : parsed.error));
        steps.push_back({static_cast<int>(steps.size()) + 1, *parsed.action});
    }
    driver_.SetPanel(target);
    for (const ScriptedAction& step : steps) {
        PanelOutcome outcome = driver_.Do(step);
        if (!outcome) {
            driver_.Finish();
            Json failed = Failed(outcome.why);
            if (outcome.dialog) failed["dialog"] = DumpDialog(*outcome.dialog);
            return failed;
        }
    }
    if (PanelOutcome left = driver_.Finish(); !left) return Failed(left.why);
    return Done();
}

Json StudioSession::Roll(const nlohmann::json& body) {
    RollupHost* panel = PanelOf(body);
    const nlohmann::json& page = Member(body, "page");
    const nlohmann::json& closed = Member(body, "closed");
    if (!page.is_number_integer()) throw StudioError("\"page\" must be a whole number");
    if (!closed.is_boolean()) throw StudioError("\"closed\" must be true or false");
    const int count = panel ? panel->NumRollupPages() : 0;
    const long long i = page.get<long long>();
    if (i < 0 || i >= count)
        return Failed("the panel has " + std::to_string(count) + (count == 1 ? " page" : " pages") +
                      ", no page " + std::to_string(i));
    panel->SetPageClosed(panel->GetRollupPage(static_cast<int>(i))->hwnd, closed.get<bool>());
    return Done();
}

Json StudioSession::Open(const nlohmann::json& body) {
    const std::string kindName = StringMember(body, "kind");
    const std::string name = StringMember(body, "name");
    PanelKind kind = PanelKind::GIZMO;
    if (kindName == "material")
        kind = PanelKind::MATERIAL;
    else if (kindName == "map")
        kind = PanelKind::MAP;
    else if (kindName != "gizmo")
        throw StudioError("\"kind\" must be \"gizmo\", \"material\" or \"map\"");
    try {
        RollupHost& panel = OpenPanel(scene_, kind, name, file_, *materialEditor_);
        if (kind != PanelKind::GIZMO) editor_ = Editor{kind, name, &panel, ""};
    } catch (const AppError& error) {
        // The editor says why it cannot show what was asked, where the panel would be.
        if (kind != PanelKind::GIZMO) editor_ = Editor{kind, name, nullptr, error.Message()};
        return Failed(error.Message());
    }
    return Done();
}

Json StudioSession::Viewport(const nlohmann::json& body) {
    IObjParam* ip = GetCOREInterface();
    if (body.contains("rightClick")) {
        ip->RightClickInViewport();
        PumpMessages();
        return Done();
    }
    const nlohmann::json& click = Member(body, "click");
    double x = NumberIn(click, 0, "click"), y = NumberIn(click, 1, "click");
    if (x < 0 || y < 0 || x >= view_.width || y >= view_.height)
        throw StudioError("the click is outside the viewport");
    IPoint2 at(static_cast<int>(x), static_cast<int>(y));
    // A pick mode answers the click as a host viewport does; otherwise the click selects.
    if (ip->GetCurPickMode()) {
        BOOL picked = ip->ClickInViewport(at);
        PumpMessages();
        return picked ? Done() : Failed("nothing the pick mode takes is there");
    }
    INode* node = ip->PickNode(viewport_.GetHWnd(), at);
    if (!node) {
        ip->ClearNodeSelection();
        PumpMessages();
        return Done();
    }
    return Open({{"kind", "gizmo"}, {"name", node->GetName()}});
}

Json StudioSession::ChangeView(const nlohmann::json& body) {
    CameraSetup view = view_;
    if (body.contains("reset")) {
        view = ViewOf(scene_.setup.camera.At(GetCOREInterface()->GetTime()), MAX_VIEW_WIDTH);
    } else if (body.contains("toScene")) {
        // The scene's camera takes the view's place and direction at the current time, keyed
        // as any edit is, keeping its image size.
        scene_.setup.camera.Place(GetCOREInterface()->GetTime(), view_, Animating());
        return Done();
    } else if (body.contains("zoom")) {
        const nlohmann::json& zoom = body["zoom"];
        double factor = zoom.is_number() ? zoom.get<double>() : 0.0;
        if (!(factor > 0.0) || !std::isfinite(factor))
            throw StudioError("\"zoom\" must be above 0");
        Point3 offset = view.position - view.target;
        float distance = std::clamp(Length(offset) * static_cast<float>(factor), 1e-2f, 1e6f);
        view.position = view.target + offset.Normalize() * distance;
    } else {
        const nlohmann::json& orbit = Member(body, "orbit");
        float dx = static_cast<float>(NumberIn(orbit, 0, "orbit"));
        float dy = static_cast<float>(NumberIn(orbit, 1, "orbit"));
        Point3 up = view.up.Normalize();
        Point3 offset = Turned(view.position - view.target, up, -dx * ORBIT_PER_PIXEL);
        // Up and down about the view's right, stopping short of looking along the up direction.
        float fromUp = std::acos(std::clamp(DotProd(offset.Normalize(), up), -1.0f, 1.0f));
        float turn = std::clamp(-dy * ORBIT_PER_PIXEL, POLE_MARGIN - fromUp,
                                3.14159265f - POLE_MARGIN - fromUp);
        Point3 right = CrossProd(up, offset).Normalize();
        offset = Turned(offset, right, turn);
        view.position = view.target + offset;
    }
    if (CameraProblem problem = Camera::Problem(view)) return Failed(problem.message);
    SetView(view);
    return Done();
}

void StudioSession::SetView(const CameraSetup& view) {
    view_ = view;
    viewport_.SetCamera(ViewCameraFor(view_));
}

Json StudioSession::Save(const nlohmann::json& body) {
    const std::string path = StringMember(body, "path");
    if (path.empty()) throw StudioError("\"path\" must name a file");
    std::vector<std::string> warnings;
    try {
        // The scene's own file may be saved over: that is what saving is. Its module and its
        // pictures are inputs the scene cannot be made again without.
        if (!module_.empty()) RefuseOutputOverInput(path, module_);
        RefuseOutputOverImages(path, scene_);
        std::vector<unsigned char> bytes = EncodeSceneFor(scene_, path, warnings);
        WriteFileAtomically(path, bytes);
    } catch (const AppError& error) {
        return Failed(error.what());
    }
    Json done = Done();
    done["saved"] = path;
    done["warnings"] = warnings;
    return done;
}

std::vector<unsigned char> StudioSession::BitmapPng(const std::string& panel, int page,
                                                    int control) const {
    const RollupHost* host = PanelNamed(panel);
    const RollupPage* shown = host && page >= 0 ? host->GetRollupPage(page) : nullptr;
    const Bitmap* bitmap = nullptr;
    if (shown) {
        // Pictures seldom have ids of their own: the control is found by its place.
        std::vector<ControlState> controls = GetDialogControlStates(shown->hwnd);
        if (control >= 0 && static_cast<std::size_t>(control) < controls.size())
            bitmap = GetControlBitmap(controls[static_cast<std::size_t>(control)].hwnd);
    }
    if (!bitmap) throw StudioError("no picture is there");
    ViewportImage picture{bitmap->width, bitmap->height, {}};
    picture.rgb.reserve(bitmap->pixels.size() * 3);
    for (COLORREF c : bitmap->pixels)
        picture.rgb.insert(picture.rgb.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
    return EncodeImage(ImageFromSrgb8(picture), ImageEncoding{}, "the picture");
}

std::optional<RenderJob> StudioSession::TakeRenderJob() {
    RenderJob job;
    job.width = view_.width;
    job.height = view_.height;
    job.time = GetCOREInterface()->GetTime();
    // The snapshot sees the scene through the view; the scene keeps its own camera. It leaves
    // the selection out: a render without outlines does not show it, and choosing another
    // gizmo is no reason to render again.
    SceneSetup kept = scene_.setup;
    std::vector<INode*> selected;
    for (INode* node : scene_.GizmoNodes())
        if (node->Selected()) {
            selected.push_back(node);
            node->SetSelected(FALSE);
        }
    scene_.setup.camera = SceneCamera(view_);
    scene_.setup.time = job.time;
    auto restore = [&] {
        scene_.setup = std::move(kept);
        for (INode* node : selected) node->SetSelected(TRUE);
    };
    try {
        job.sceneFile = EncodeSceneFile(scene_, file_);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    if (jobTaken_ && job.sceneFile == lastJob_.sceneFile && job.width == lastJob_.width &&
        job.height == lastJob_.height && job.time == lastJob_.time)
        return std::nullopt;
    lastJob_ = job;
    jobTaken_ = true;
    return job;
}

Json StudioSession::State() {
    IObjParam* ip = GetCOREInterface();
    const std::string sceneFile = ReplaceExtension(file_, ".vsc");
    const std::string jsonFile = ReplaceExtension(file_, ".json");
    return {{"scene", file_},
            {"time", ip->GetTime()},
            {"animate", ip->IsAnimateMode() != FALSE},
            {"undo", theHold.NumUndo()},
            {"redo", theHold.NumRedo()},
            {"pickMode", ip->GetCurPickMode() != nullptr},
            {"outliner", Outliner()},
            {"selected", Selected()},
            {"command", DumpPanel(*commandPanel_)["pages"]},
            {"editor", EditorState()},
            {"view",
             {{"width", view_.width},
              {"height", view_.height},
              {"position", {view_.position.x, view_.position.y, view_.position.z}},
              {"target", {view_.target.x, view_.target.y, view_.target.z}}}},
            {"outlines", Outlines()},
            {"save", {{"scene", sceneFile}, {"json", jsonFile}}}};
}

Json StudioSession::Outliner() const {
    Json gizmos = Json::array(), maps = Json::array(), materials = Json::array();
    for (INode* node : scene_.GizmoNodes()) gizmos.push_back(node->GetName());
    for (int i = 0; i < scene_.NumRoots(); ++i) {
        ReferenceTarget* target = scene_.RootTarget(i);
        if (dynamic_cast<Texmap*>(target)) maps.push_back(scene_.RootName(i));
        if (dynamic_cast<Mtl*>(target)) materials.push_back(scene_.RootName(i));
    }
    return {{"gizmos", gizmos}, {"maps", maps}, {"materials", materials}};
}

Json StudioSession::Selected() const {
    Animatable* edited = GetCOREInterface()->GetEditedObject();
    if (edited)
        for (INode* node : scene_.GizmoNodes())
            if (node->GetObjectRef() == edited) return node->GetName();
    return nullptr;
}

Json StudioSession::EditorState() const {
    if (!editor_) return nullptr;
    Json state = {{"kind", KindName(editor_->kind)}, {"name", editor_->name}};
    // Below the material or map opened, the editor shows one of its sub-materials or sub-maps.
    const MtlBase* shown = materialEditor_->GetEdited();
    state["showing"] = shown ? Json(shown->GetName().str()) : Json(nullptr);
    state["depth"] = materialEditor_->Depth();
    if (editor_->panel)
        state["pages"] = DumpPanel(*editor_->panel)["pages"];
    else
        state["error"] = editor_->error;
    return state;
}

/// Each gizmo as the viewport draws it: its name, colour and segments in screen pixels.
Json StudioSession::Outlines() {
    const TimeValue t = GetCOREInterface()->GetTime();
    GraphicsWindow* gw = viewport_.GetGW();
    // Tenths of a pixel are plenty, and keep the state small.
    auto round = [](float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; };
    Json outlines = Json::array();
    for (INode* node : scene_.GizmoNodes()) {
        if (node->IsHidden()) continue;
        Object* object = node->EvalWorldState(t, FALSE).obj;
        if (!object) continue;
        gw->ClearRecord();
        object->Display(t, node, &viewport_, 0);
        Json lines = Json::array();
        Point3 colour;
        for (const GWSegment& s : gw->Segments()) {
            if (!s.visible) continue;
            if (lines.empty()) colour = s.color;
            for (const Point3& p : {s.screen[0], s.screen[1]}) {
                lines.push_back(round(p.x));
                lines.push_back(round(p.y));
            }
        }
        char hex[8];
        auto byte = [](float v) {
            return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", byte(colour.x), byte(colour.y),
                      byte(colour.z));
        outlines.push_back(
            {{"name", node->GetName()}, {"color", hex}, {"lines", std::move(lines)}});
    }
    gw->ClearRecord();
    return outlines;
}
