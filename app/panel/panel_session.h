// An object's panel opened the way the host opens it, acted on by a user and shown: what
// `velorin panel` runs a script against, and what a page that sends a person's actions one by
// one keeps open between them.
#pragma once

#include "app/scene/host_scene.h"
#include "host/ui/material_editor.h"
#include "host/ui/panel_driver.h"
#include "host/viewport/graphics_window.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

/// Whose panel is opened.
enum class PanelKind { GIZMO, MATERIAL, MAP };

// One small function per kind opens its panel and returns the pages it shows. Each throws
// AppError naming `file` (the scene's) when the scene has no such object, or naming the command
// when the kind cannot be opened.

/// The command panel editing gizmo `name`, opened as a click on it in select mode opens it:
/// its node alone is selected and the command panel begins editing its object.
RollupHost& OpenGizmoPanel(HostScene& scene, const std::string& name, const std::string& file);
/// The material editor showing material `name`, as it opens a material put into one of its
/// slots: the material's own panel, made by its CreateParamDlg.
RollupHost& OpenMaterialPanel(HostScene& scene, const std::string& name, const std::string& file,
                              MaterialEditor& editor);
/// The material editor showing map `name`, opened as a user choosing its sample slot opens it:
/// the editor's pages, the map's own and those of the maps below it that it opens.
RollupHost& OpenMapPanel(HostScene& scene, const std::string& name, const std::string& file,
                         MaterialEditor& editor);
/// The panel of the `kind` of object named `name`, through the function above for the kind;
/// maps and materials open in `editor`.
RollupHost& OpenPanel(HostScene& scene, PanelKind kind, const std::string& name,
                      const std::string& file, MaterialEditor& editor);

class PanelSession {
public:
    /// Sets the scene's current time to `t`, then opens the panel of the `kind` of object
    /// named `name` of `scene` (read from `file`).
    PanelSession(HostScene& scene, PanelKind kind, const std::string& name, const std::string& file,
                 TimeValue t);
    /// Closes the panel while the scene and the module are still there: the pick mode in
    /// force ends, the command panel stops editing and the material editor closes.
    ~PanelSession();
    PanelSession(const PanelSession&) = delete;
    PanelSession& operator=(const PanelSession&) = delete;

    /// Does one action as the user.
    PanelOutcome Do(const ScriptedAction& step) { return driver_.Do(step); }
    /// Runs a whole script, stopping at the first action refused.
    PanelOutcome Run(const PanelScript& script) { return RunPanelScript(driver_, script); }
    /// The panel's state (see DumpPanel).
    nlohmann::ordered_json Dump() const;
    /// The panel's picture (see DrawPanelPicture).
    ViewportImage Picture() const;

private:
    /// What maps and materials open in; made before the panel and gone after it.
    std::unique_ptr<MaterialEditor> editor_;
    RollupHost& panel_;
    PanelDriver driver_;
};
