#include "gizmos/gizmo_about.h"
#include "gizmos/gizmo_blocks.h"
#include "gizmos/gizmo_dlg_proc.h"
#include "host/core/animate.h"
#include "host/core/hold.h"
#include "host/core/interval.h"
#include "host/core/reference_maker.h"
#include "host/scene/object_creation.h"
#include "host/scene/view_exp.h"
#include "host/ui/control_state.h"
#include "host/ui/dialog.h"
#include "host/ui/param_map.h"
#include "host/ui/user_input.h"
#include "resources/gizmo_dialog_ids.h"
#include "resources/module_instance.h"

#include "tests/support/gizmo_scene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// One gizmo class's rollup as a user meets it: the controls by their ids, in parameter order
// where a test walks them.
struct RollupCase {
    const char* name;
    GizmoObject* (*make)();
    GizmoRollupState* rollup;
    const char* title;
    int dialog;
    /// Index of the class's Intensity, where the shared parameters start.
    int tail;
    /// The spinner of each float parameter, in index order.
    std::vector<int> floatSpinners;
    int shell;
    int biasSpin;
    /// None, Regular, Fractal, Turbulence.
    int noiseType[4];
    int levelsSpin;
    /// Phase, Size, High, Low.
    int noiseSpins[4];
    /// Clamp, Scale, World Space, Gizmo Space.
    int noiseButtons[4];
    int highSpin;
    int lowSpin;

    int Param(int tailParam) const { return tail + tailParam; }
};

std::ostream& operator<<(std::ostream& os, const RollupCase& c) {
    return os << c.name;
}

const RollupCase CASES[] = {
    {"Box",
     []() -> GizmoObject* { return new BoxGizmo; },
     &BoxGizmo::rollup,
     "VelBox Parameters",
     104,
     BOX_TAIL,
     {1018, 1017, 1016, 1015, 1014, 1061, 1026, 1027, 1028, 1035, 1036},
     1059,
     1061,
     {1019, 1020, 1021, 1022},
     1026,
     {1027, 1028, 1035, 1036},
     {1031, 1032, 1029, 1030},
     1035,
     1036},
    {"Cylinder",
     []() -> GizmoObject* { return new CylinderGizmo; },
     &CylinderGizmo::rollup,
     "VelCyl Parameters",
     105,
     CYL_TAIL,
     {1039, 1109, 1121, 1040, 1111, 1048, 1049, 1050, 1057, 1058},
     1062,
     1111,
     {1041, 1042, 1043, 1044},
     1048,
     {1049, 1050, 1057, 1058},
     {1053, 1054, 1051, 1052},
     1057,
     1058},
    {"Sphere",
     []() -> GizmoObject* { return new SphereGizmo; },
     &SphereGizmo::rollup,
     "VelSphere Parameters",
     101,
     SPHERE_TAIL,
     {1101, 1103, 1105, 1109, 1111, 1113, 1115, 1117, 1119},
     1007,
     1109,
     {1005, 1000, 1001, 1002},
     1111,
     {1113, 1115, 1117, 1119},
     {1003, 1004, 1006, 1008},
     1117,
     1119},
};

class RollupFixture : public GizmoScene {
protected:
    /// A new gizmo of class `c` in the scene.
    GizmoObject* Add(const RollupCase& c) {
        GizmoObject* g = c.make();
        nodes.push_back(AddNode(g, Point3()));
        return g;
    }
    /// Selects the node of `g` alone, so the command panel edits it, and lets the panel settle.
    void Edit(GizmoObject* g) {
        for (INode* n : nodes)
            if (n->GetObjectRef() == g) ip->SelectNode(n);
        PumpMessages();
    }
    static HWND PageOf(const GizmoRollupState& rollup) {
        return rollup.paramMap ? rollup.paramMap->GetHWnd() : nullptr;
    }
    static float Value(GizmoObject* g, int index, TimeValue t = 0) {
        float v = 0.0f;
        Interval valid = FOREVER;
        g->pblock->GetValue(index, t, v, valid);
        return v;
    }
    static int IntValue(GizmoObject* g, int index) {
        int v = 0;
        Interval valid = FOREVER;
        g->pblock->GetValue(index, 0, v, valid);
        return v;
    }

    std::vector<INode*> nodes;
};

class GizmoRollupTest : public RollupFixture, public ::testing::WithParamInterface<RollupCase> {
protected:
    const RollupCase& C() const { return GetParam(); }
    HWND Page() const { return PageOf(*C().rollup); }
    HWND Item(int id) const { return GetDlgItem(Page(), id); }
    ControlState State(int id) const { return GetControlState(Item(id)); }
    /// A spinner, and the edit it is linked to, both enabled or both not.
    bool SpinnerEnabled(int id) const {
        bool spin = State(id).enabled;
        std::optional<int> edit = State(id).editId;
        EXPECT_TRUE(edit.has_value()) << "spinner " << id << " has its edit";
        EXPECT_EQ(State(edit.value_or(0)).enabled, spin) << "spinner " << id << " and its edit";
        return spin;
    }
    /// Levels, then the other noise settings, all alike.
    void ExpectNoiseSettings(bool levels, bool rest, const std::string& why) const {
        EXPECT_EQ(SpinnerEnabled(C().levelsSpin), levels) << why << ": Levels";
        for (int id : C().noiseSpins) EXPECT_EQ(SpinnerEnabled(id), rest) << why << ": " << id;
        for (int id : C().noiseButtons) EXPECT_EQ(State(id).enabled, rest) << why << ": " << id;
    }
    void ExpectEnabledStates(bool shell, int noiseType, const std::string& why) const {
        EXPECT_EQ(SpinnerEnabled(C().biasSpin), shell) << why << ": Bias";
        ExpectNoiseSettings(noiseType >= 2, noiseType != 0, why);
    }
};

INSTANTIATE_TEST_SUITE_P(Classes, GizmoRollupTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening, re-pointing and closing.

TEST_P(GizmoRollupTest, EditingAGizmoShowsItsParametersAndARolledUpAboutPage) {
    GizmoObject* g = Add(C());
    g->pblock->SetValue(C().Param(TAIL_INTENSITY), 0, 40.0f);
    Edit(g);
    ASSERT_EQ(ip->NumRollupPages(), 2);
    const RollupPage* params = ip->GetRollupPage(0);
    EXPECT_EQ(params->title, C().title);
    EXPECT_EQ(params->dlgTemplate, C().dialog);
    EXPECT_EQ(params->instance, moduleInstance);
    EXPECT_FALSE(params->closed);
    EXPECT_EQ(params->hwnd, Page());

    const RollupPage* about = ip->GetRollupPage(1);
    EXPECT_EQ(about->title, "About Velorin");
    EXPECT_EQ(about->dlgTemplate, IDD_GIZMO_ABOUT);
    EXPECT_TRUE(about->closed) << "added rolled up";
    EXPECT_EQ(about->category, ROLLUP_CAT_STANDARD);
    EXPECT_EQ(about->hwnd, C().rollup->aboutRollup);
    EXPECT_EQ(GetWindowLong(about->hwnd, GWL_USERDATA), reinterpret_cast<LONG_PTR>(ip))
        << "the About page keeps the interface it was opened with";

    EXPECT_EQ(State(C().floatSpinners[static_cast<size_t>(C().tail)]).value, 40.0f);
    EXPECT_TRUE(State(C().noiseType[0]).checked) << "noise type None";
    EXPECT_EQ(C().rollup->editInterface, ip);
}

TEST_P(GizmoRollupTest, EditingAnotherOfTheClassKeepsOneRollupShowingTheNewValues) {
    GizmoObject* first = Add(C());
    GizmoObject* second = Add(C());
    second->pblock->SetValue(0, 0, 7.5f);
    Edit(first);
    HWND page = Page();
    IParamMap* map = C().rollup->paramMap;
    EXPECT_EQ(State(C().floatSpinners[0]).value, 0.0f);

    Edit(second);
    EXPECT_EQ(ip->NumRollupPages(), 2);
    EXPECT_EQ(C().rollup->paramMap, map) << "the same map, re-pointed";
    EXPECT_EQ(Page(), page);
    EXPECT_EQ(map->GetParamBlock(), second->pblock);
    EXPECT_EQ(State(C().floatSpinners[0]).value, 7.5f);
    ASSERT_TRUE(SpinTo(Item(C().floatSpinners[0]), 3.0f));
    EXPECT_EQ(Value(second, 0), 3.0f) << "edits reach the gizmo now edited";
    EXPECT_EQ(Value(first, 0), 0.0f);
}

TEST_P(GizmoRollupTest, LeavingTheClassRemovesItsRollups) {
    const RollupCase& other = std::string(C().name) == CASES[0].name ? CASES[1] : CASES[0];
    GizmoObject* g = Add(C());
    GizmoObject* h = Add(other);
    Edit(g);
    int maps = NumParamMaps();
    Edit(h);
    EXPECT_EQ(C().rollup->paramMap, nullptr);
    EXPECT_EQ(C().rollup->aboutRollup, nullptr);
    EXPECT_EQ(C().rollup->editInterface, nullptr);
    EXPECT_EQ(NumParamMaps(), maps) << "one map destroyed, the other class's made";
    ASSERT_EQ(ip->NumRollupPages(), 2);
    EXPECT_EQ(ip->GetRollupPage(0)->title, other.title);

    ip->ClearNodeSelection();
    EXPECT_EQ(ip->NumRollupPages(), 0);
    EXPECT_EQ(NumParamMaps(), maps - 1);
    EXPECT_EQ(NumUnreleasedControlInterfaces(), 0);

    Edit(g);
    EXPECT_EQ(ip->NumRollupPages(), 2) << "editing the class again starts afresh";
}

TEST_P(GizmoRollupTest, CreatingOneByMouseShowsItsRollupFollowingTheDrag) {
    ViewExp view(ViewCamera(), 640, 480);
    ObjectCreation creation(C().make(), &view);
    ASSERT_NE(Page(), nullptr) << "open before the first press";
    creation.Point(IPoint2(320, 240));
    creation.Move(IPoint2(332, 228));
    PumpMessages();
    auto* made = dynamic_cast<GizmoObject*>(creation.GetNode()->GetObjectRef());
    ASSERT_NE(made, nullptr);
    EXPECT_GT(Value(made, 0), 10.0f);
    EXPECT_EQ(State(C().floatSpinners[0]).value, Value(made, 0)) << "the first size follows";
}

// Every control writes its own parameter.

TEST_P(GizmoRollupTest, EachControlWritesItsParameter) {
    GizmoObject* g = Add(C());
    Edit(g);
    // Shell and fractal noise wake every spinner.
    ASSERT_TRUE(Click(Item(C().shell)));
    EXPECT_EQ(IntValue(g, C().Param(TAIL_SHELL)), 1);
    ASSERT_TRUE(Click(Item(C().noiseType[2])));

    for (int i = 0, s = 0; s < static_cast<int>(C().floatSpinners.size()); ++i) {
        if (g->pblock->GetParameterType(i) != TYPE_FLOAT) continue;
        int id = C().floatSpinners[static_cast<size_t>(s++)];
        // Distinct values, so that a spinner bound to a neighbour's parameter shows.
        float v = 0.1f + 0.05f * static_cast<float>(i);
        ASSERT_TRUE(SpinTo(Item(id), v)) << "spinner " << id;
        EXPECT_FLOAT_EQ(Value(g, i), v) << "spinner " << id << " writes parameter " << i;
    }

    // Radio buttons in the order clicked, and the value each stands for; the noise type last,
    // as None greys the others.
    const struct {
        int param;
        std::vector<std::pair<int, int>> clicks;
    } radios[] = {
        {C().Param(TAIL_THRESHOLD_MODE), {{C().noiseButtons[1], 1}, {C().noiseButtons[0], 0}}},
        {C().Param(TAIL_NOISE_SPACE), {{C().noiseButtons[3], 1}, {C().noiseButtons[2], 0}}},
        {C().Param(TAIL_NOISE_TYPE),
         {{C().noiseType[1], 1},
          {C().noiseType[3], 3},
          {C().noiseType[2], 2},
          {C().noiseType[0], 0}}},
    };
    for (const auto& radio : radios)
        for (auto [id, value] : radio.clicks) {
            ASSERT_TRUE(Click(Item(id))) << "button " << id;
            EXPECT_EQ(IntValue(g, radio.param), value) << "button " << id;
        }
    ASSERT_TRUE(Click(Item(C().shell)));
    EXPECT_EQ(IntValue(g, C().Param(TAIL_SHELL)), 0);
}

TEST_P(GizmoRollupTest, SpinnersKeepToTheRangesOfTheirParameters) {
    GizmoObject* g = Add(C());
    Edit(g);
    ASSERT_TRUE(Click(Item(C().shell)));
    ASSERT_TRUE(Click(Item(C().noiseType[3])));
    const struct {
        int param;
        float max;
    } ranges[] = {
        {0, 1e10f},
        {C().Param(TAIL_INTENSITY), 100.0f},
        {C().Param(TAIL_BIAS), 1.0f},
        {C().Param(TAIL_LEVELS), 15.0f},
        {C().Param(TAIL_PHASE), 1e10f},
        {C().Param(TAIL_SIZE), 1e10f},
        {C().Param(TAIL_HIGH), 1.0f},
    };
    for (const auto& r : ranges) {
        int floatIndex = 0;
        for (int i = 0; i < r.param; ++i)
            if (g->pblock->GetParameterType(i) == TYPE_FLOAT) ++floatIndex;
        int id = C().floatSpinners[static_cast<size_t>(floatIndex)];
        EXPECT_EQ(State(id).minValue, 0.0f) << "spinner " << id;
        EXPECT_EQ(State(id).maxValue, r.max) << "spinner " << id;
        ASSERT_TRUE(TypeText(Item(id), "1e12"));
        EXPECT_EQ(Value(g, r.param), r.max) << "spinner " << id << " typed past its top";
        ASSERT_TRUE(TypeText(Item(id), "-4"));
        EXPECT_EQ(Value(g, r.param), 0.0f) << "spinner " << id << " typed below 0";
    }
}

// What applies and what is greyed.

TEST_P(GizmoRollupTest, TheNoiseTypeGreysTheNoiseSettingsThatDoNotApply) {
    GizmoObject* g = Add(C());
    Edit(g);
    ExpectNoiseSettings(false, false, "None");
    ASSERT_FALSE(SpinTo(Item(C().noiseSpins[0]), 2.0f)) << "a greyed spinner cannot be dragged";
    const struct {
        int button;
        bool levels;
        bool rest;
        const char* why;
    } steps[] = {
        {C().noiseType[1], false, true, "Regular"},
        {C().noiseType[2], true, true, "Fractal"},
        {C().noiseType[3], true, true, "Turbulence"},
        {C().noiseType[0], false, false, "None again"},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(Click(Item(step.button))) << step.why;
        ExpectNoiseSettings(step.levels, step.rest, step.why);
    }
}

TEST_P(GizmoRollupTest, UncheckingShellGreysBiasAndKeepsItsValue) {
    GizmoObject* g = Add(C());
    Edit(g);
    EXPECT_FALSE(SpinnerEnabled(C().biasSpin)) << "no shell to begin with";
    ASSERT_TRUE(Click(Item(C().shell)));
    EXPECT_TRUE(SpinnerEnabled(C().biasSpin));
    ASSERT_TRUE(SpinTo(Item(C().biasSpin), 0.25f));
    ASSERT_TRUE(Click(Item(C().shell)));
    EXPECT_FALSE(SpinnerEnabled(C().biasSpin));
    EXPECT_EQ(Value(g, C().Param(TAIL_BIAS)), 0.25f);
    EXPECT_EQ(State(C().biasSpin).value, 0.25f);
}

// The enabled states follow the values the map shows, however they came.

TEST_P(GizmoRollupTest, EnabledStatesFollowTheGizmoTheMapIsPointedAt) {
    GizmoObject* noisy = Add(C());
    GizmoObject* plain = Add(C());
    noisy->pblock->SetValue(C().Param(TAIL_SHELL), 0, 1);
    noisy->pblock->SetValue(C().Param(TAIL_NOISE_TYPE), 0, 1);
    Edit(noisy);
    ExpectEnabledStates(true, 1, "the shelled, regular-noise gizmo");
    Edit(plain);
    ExpectEnabledStates(false, 0, "re-pointed to the plain gizmo");
    Edit(noisy);
    ExpectEnabledStates(true, 1, "back to the first");
}

TEST_P(GizmoRollupTest, EnabledStatesFollowUndoAndRedo) {
    GizmoObject* g = Add(C());
    Edit(g);
    ASSERT_TRUE(Click(Item(C().noiseType[3])));
    ASSERT_TRUE(Click(Item(C().shell)));
    ExpectEnabledStates(true, 3, "turbulence with a shell");
    ASSERT_TRUE(theHold.Undo());
    PumpMessages();
    ExpectEnabledStates(false, 3, "shell undone");
    ASSERT_TRUE(theHold.Undo());
    PumpMessages();
    ExpectEnabledStates(false, 0, "noise undone");
    ASSERT_TRUE(theHold.Redo());
    PumpMessages();
    ExpectEnabledStates(false, 3, "noise redone");
}

TEST_P(GizmoRollupTest, EnabledStatesFollowChangesMadeElsewhere) {
    GizmoObject* g = Add(C());
    Edit(g);
    g->pblock->SetValue(C().Param(TAIL_NOISE_TYPE), 0, 2);
    g->pblock->SetValue(C().Param(TAIL_SHELL), 0, 1);
    PumpMessages();
    EXPECT_TRUE(State(C().noiseType[2]).checked);
    ExpectEnabledStates(true, 2, "fractal and a shell set from outside the panel");
    g->pblock->SetValue(C().Param(TAIL_NOISE_TYPE), 0, 0);
    PumpMessages();
    ExpectEnabledStates(true, 0, "noise switched off from outside");
}

// High and Low kept in order.

struct CouplingCase {
    const char* why;
    /// Spin (drag) or type into High or Low.
    bool typed;
    bool high;
    float value;
    float wantHigh;
    float wantLow;
};

std::ostream& operator<<(std::ostream& os, const CouplingCase& c) {
    return os << c.why;
}

TEST_P(GizmoRollupTest, HighAndLowTakeEachOtherAlongInOneUndoStep) {
    const CouplingCase cases[] = {
        {"High dragged below Low", false, true, 0.2f, 0.2f, 0.2f},
        {"High typed below Low", true, true, 0.1f, 0.1f, 0.1f},
        {"Low dragged above High", false, false, 0.8f, 0.8f, 0.8f},
        {"Low typed above High", true, false, 0.9f, 0.9f, 0.9f},
        {"High moved, still above Low", false, true, 0.5f, 0.5f, 0.4f},
        {"Low moved onto High", true, false, 0.6f, 0.6f, 0.6f},
    };
    for (const CouplingCase& c : cases) {
        GizmoObject* g = Add(C());
        g->pblock->SetValue(C().Param(TAIL_HIGH), 0, 0.6f);
        g->pblock->SetValue(C().Param(TAIL_LOW), 0, 0.4f);
        g->pblock->SetValue(C().Param(TAIL_NOISE_TYPE), 0, 1);
        Edit(g);
        int steps = theHold.NumUndo();
        HWND spinner = Item(c.high ? C().highSpin : C().lowSpin);
        std::string text = std::to_string(c.value);
        ASSERT_TRUE(c.typed ? TypeText(spinner, text) : SpinTo(spinner, c.value)) << c;
        EXPECT_FLOAT_EQ(Value(g, C().Param(TAIL_HIGH)), c.wantHigh) << c;
        EXPECT_FLOAT_EQ(Value(g, C().Param(TAIL_LOW)), c.wantLow) << c;
        EXPECT_FLOAT_EQ(State(C().highSpin).value, c.wantHigh) << c << ": shown";
        EXPECT_FLOAT_EQ(State(C().lowSpin).value, c.wantLow) << c << ": shown";
        EXPECT_EQ(theHold.NumUndo(), steps + 1) << c << ": one step";

        ASSERT_TRUE(theHold.Undo());
        PumpMessages();
        EXPECT_FLOAT_EQ(Value(g, C().Param(TAIL_HIGH)), 0.6f) << c << ": undone";
        EXPECT_FLOAT_EQ(Value(g, C().Param(TAIL_LOW)), 0.4f) << c << ": undone";
        EXPECT_FLOAT_EQ(State(C().lowSpin).value, 0.4f) << c << ": shown undone";
    }
}

TEST_P(GizmoRollupTest, ACancelledDragPutsBothBack) {
    GizmoObject* g = Add(C());
    g->pblock->SetValue(C().Param(TAIL_LOW), 0, 0.4f);
    g->pblock->SetValue(C().Param(TAIL_NOISE_TYPE), 0, 1);
    Edit(g);
    int steps = theHold.NumUndo();
    ASSERT_TRUE(SpinAndCancel(Item(C().highSpin), 0.1f));
    EXPECT_EQ(Value(g, C().Param(TAIL_HIGH)), 1.0f);
    EXPECT_EQ(Value(g, C().Param(TAIL_LOW)), 0.4f);
    EXPECT_EQ(State(C().lowSpin).value, 0.4f);
    EXPECT_EQ(theHold.NumUndo(), steps);
}

TEST_P(GizmoRollupTest, CouplingInAnimateModeKeysBothAtThePanelTime) {
    GizmoObject* g = Add(C());
    g->pblock->SetValue(C().Param(TAIL_LOW), 0, 0.4f);
    g->pblock->SetValue(C().Param(TAIL_NOISE_TYPE), 0, 1);
    Edit(g);
    ip->SetTime(1600);
    ip->SetAnimateMode(TRUE);
    ASSERT_TRUE(SpinTo(Item(C().highSpin), 0.2f));
    ip->SetAnimateMode(FALSE);
    EXPECT_FLOAT_EQ(Value(g, C().Param(TAIL_LOW), 1600), 0.2f);
    EXPECT_FLOAT_EQ(Value(g, C().Param(TAIL_LOW), 0), 0.4f) << "a key, not a new constant";
    EXPECT_FLOAT_EQ(Value(g, C().Param(TAIL_HIGH), 0), 1.0f);
}

// A page left open for the class must not reach a gizmo that has gone.

TEST_P(GizmoRollupTest, APageLeftOpenLetsGoOfAGizmoWhoseEditingEnded) {
    GizmoObject* gone = Add(C());
    INode* goneNode = nodes.back();
    GizmoObject* next = Add(C());
    next->pblock->SetValue(0, 0, 5.0f);
    // A host that ends editing without removing the class's pages, as it does on its way to
    // the next gizmo of the class, and deletes the gizmo before it gets there.
    gone->BeginEditParams(ip, 0, nullptr);
    gone->EndEditParams(ip, 0, nullptr);
    MakerWatch block(gone->pblock);
    ip->DeleteNode(goneNode);
    EXPECT_EQ(block.Get(), nullptr) << "the page kept no hold on the block";
    ASSERT_NE(Page(), nullptr) << "the page stays for the next gizmo";
    EXPECT_EQ(C().rollup->paramMap->GetParamBlock(), nullptr);
    EXPECT_TRUE(SpinTo(Item(C().floatSpinners[0]), 2.0f));
    EXPECT_TRUE(Click(Item(C().shell)));

    next->BeginEditParams(ip, 0, nullptr);
    PumpMessages();
    EXPECT_EQ(State(C().floatSpinners[0]).value, 5.0f);
    ExpectEnabledStates(false, 0, "the next gizmo's own states");
    ASSERT_TRUE(SpinTo(Item(C().floatSpinners[0]), 6.0f));
    EXPECT_EQ(Value(next, 0), 6.0f);
    next->EndEditParams(ip, END_EDIT_REMOVEUI, nullptr);
}

TEST_P(GizmoRollupTest, UndoingTheCreationTakesTheRollupDown) {
    ViewExp view(ViewCamera(), 640, 480);
    {
        ObjectCreation creation(C().make(), &view);
        creation.Point(IPoint2(320, 240));
        for (int i = 0; i < 4 && creation.GetState() == ObjectCreation::CREATING; ++i)
            creation.Point(IPoint2(340 + 10 * i, 220 - 10 * i));
        ASSERT_EQ(creation.GetState(), ObjectCreation::DONE);
    }
    ASSERT_NE(Page(), nullptr);
    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(GizmoObject::editedGizmo, nullptr);
    EXPECT_EQ(C().rollup->paramMap, nullptr) << "no panel for a gizmo that left the scene";
    EXPECT_EQ(ip->NumRollupPages(), 0);
}

TEST_P(GizmoRollupTest, AGizmoFreedWhileEditedLeavesItsBlockWithThePage) {
    // An object outside the scene, freed while the panel shows it: nobody tells it its editing
    // ended, and the page stays up.
    GizmoObject* loose = C().make();
    ip->EditObjectParams(loose);
    PumpMessages();
    IParamBlock* shown = loose->pblock;
    loose->MaybeAutoDelete();
    EXPECT_EQ(GizmoObject::editedGizmo, nullptr);
    ASSERT_NE(Page(), nullptr);
    ASSERT_EQ(C().rollup->paramMap->GetParamBlock(), shown) << "held by the map, not freed";
    ASSERT_TRUE(SpinTo(Item(C().floatSpinners[0]), 2.0f));
    ASSERT_TRUE(Click(Item(C().noiseType[1])));
    ExpectEnabledStates(false, 1, "the page still works on the block it holds");

    GizmoObject* next = Add(C());
    Edit(next);
    EXPECT_EQ(C().rollup->paramMap->GetParamBlock(), next->pblock);
    ExpectEnabledStates(false, 0, "re-pointed to the next gizmo");
}

// Replaced procedures are freed, each once.

class CountingProc : public ParamMapUserDlgProc {
public:
    explicit CountingProc(int& deletes) : deletes_(deletes) {}
    BOOL DlgProc(TimeValue, IParamMap*, HWND, UINT, WPARAM, LPARAM) override { return FALSE; }
    void DeleteThis() override {
        ++deletes_;
        delete this;
    }

private:
    int& deletes_;
};

TEST_P(GizmoRollupTest, EveryProcedureTheMapLetsGoOfIsFreed) {
    GizmoObject* first = Add(C());
    GizmoObject* second = Add(C());
    Edit(first);
    int deletes = 0;
    C().rollup->paramMap->SetUserDlgProc(new CountingProc(deletes));
    Edit(second);
    EXPECT_EQ(deletes, 1) << "replaced by the second gizmo's procedure";
    ParamMapUserDlgProc* secondProc = C().rollup->paramMap->GetUserDlgProc();
    EXPECT_NE(dynamic_cast<GizmoDlgProc*>(secondProc), nullptr);

    C().rollup->paramMap->SetUserDlgProc(new CountingProc(deletes));
    ip->ClearNodeSelection();
    EXPECT_EQ(deletes, 2) << "freed with the map";
}

// The sphere's radii kept in order.

class SphereRollupTest : public RollupFixture {
protected:
    HWND Item(int id) const { return GetDlgItem(PageOf(SphereGizmo::rollup), id); }
};

TEST_F(SphereRollupTest, StartAndEndRadiusTakeEachOtherAlongInOneUndoStep) {
    const struct {
        const char* why;
        bool typed;
        bool start;
        float value;
        float wantStart;
        float wantEnd;
    } cases[] = {
        {"Start dragged past End", false, true, 25.0f, 25.0f, 25.0f},
        {"Start typed past End", true, true, 30.0f, 30.0f, 30.0f},
        {"End dragged inside Start", false, false, 5.0f, 5.0f, 5.0f},
        {"End typed inside Start", true, false, 4.0f, 4.0f, 4.0f},
        {"End moved, still outside Start", false, false, 15.0f, 10.0f, 15.0f},
    };
    for (const auto& c : cases) {
        GizmoObject* g = Add(CASES[2]);
        g->pblock->SetValue(SPHERE_START_RADIUS, 0, 10.0f);
        g->pblock->SetValue(SPHERE_END_RADIUS, 0, 20.0f);
        Edit(g);
        int steps = theHold.NumUndo();
        HWND spinner = Item(c.start ? IDC_SPHERE_START_SPIN : IDC_SPHERE_END_SPIN);
        ASSERT_TRUE(c.typed ? TypeText(spinner, std::to_string(c.value)) : SpinTo(spinner, c.value))
            << c.why;
        EXPECT_FLOAT_EQ(Value(g, SPHERE_START_RADIUS), c.wantStart) << c.why;
        EXPECT_FLOAT_EQ(Value(g, SPHERE_END_RADIUS), c.wantEnd) << c.why;
        EXPECT_FLOAT_EQ(GetControlState(Item(IDC_SPHERE_END_SPIN)).value, c.wantEnd) << c.why;
        EXPECT_FLOAT_EQ(GetControlState(Item(IDC_SPHERE_START_SPIN)).value, c.wantStart) << c.why;
        EXPECT_EQ(theHold.NumUndo(), steps + 1) << c.why;
        ASSERT_TRUE(theHold.Undo());
        EXPECT_FLOAT_EQ(Value(g, SPHERE_START_RADIUS), 10.0f) << c.why << ": undone";
        EXPECT_FLOAT_EQ(Value(g, SPHERE_END_RADIUS), 20.0f) << c.why << ": undone";
    }
}

// The About page's procedure, which the map's panel shares.

TEST_F(RollupFixture, TheAboutProcedureKeepsWhatItWasOpenedWith) {
    HWND about = CreateDialogParam(moduleInstance, IDD_GIZMO_ABOUT, nullptr, GizmoAboutDlgProc,
                                   static_cast<LPARAM>(0x5EED));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(GetWindowLong(about, GWL_USERDATA), 0x5EED);
    EXPECT_EQ(GizmoAboutDlgProc(about, WM_INITDIALOG, 0, 7), TRUE);
    EXPECT_EQ(GetWindowLong(about, GWL_USERDATA), 7);
    EXPECT_EQ(GizmoAboutDlgProc(about, WM_COMMAND, 0, 9), FALSE);
    EXPECT_EQ(GetWindowLong(about, GWL_USERDATA), 7) << "other messages leave it";

    std::vector<ControlState> controls = GetDialogControlStates(about);
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0].text, "Velorin v1.2f");
    EXPECT_EQ(controls[1].kind, ControlKind::Bitmap);
    EXPECT_EQ(controls[1].bitmapId, IDB_VELORIN_EMBLEM);
    const Bitmap* emblem = GetControlBitmap(controls[1].hwnd);
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(emblem->width, 66);
    EXPECT_EQ(emblem->height, 54);
    DestroyWindow(about);
}

} // namespace
