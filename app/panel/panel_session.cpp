#include "app/panel/panel_session.h"

#include "app/base/app_error.h"
#include "app/panel/panel_dump.h"
#include "app/scene/named_root.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/shading/mtl.h"
#include "host/shading/texmap.h"
#include "host/ui/panel_picture.h"

namespace {

const char* const COMMAND = "velorin panel";

RollupHost& OpenPanelAt(TimeValue t, HostScene& scene, PanelKind kind, const std::string& name,
                        const std::string& file, MaterialEditor& editor) {
    // The panel shows its values at the time it opens at.
    GetCOREInterface()->SetTime(t);
    return OpenPanel(scene, kind, name, file, editor);
}

} // namespace

RollupHost& OpenGizmoPanel(HostScene& scene, const std::string& name, const std::string& file) {
    INode* node = scene.FindGizmo(name);
    if (!node) {
        NameList names;
        for (INode* gizmo : scene.GizmoNodes()) names.AddQuoted(gizmo->GetName());
        throw AppError(file, "no gizmo named \"" + name +
                                 "\" (the scene's gizmos: " + names.Text() + ")");
    }
    IObjParam* ip = GetCOREInterface();
    RollupHost* panel = ip->GetCommandPanel();
    if (!panel) throw AppError(COMMAND, "the host has no command panel");
    ip->SelectNode(node);
    PumpMessages();
    return *panel;
}

RollupHost& OpenMaterialPanel(HostScene& scene, const std::string& name, const std::string& file,
                              MaterialEditor& editor) {
    editor.Edit(&NamedRoot(scene.FindMaterial(name), scene, file, "material", name));
    PumpMessages();
    return editor.GetPanel();
}

RollupHost& OpenMapPanel(HostScene& scene, const std::string& name, const std::string& file,
                         MaterialEditor& editor) {
    editor.Edit(&NamedRoot(scene.FindMap(name), scene, file, "map", name));
    PumpMessages();
    return editor.GetPanel();
}

RollupHost& OpenPanel(HostScene& scene, PanelKind kind, const std::string& name,
                      const std::string& file, MaterialEditor& editor) {
    switch (kind) {
    case PanelKind::MATERIAL:
        return OpenMaterialPanel(scene, name, file, editor);
    case PanelKind::MAP:
        return OpenMapPanel(scene, name, file, editor);
    case PanelKind::GIZMO:
        break;
    }
    return OpenGizmoPanel(scene, name, file);
}

PanelSession::PanelSession(HostScene& scene, PanelKind kind, const std::string& name,
                           const std::string& file, TimeValue t)
    : editor_(std::make_unique<MaterialEditor>()),
      panel_(OpenPanelAt(t, scene, kind, name, file, *editor_)), driver_(&panel_) {}

PanelSession::~PanelSession() {
    IObjParam* ip = GetCOREInterface();
    ip->ClearPickMode();
    ip->EndObjectParams();
    editor_.reset();
    PumpMessages();
}

nlohmann::ordered_json PanelSession::Dump() const {
    return DumpPanel(panel_);
}

ViewportImage PanelSession::Picture() const {
    return DrawPanelPicture(panel_);
}
