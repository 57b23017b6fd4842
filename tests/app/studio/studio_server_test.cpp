// The studio's server and state: who may talk to it, what it makes of bad and hostile requests
// (answered with an error the page shows, nothing changed, the server still up), the panel
// actions it runs as a script runs them, the viewport's clicks and picks, the view, saving,
// and the snapshots it hands the renderer.
#include "app/image/texture_file.h"
#include "app/scene/scene_archive.h"
#include "app/studio/studio_server.h"
#include "app/studio/studio_session.h"
#include "host/core/hold.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/scene/pick_mode_callback.h"
#include "host/shading/bitmap_tex.h"
#include "host/ui/host_dialogs.h"
#include "resources/gizmo_dialog_ids.h"
#include "resources/material_dialog_ids.h"
#include "tests/app/loaded_module_test.h"
#include "tests/app/program_run.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Json = nlohmann::json;

class StudioTest : public LoadedModuleTest<> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadedModuleTest::SetUp());
        theHold.ResetForTests();
        ASSERT_NO_FATAL_FAILURE(Open("demo.json"));
    }
    /// The studio on the example scene `name`, with the module the tests load.
    void Open(const std::string& name) {
        session.reset();
        scene.reset();
        std::vector<std::string> warnings;
        scene = LoadScene(ExamplePath(name), warnings);
        ASSERT_TRUE(scene) << name;
        session = std::make_unique<StudioSession>(*scene, folder.Path(name), VELORIN_MODULE_PATH);
    }
    void TearDown() override {
        session.reset();
        theHold.ResetForTests();
        scene.reset();
        LoadedModuleTest::TearDown();
    }

    /// A request straight to the session, as the server hands it over.
    Json Handle(const std::string& route, const Json& body) {
        return Json::parse(session->Handle(route, body).dump());
    }
    Json Act(const std::vector<std::string>& actions, const std::string& panel = "command") {
        return Handle("action", {{"panel", panel}, {"actions", actions}});
    }
    /// The control `id` of the command panel in `state`.
    static Json Control(const Json& state, int id) {
        for (const Json& page : state["command"])
            for (const Json& c : page["controls"])
                if (c["id"] == id) return c;
        return nullptr;
    }

    TempFolder folder;
    std::unique_ptr<HostScene> scene;
    std::unique_ptr<StudioSession> session;
};

TEST_F(StudioTest, ActionsRunAsAScriptRunsThem) {
    ASSERT_TRUE(Handle("open", {{"kind", "gizmo"}, {"name", "Moss"}})["ok"]);
    Json state = Act({"click " + std::to_string(IDC_SPHERE_NOISE_REGULAR),
                      "spin " + std::to_string(IDC_SPHERE_END_SPIN) + " 95"})["state"];
    EXPECT_EQ(state["selected"], "Moss");
    EXPECT_EQ(Control(state, IDC_SPHERE_LEVELS_EDIT)["enabled"], false) << "Levels greyed";
    EXPECT_EQ(Control(state, IDC_SPHERE_END_SPIN)["value"], 95);
    EXPECT_EQ(state["undo"], 2);

    // The same script through `velorin panel` dumps the same panel.
    WriteFileText(folder.Path("script.txt"), "click " + std::to_string(IDC_SPHERE_NOISE_REGULAR) +
                                                 "\nspin " + std::to_string(IDC_SPHERE_END_SPIN) +
                                                 " 95\n");
    ProgramRun run = RunVelorin(folder, "panel " + ShellQuoted(ExamplePath("demo.json")) +
                                            " --gizmo Moss --script script.txt --dump");
    ASSERT_EQ(run.exitCode, 0) << run;
    EXPECT_EQ(state["command"], Json::parse(run.out)["pages"]);

    Json undone = Act({"undo"})["state"];
    EXPECT_EQ(Control(undone, IDC_SPHERE_END_SPIN)["value"], 80);
}

struct BadBody {
    const char* name;
    const char* route;
    Json body;
    const char* error;
};

std::ostream& operator<<(std::ostream& os, const BadBody& c) {
    return os << c.name;
}

TEST_F(StudioTest, MalformedRequestsChangeNothingAndSayWhy) {
    const BadBody cases[] = {
        {"NotAnObject", "action", Json::array({1}), "the request must be a JSON object"},
        {"NoPanel", "action", {{"actions", {"undo"}}}, "\"panel\" must be a string"},
        {"UnknownPanel",
         "action",
         {{"panel", "x"}, {"actions", {"undo"}}},
         "\"panel\" must be \"command\" or \"editor\""},
        {"NoActions",
         "action",
         {{"panel", "command"}, {"actions", Json::array()}},
         "\"actions\" must be an array of 1 to 16 actions"},
        {"TooManyActions",
         "action",
         {{"panel", "command"}, {"actions", std::vector<std::string>(17, "undo")}},
         "\"actions\" must be an array of 1 to 16 actions"},
        {"ActionNotText",
         "action",
         {{"panel", "command"}, {"actions", {5}}},
         "each action must be a string"},
        {"TwoLines",
         "action",
         {{"panel", "command"}, {"actions", {"time 5\nundo"}}},
         "an action is one line"},
        // The first action would have been done, but a batch that does not read does nothing.
        {"UnknownAction",
         "action",
         {{"panel", "command"}, {"actions", {"time 160", "clik 1001"}}},
         "\"clik 1001\": unknown action \"clik\" (click, type, spin, color, color-cancel, "
         "choose, scroll, pick, dialog, edit, time, animate, undo, redo, press, drag, release, "
         "release-cancel)"},
        {"UnknownKind",
         "open",
         {{"kind", "light"}, {"name", "Sun"}},
         "\"kind\" must be \"gizmo\", \"material\" or \"map\""},
        {"ClickOutside", "viewport", {{"click", {-1, 5}}}, "the click is outside the viewport"},
        {"ClickNotNumbers",
         "viewport",
         {{"click", {"a", "b"}}},
         "\"click\" must be an array of numbers"},
        {"ZeroZoom", "view", {{"zoom", 0}}, "\"zoom\" must be above 0"},
        {"NoPath", "save", {{"path", ""}}, "\"path\" must name a file"},
        {"RollupNoPage",
         "rollup",
         {{"panel", "command"}, {"closed", true}},
         "the request has no \"page\""},
        {"RollupPageNotWhole",
         "rollup",
         {{"panel", "command"}, {"page", 0.5}, {"closed", true}},
         "\"page\" must be a whole number"},
        {"RollupClosedNotBool",
         "rollup",
         {{"panel", "editor"}, {"page", 0}, {"closed", "yes"}},
         "\"closed\" must be true or false"},
        {"UnknownRoute", "nothing", Json::object(), "no request \"nothing\""},
    };
    const Json before = Json::parse(session->State().dump());
    for (const BadBody& c : cases) {
        try {
            session->Handle(c.route, c.body);
            ADD_FAILURE() << c << " was taken";
        } catch (const StudioError& error) {
            EXPECT_EQ(std::string(error.what()), c.error) << c;
        }
    }
    EXPECT_EQ(Json::parse(session->State().dump()), before);
}

TEST_F(StudioTest, ADragAcrossRequestsShowsAsItGoesAndIsOneUndoStep) {
    ASSERT_TRUE(Handle("open", {{"kind", "gizmo"}, {"name", "Moss"}})["ok"]);
    const std::string spin = std::to_string(IDC_SPHERE_END_SPIN);
    ASSERT_TRUE(session->TakeRenderJob());
    ASSERT_TRUE(Act({"press " + spin})["ok"]);
    Json dragged = Act({"drag " + spin + " 100"});
    ASSERT_TRUE(dragged["ok"]) << dragged["error"];
    EXPECT_EQ(Control(dragged["state"], IDC_SPHERE_END_SPIN)["value"], 100);
    EXPECT_TRUE(session->TakeRenderJob()) << "the render follows the drag before the release";
    Json refused = Act({"undo"});
    EXPECT_EQ(refused["error"], "control " + spin + " is pressed: release it (release " + spin +
                                    " or release-cancel " + spin + ") first");
    EXPECT_EQ(Act({"drag " + spin + " 110", "release " + spin})["state"]["undo"], 1);
    Json undone = Act({"undo"})["state"];
    EXPECT_EQ(Control(undone, IDC_SPHERE_END_SPIN)["value"], 80) << "the whole drag at once";

    // A page that goes mid-drag (it opens something else, or reloads) holds the mouse no more.
    Act({"press " + spin, "drag " + spin + " 90"});
    ASSERT_TRUE(Handle("open", {{"kind", "gizmo"}, {"name", "Moss"}})["ok"]);
    Json after = Act({"spin " + spin + " 70"});
    EXPECT_TRUE(after["ok"]) << after["error"];
    EXPECT_EQ(after["state"]["undo"], 2) << "the drag let go, kept, and the spin";
    Act({"press " + spin});
    session->LetGo();
    EXPECT_TRUE(Act({"release-cancel " + spin})["error"].get<std::string>().find("not pressed") !=
                std::string::npos);
}

TEST_F(StudioTest, RefusedActionsAreToldWithTheState) {
    Handle("open", {{"kind", "gizmo"}, {"name", "Moss"}});
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"click 99999"}, "no control 99999 in the panel"},
        {{"redo"}, "nothing to redo"},
        {{"pick Rust"}, "no pick mode is in force to pick \"Rust\""},
        {{"dialog ok 3"},
         "no dialog opened to take this answer (a dialog line goes before the "
         "action that opens the dialog)"},
    };
    for (const auto& [actions, why] : cases) {
        Json answer = Act(actions);
        EXPECT_EQ(answer["ok"], false) << actions[0];
        EXPECT_EQ(answer["error"], why) << actions[0];
        EXPECT_TRUE(answer["state"].is_object()) << actions[0];
    }
    Act({"click " + std::to_string(IDC_SPHERE_NOISE_REGULAR)});
    Json greyed = Act({"type " + std::to_string(IDC_SPHERE_LEVELS_EDIT) + " 4"});
    EXPECT_EQ(greyed["ok"], false);
    EXPECT_NE(greyed["error"].get<std::string>().find("disabled"), std::string::npos)
        << greyed["error"];
    // The editor is refused plainly while nothing is open in it.
    EXPECT_EQ(Act({"click 1"}, "editor")["error"], "no control 1 in the panel");
}

TEST_F(StudioTest, PagesRollUpAndDownAndTheEditorShowsItsWayBack) {
    Json state = Handle("open", {{"kind", "gizmo"}, {"name", "Moss"}})["state"];
    ASSERT_EQ(state["command"].size(), 2u);
    ASSERT_EQ(state["command"][1]["title"], "About Velorin");
    ASSERT_EQ(state["command"][1]["closed"], true);
    Json opened = Handle("rollup", {{"panel", "command"}, {"page", 1}, {"closed", false}});
    EXPECT_EQ(opened["state"]["command"][1]["closed"], false);
    EXPECT_EQ(opened["state"]["undo"], state["undo"]) << "rolling a page is no edit";
    Json closed = Handle("rollup", {{"panel", "command"}, {"page", 0}, {"closed", true}});
    EXPECT_EQ(closed["state"]["command"][0]["closed"], true);
    Json past = Handle("rollup", {{"panel", "command"}, {"page", 2}, {"closed", true}});
    EXPECT_EQ(past["ok"], false);
    EXPECT_EQ(past["error"], "the panel has 2 pages, no page 2");
    EXPECT_EQ(Handle("rollup", {{"panel", "editor"}, {"page", 0}, {"closed", true}})["error"],
              "the panel has 0 pages, no page 0")
        << "nothing is open in the editor";

    // The Ground material's first row opens its sub-material; the editor's own page leads back.
    Json ground = Handle("open", {{"kind", "material"}, {"name", "Ground"}})["state"]["editor"];
    EXPECT_EQ(ground["depth"], 0);
    EXPECT_EQ(ground["showing"], "Ground");
    Json below = Act({"click " + std::to_string(IDC_SUB_MTL)}, "editor")["state"]["editor"];
    EXPECT_EQ(below["name"], "Ground");
    EXPECT_EQ(below["depth"], 1);
    EXPECT_EQ(below["showing"], "Stone");
    Json back = Act({"click " + std::to_string(IDC_GO_TO_PARENT)}, "editor")["state"]["editor"];
    EXPECT_EQ(back["depth"], 0);
    EXPECT_EQ(back["showing"], "Ground");
}

class AnyGizmoPick : public PickModeCallback {
public:
    BOOL HitTest(IObjParam* ip, HWND hWnd, ViewExp*, IPoint2 m, int) override {
        return ip->PickNode(hWnd, m) ? TRUE : FALSE;
    }
    BOOL Pick(IObjParam*, ViewExp* vpt) override {
        picked = vpt->GetClosestHit() ? vpt->GetClosestHit()->nodeRef : nullptr;
        return TRUE;
    }
    INode* picked = nullptr;
};

TEST_F(StudioTest, AViewportClickSelectsOrAnswersThePickMode) {
    IObjParam* ip = GetCOREInterface();
    INode* rust = scene->FindGizmo("Rust");
    IPoint2 at;
    ASSERT_TRUE(ip->FindNodeClickPoint(rust, at)) << "the studio's view is the active viewport";
    Json selected = Handle("viewport", {{"click", {at.x, at.y}}});
    EXPECT_EQ(selected["state"]["selected"], "Rust");
    EXPECT_EQ(selected["state"]["command"][0]["title"], "VelBox Parameters");

    AnyGizmoPick mode;
    ip->SetPickMode(&mode);
    INode* band = scene->FindGizmo("Band");
    ASSERT_TRUE(ip->FindNodeClickPoint(band, at));
    Json picked = Handle("viewport", {{"click", {at.x, at.y}}});
    EXPECT_EQ(mode.picked, band);
    EXPECT_EQ(picked["state"]["selected"], "Rust") << "picking selects nothing";
    EXPECT_EQ(picked["state"]["pickMode"], false) << "the pick ended the mode";

    ip->SetPickMode(&mode);
    EXPECT_EQ(Handle("viewport", {{"rightClick", true}})["state"]["pickMode"], false);
}

TEST_F(StudioTest, OrbitingMovesTheViewNotTheSceneCamera) {
    const SceneCamera camera = scene->setup.camera;
    std::optional<RenderJob> first = session->TakeRenderJob();
    ASSERT_TRUE(first);
    EXPECT_FALSE(session->TakeRenderJob()) << "nothing changed";

    Json orbited = Handle("view", {{"orbit", {40, -10}}});
    EXPECT_NE(orbited["state"]["view"]["position"], Json({0, -230, 120}));
    EXPECT_EQ(scene->setup.camera, camera);
    std::optional<RenderJob> turned = session->TakeRenderJob();
    ASSERT_TRUE(turned) << "the view changed the render";
    std::vector<std::string> warnings;
    std::unique_ptr<HostScene> snapshot;
    {
        // The snapshot is a scene file of the scene through the view, at the current time.
        // Reading it joins its nodes to the scene, which the fixture's teardown frees.
        snapshot = LoadSceneFile(turned->sceneFile, "snapshot", warnings);
        EXPECT_EQ(snapshot->setup.camera, SceneCamera(session->View()));
        EXPECT_EQ(snapshot->setup.camera.width, session->View().width);
        EXPECT_EQ(snapshot->setup.objects, scene->setup.objects);
        snapshot.reset();
    }

    Handle("view", {{"toScene", true}});
    EXPECT_EQ(scene->setup.camera.At(0).position, session->View().position);
    Handle("view", {{"reset", true}});
    EXPECT_EQ(session->View().position, scene->setup.camera.At(0).position);

    session->TakeRenderJob();
    Handle("open", {{"kind", "gizmo"}, {"name", "Moss"}});
    EXPECT_FALSE(session->TakeRenderJob()) << "selecting is no edit";
    EXPECT_TRUE(scene->FindGizmo("Moss")->Selected()) << "and stays selected";
    Act({"spin " + std::to_string(IDC_SPHERE_END_SPIN) + " 120"});
    EXPECT_TRUE(session->TakeRenderJob()) << "an edit changed the render";
}

// Saving over the scene's own file is what saving is; over its module or one of its pictures
// it would lose an input the scene cannot be made again without.
TEST_F(StudioTest, SavingNeverReplacesTheModuleOrAPicture) {
    InstallTextureDecoder();
    ASSERT_NO_FATAL_FAILURE(Open("image_blend.json"));
    SetBitmapDecoder(nullptr);
    for (const std::string& path :
         {std::string(VELORIN_MODULE_PATH), ExamplePath("textures/stone.png")}) {
        Json refused = Handle("save", {{"path", path}});
        EXPECT_EQ(refused["ok"], false) << path;
        EXPECT_NE(refused["error"].get<std::string>().find("the same file as the input"),
                  std::string::npos)
            << refused.dump().substr(0, 300);
    }
    EXPECT_EQ(Handle("save", {{"path", folder.Path("image_blend.vsc")}})["ok"], true);
}

TEST_F(StudioTest, SavesAsJsonOrASceneFileByTheName) {
    Handle("open", {{"kind", "gizmo"}, {"name", "Moss"}});
    Act({"spin " + std::to_string(IDC_SPHERE_END_SPIN) + " 120"});
    for (const char* name : {"saved.json", "saved.vsc"}) {
        Json saved = Handle("save", {{"path", folder.Path(name)}});
        EXPECT_EQ(saved["ok"], true) << name << saved.dump();
    }
    Json refused = Handle("save", {{"path", folder.Path("no/such/folder/x.vsc")}});
    EXPECT_EQ(refused["ok"], false);
    const char* points = "-80 30 0 0 0 1\n0 30 0 0 0 1\n30 30 0 0 0 1\n";
    ProgramRun fromJson = RunVelorin(folder, "eval saved.json --material Ground", points);
    ProgramRun fromFile = RunVelorin(folder, "eval saved.vsc --material Ground", points);
    ProgramRun original = RunVelorin(
        folder, "eval " + ShellQuoted(ExamplePath("demo.json")) + " --material Ground", points);
    ASSERT_EQ(fromJson.exitCode, 0) << fromJson;
    EXPECT_EQ(fromJson.out, fromFile.out);
    EXPECT_NE(fromJson.out, original.out) << "the edit was saved";
}

// ---------------------------------------------------------------------------------------------
// Over HTTP: the host's loop on this thread, a client on another.

class StudioServerTest : public StudioTest {
protected:
    /// Serves while `requests` runs on a client thread, then stops.
    void Serve(const std::function<void(httplib::Client&, StudioServer&)>& requests,
               StudioOptions options = {}) {
        StudioServer server(*session, options);
        std::thread client([&] {
            httplib::Client http("127.0.0.1", server.Port());
            http.set_read_timeout(30, 0);
            requests(http, server);
            server.Quit();
        });
        server.Run();
        client.join();
    }
};

struct Hostile {
    const char* name;
    const char* method;
    /// "{token}" stands for the server's.
    std::string path;
    httplib::Headers headers;
    std::string body;
    int status;
    std::string error;
};

std::ostream& operator<<(std::ostream& os, const Hostile& c) {
    return os << c.name;
}

TEST_F(StudioServerTest, RefusesStrangersAndBadBodiesAndStaysUp) {
    const Json before = Json::parse(session->State().dump());
    Serve([&](httplib::Client& http, StudioServer& server) {
        const std::string port = std::to_string(server.Port());
        const std::string json = "application/json";
        const Hostile cases[] = {
            {"NoToken",
             "GET",
             "/api/state",
             {},
             "",
             403,
             "the address needs the token the studio printed"},
            {"WrongToken", "GET", "/api/state?token=0123", {}, "", 403, "wrong token"},
            {"PageWithoutToken",
             "GET",
             "/",
             {},
             "",
             403,
             "the address needs the token the studio printed"},
            {"OtherOrigin",
             "POST",
             "/api/action?token={token}",
             {{"Origin", "http://evil.example"}, {"Content-Type", json}},
             "{}",
             403,
             "requests from another site are refused"},
            {"ReboundHost",
             "GET",
             "/api/state?token={token}",
             {{"Host", "evil.example:" + port}},
             "",
             403,
             "the studio answers only at 127.0.0.1:" + port},
            {"FormPost",
             "POST",
             "/api/action?token={token}",
             {{"Content-Type", "application/x-www-form-urlencoded"}},
             "panel=command",
             403,
             "requests are sent as application/json"},
            {"MalformedJson",
             "POST",
             "/api/action?token={token}",
             {{"Content-Type", json}},
             "{\"panel\": ",
             400,
             "the request is not JSON"},
            {"UnknownControl",
             "POST",
             "/api/action?token={token}",
             {{"Content-Type", json}},
             R"({"panel": "command", "actions": ["click 4242"]})",
             422,
             "no control 4242 in the panel"},
            {"HugeBody",
             "POST",
             "/api/action?token={token}",
             {{"Content-Type", json}},
             std::string(MAX_STUDIO_BODY + 1, ' '),
             413,
             "the request is larger than the studio takes"},
            {"NoSuchPath", "GET", "/etc/passwd?token={token}", {}, "", 404, "nothing is here"},
        };
        for (const Hostile& c : cases) {
            std::string path = c.path;
            if (auto at = path.find("{token}"); at != std::string::npos)
                path.replace(at, 7, server.Token());
            httplib::Result result = std::string(c.method) == "GET"
                                         ? http.Get(path, c.headers)
                                         : http.Post(path, c.headers, c.body,
                                                     c.headers.count("Content-Type")
                                                         ? c.headers.find("Content-Type")->second
                                                         : std::string("text/plain"));
            ASSERT_TRUE(result) << c << ": " << httplib::to_string(result.error());
            EXPECT_EQ(result->status, c.status) << c << ": " << result->body;
            Json body = Json::parse(result->body, nullptr, false);
            EXPECT_EQ(body["error"], c.error) << c << ": " << result->body;
        }
        // Still up, and nothing changed.
        httplib::Result state = http.Get("/api/state?token=" + server.Token());
        ASSERT_TRUE(state);
        EXPECT_EQ(state->status, 200);
        Json now = Json::parse(state->body);
        EXPECT_EQ(now["render"], 0) << "no renderer in this test";
        now.erase("render");
        EXPECT_EQ(now, before);
        httplib::Result byHeader = http.Get("/api/state", {{"X-Velorin-Token", server.Token()},
                                                           {"Origin", "http://127.0.0.1:" + port}});
        ASSERT_TRUE(byHeader);
        EXPECT_EQ(byHeader->status, 200) << "the page's own requests";
    });
}

TEST_F(StudioServerTest, ServesThePageWithItsTokenAndRunsActions) {
    Serve([&](httplib::Client& http, StudioServer& server) {
        const std::string token = "?token=" + server.Token();
        httplib::Result page = http.Get("/" + token);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        EXPECT_NE(page->body.find("studio.js" + token), std::string::npos);
        EXPECT_EQ(page->get_header_value("Referrer-Policy"), "no-referrer");
        for (const char* file : {"/studio.js", "/studio.css", "/favicon.svg"}) {
            httplib::Result got = http.Get(file + token);
            ASSERT_TRUE(got);
            EXPECT_EQ(got->status, 200) << file;
            EXPECT_FALSE(got->body.empty()) << file;
        }
        httplib::Result opened = http.Post(
            "/api/open" + token, R"({"kind": "gizmo", "name": "Moss"})", "application/json");
        ASSERT_TRUE(opened);
        EXPECT_EQ(Json::parse(opened->body)["state"]["selected"], "Moss");
        httplib::Result spun =
            http.Post("/api/action" + token,
                      Json({{"panel", "command"},
                            {"actions", {"spin " + std::to_string(IDC_SPHERE_END_SPIN) + " 90"}}})
                          .dump(),
                      "application/json");
        ASSERT_TRUE(spun);
        EXPECT_EQ(spun->status, 200) << spun->body;
        EXPECT_EQ(Control(Json::parse(spun->body)["state"], IDC_SPHERE_END_SPIN)["value"], 90);
    });
}

TEST_F(StudioServerTest, EveryAnswerNamesTheRenderThatShowsIt) {
    StudioOptions options;
    options.program = VELORIN_PROGRAM_PATH;
    options.module = VELORIN_MODULE_PATH;
    Serve(
        [&](httplib::Client& http, StudioServer& server) {
            const std::string token = "?token=" + server.Token();
            auto post = [&](const std::string& route, const Json& body) {
                httplib::Result got =
                    http.Post("/api/" + route + token, body.dump(), "application/json");
                return got ? Json::parse(got->body) : Json();
            };
            httplib::Result first = http.Get("/api/state" + token);
            ASSERT_TRUE(first);
            const Json shown = Json::parse(first->body)["render"];
            ASSERT_GE(shown, 1) << "the scene as it opened";
            EXPECT_EQ(post("view", {{"zoom", 1}})["render"], shown)
                << "a view as it was is not rendered again";
            EXPECT_EQ(post("open", {{"kind", "gizmo"}, {"name", "Moss"}})["render"], shown)
                << "nor a scene with another gizmo selected";
            Json spun = post(
                "action", {{"panel", "command"},
                           {"actions", {"spin " + std::to_string(IDC_SPHERE_END_SPIN) + " 110"}}});
            ASSERT_GT(spun["render"], shown) << spun.dump();
            const std::string wanted = spun["render"].dump();
            // The full render of that generation comes, in time.
            for (int tries = 0; tries < 1200; ++tries) {
                httplib::Result image = http.Get("/render.png" + token);
                if (image && image->status == 200 &&
                    image->get_header_value("X-Velorin-Generation") == wanted &&
                    image->get_header_value("X-Velorin-Pass") == "1")
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            // A page that comes now, after the render finished, hears of it first.
            std::string heard;
            http.Get("/api/events" + token, [&](const char* data, std::size_t size) {
                heard.append(data, size);
                return heard.find("\n\n") == std::string::npos;
            });
            EXPECT_EQ(heard, "event: render\ndata: {\"generation\":" + wanted +
                                 ",\"pass\":1,\"percent\":100,\"done\":true}\n\n");
        },
        options);
}

TEST_F(StudioServerTest, GivesThePicturesOfThePanels) {
    Handle("open", {{"kind", "gizmo"}, {"name", "Moss"}});
    Serve([&](httplib::Client& http, StudioServer& server) {
        const std::string about = "/api/bitmap?token=" + server.Token() + "&panel=command&page=1";
        httplib::Result emblem = http.Get(about + "&control=1");
        ASSERT_TRUE(emblem);
        ASSERT_EQ(emblem->status, 200) << emblem->body;
        EXPECT_EQ(emblem->get_header_value("Content-Type"), "image/png");
        const std::string& png = emblem->body;
        ASSERT_GT(png.size(), 24u);
        auto bigEndian = [&](std::size_t at) {
            return (static_cast<unsigned char>(png[at]) << 24) |
                   (static_cast<unsigned char>(png[at + 1]) << 16) |
                   (static_cast<unsigned char>(png[at + 2]) << 8) |
                   static_cast<unsigned char>(png[at + 3]);
        };
        EXPECT_EQ(bigEndian(16), 66) << "the emblem's width";
        EXPECT_EQ(bigEndian(20), 54) << "the emblem's height";
        for (const std::string& nothing :
             {about + "&control=0", about + "&control=2", about + "&control=-1",
              about + "&control=1x",
              "/api/bitmap?token=" + server.Token() + "&panel=editor&page=0&control=0"}) {
            httplib::Result missing = http.Get(nothing);
            ASSERT_TRUE(missing);
            EXPECT_EQ(missing->status, 404) << nothing;
            EXPECT_EQ(Json::parse(missing->body)["error"], "no picture is there") << nothing;
        }
    });
}

TEST_F(StudioServerTest, StopsWhenThePageHasGone) {
    StudioOptions options;
    options.pageGrace = std::chrono::milliseconds(100);
    StudioServer server(*session, options);
    std::thread page([&] {
        httplib::Client http("127.0.0.1", server.Port());
        int events = 0;
        // The page listens for a while and then goes away, as a closed tab does.
        http.Get("/api/events?token=" + server.Token(),
                 [&](const char*, std::size_t) { return ++events < 2; });
    });
    auto start = std::chrono::steady_clock::now();
    server.Run(); // returns by itself
    page.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// A render worker whose events are kept, for tests that wait on them.
class RecordedRenders {
public:
    /// Waits up to a minute for pass `pass` of `generation` to be under way (`done` false) or
    /// finished (`done` true).
    bool WaitFor(std::uint64_t generation, int pass, bool done) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(60),
                                 [&] { return SeenLocked(generation, pass, done); });
    }
    bool Seen(std::uint64_t generation, int pass, bool done) {
        std::lock_guard lock(mutex_);
        return SeenLocked(generation, pass, done);
    }
    std::uint64_t Submit(RenderJob job) { return worker_.Submit(std::move(job)); }
    std::optional<RenderedImage> Latest() const { return worker_.Latest(); }

private:
    bool SeenLocked(std::uint64_t generation, int pass, bool done) const {
        for (const RenderEvent& e : events_)
            if (e.generation == generation && e.pass == pass && e.done == done) return true;
        return false;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<RenderEvent> events_;
    // Last, so that it stops before what its listener writes to goes.
    RenderWorker worker_{VELORIN_PROGRAM_PATH, VELORIN_MODULE_PATH, [this](const RenderEvent& e) {
                             std::lock_guard lock(mutex_);
                             events_.push_back(e);
                             changed_.notify_all();
                         }};
};

TEST_F(StudioServerTest, RendersInTheBackgroundCoarseThenFullAndDropsStaleRenders) {
    RecordedRenders renders;
    RenderJob big = *session->TakeRenderJob();
    big.width = 1600;
    big.height = 1200;
    std::uint64_t stale = renders.Submit(big);
    ASSERT_TRUE(renders.WaitFor(stale, 0, true)) << "the coarse pass comes first";
    RenderJob small = big;
    small.width = 64;
    small.height = 48;
    std::uint64_t fresh = renders.Submit(small);
    ASSERT_TRUE(renders.WaitFor(fresh, 1, true));
    EXPECT_FALSE(renders.Seen(stale, 1, true)) << "the stale full render was stopped";
    std::optional<RenderedImage> image = renders.Latest();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->generation, fresh);
    EXPECT_EQ(image->pass, 1);
    EXPECT_EQ(std::string(image->png.begin(), image->png.begin() + 4), "\x89PNG");
}

TEST_F(StudioServerTest, ACoarsePassUnderWayFinishesSoADragShowsImagesAsItGoes) {
    RecordedRenders renders;
    // A coarse pass big enough to be caught under way.
    RenderJob dragged = *session->TakeRenderJob();
    dragged.width = 6400;
    dragged.height = 4800;
    std::uint64_t stale = renders.Submit(dragged);
    ASSERT_TRUE(renders.WaitFor(stale, 0, false)) << "the coarse pass is under way";
    RenderJob next = dragged;
    next.width = 64;
    next.height = 48;
    std::uint64_t fresh = renders.Submit(next);
    ASSERT_TRUE(renders.WaitFor(fresh, 1, true));
    EXPECT_TRUE(renders.Seen(stale, 0, true)) << "the stale coarse pass was finished";
    EXPECT_FALSE(renders.Seen(stale, 1, true)) << "its full pass was never rendered";
}

} // namespace
