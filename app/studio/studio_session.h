// What `velorin studio` keeps on the host's one user-interface thread: the scene, the command
// panel and the material editor's panel, the view a person looks through, and the page's
// requests, each answered with the state the page draws. Nothing here may be reached from
// another thread; the renderer gets snapshots (RenderJob) instead.
#pragma once

#include "app/panel/panel_session.h"
#include "app/scene/camera.h"
#include "app/scene/host_scene.h"
#include "host/scene/view_exp.h"
#include "host/ui/material_editor.h"
#include "host/ui/panel_driver.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// A request the page should not have sent (a body that is not what the route takes): told to
/// the page, which shows it, and changing nothing.
class StudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the renderer needs of one state of the scene: the scene file, as seen through the view.
struct RenderJob {
    /// A scene file of the scene, its camera the view's, at the current time.
    std::vector<unsigned char> sceneFile;
    int width = 0;
    int height = 0;
    TimeValue time = 0;
};

class StudioSession {
public:
    /// Takes over the host's modal dialogs and active viewport for `scene`, read from `file`;
    /// saving goes next to it by default, and never over `module` (the module the scene was
    /// read with) or one of the scene's image textures. The view starts as the scene's camera
    /// sees, at most MAX_VIEW_WIDTH wide.
    StudioSession(HostScene& scene, std::string file, std::string module = {});
    /// Ends the pick mode, the editing and the viewport while the scene is still there.
    ~StudioSession();
    StudioSession(const StudioSession&) = delete;
    StudioSession& operator=(const StudioSession&) = delete;

    static constexpr int MAX_VIEW_WIDTH = 640;

    /// Lets go of a control the page pressed and did not release, keeping the drag, as a host
    /// does when its window loses the mouse: for a page that loads (one that went mid-drag
    /// holds nothing any more).
    void LetGo() { driver_.LetGo(); }

    /// Everything the page draws: outliner, panels, view with the gizmos' outlines, time,
    /// animate mode, undo and redo counts, the pick mode and the save names.
    nlohmann::ordered_json State();

    /// Answers one request of the page: {"ok": true|false, "error": ..., "dialog": ...,
    /// "state": ...}. Routes: "action" {"panel": "command"|"editor", "actions": [...]}, "open"
    /// {"kind": "gizmo"|"material"|"map", "name": ...}, "viewport" {"click": [x, y]} or
    /// {"rightClick": true}, "view" {"orbit": [dx, dy]} | {"zoom": f} | {"reset": true} |
    /// {"toScene": true}, "save" {"path": ...}, "rollup" {"panel": ..., "page": N, "closed":
    /// true|false} (rolls a page of the panel up or down). A control pressed by an action
    /// stays pressed across requests until its release; every route but "action" and "view"
    /// lets go of it first. Throws StudioError for a body the route does not take, or an
    /// unknown route.
    nlohmann::ordered_json Handle(const std::string& route, const nlohmann::json& body);

    /// The picture that control `control` (its place in the page's controls, from 0) of page
    /// `page` of `panel` ("command" or "editor") shows, as a PNG file. Throws StudioError when
    /// no picture is there.
    std::vector<unsigned char> BitmapPng(const std::string& panel, int page, int control) const;

    /// A snapshot for the renderer when the scene or the view changed since the last one
    /// taken; nullopt otherwise.
    std::optional<RenderJob> TakeRenderJob();

    /// The view's camera (its width and height are the viewport's).
    const CameraSetup& View() const { return view_; }

private:
    nlohmann::ordered_json Act(const nlohmann::json& body);
    nlohmann::ordered_json Open(const nlohmann::json& body);
    nlohmann::ordered_json Viewport(const nlohmann::json& body);
    nlohmann::ordered_json ChangeView(const nlohmann::json& body);
    nlohmann::ordered_json Save(const nlohmann::json& body);
    nlohmann::ordered_json Roll(const nlohmann::json& body);
    /// The panel a request names by its "panel": the command panel or the editor's (null
    /// while nothing is open there).
    RollupHost* PanelOf(const nlohmann::json& body) const;
    RollupHost* PanelNamed(const std::string& panel) const;
    /// {"ok": false, "error": why} with the state.
    nlohmann::ordered_json Failed(const std::string& why);
    nlohmann::ordered_json Done();

    void SetView(const CameraSetup& view);
    nlohmann::ordered_json Outliner() const;
    nlohmann::ordered_json Outlines();
    nlohmann::ordered_json EditorState() const;
    /// The name of the gizmo node the command panel edits, or null.
    nlohmann::ordered_json Selected() const;

    HostScene& scene_;
    const std::string file_;
    const std::string module_;
    RollupHost* commandPanel_ = nullptr;
    /// Where maps and materials open.
    std::unique_ptr<MaterialEditor> materialEditor_;
    /// What the material editor shows, and its pages (null until something opened).
    struct Editor {
        PanelKind kind = PanelKind::MATERIAL;
        std::string name;
        RollupHost* panel = nullptr;
        std::string error;
    };
    std::optional<Editor> editor_;
    PanelDriver driver_;
    CameraSetup view_;
    ViewExp viewport_;
    /// The last snapshot handed out, to tell whether anything changed.
    RenderJob lastJob_;
    bool jobTaken_ = false;
};
