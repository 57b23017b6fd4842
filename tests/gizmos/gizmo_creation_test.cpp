#include "gizmos/gizmo_blocks.h"
#include "host/core/hold.h"
#include "host/scene/create_mouse_callback.h"
#include "host/scene/object_creation.h"
#include "host/scene/view_exp.h"

#include "tests/support/gizmo_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Creation in a top view with `pixelsPerUnit` pixels per world unit, centred on the origin:
// world (x, y) shows at pixel (320 + x * ppu, 240 - y * ppu).
class GizmoCreation : public GizmoScene {
protected:
    void TearDown() override {
        creation.reset();
        GizmoScene::TearDown();
    }
    void Begin(GizmoObject* gizmo, float pixelsPerUnit = 1.0f) {
        ppu = pixelsPerUnit;
        vpt = std::make_unique<ViewExp>(ViewCamera::Orthographic(Matrix3(), ppu), 640, 480);
        creation = std::make_unique<ObjectCreation>(gizmo, vpt.get());
        made = gizmo;
    }
    IPoint2 At(float x, float y) const {
        return {static_cast<int>(std::lround(320 + x * ppu)),
                static_cast<int>(std::lround(240 - y * ppu))};
    }
    int Press(IPoint2 m, int flags = 0) { return creation->Point(m, flags); }
    int Move(IPoint2 m, int flags = 0) { return creation->Move(m, flags); }
    /// A drag from the current point to `m`, ending with the click there.
    int DragTo(IPoint2 m, int flags = 0) {
        Move(m, flags);
        return creation->Point(m, flags);
    }
    float P(int index) const { return Param(made, index); }
    Matrix3 NodeTM() const { return creation->GetNode()->GetNodeTM(0); }
    void ExpectAborted(const char* why) {
        EXPECT_EQ(creation->GetState(), ObjectCreation::ABORTED) << why;
        EXPECT_EQ(creation->GetNode(), nullptr) << why;
        EXPECT_EQ(ip->NumSceneNodes(), 3) << why << ": the new node is gone again";
    }

    float ppu = 1.0f;
    std::unique_ptr<ViewExp> vpt;
    std::unique_ptr<ObjectCreation> creation;
    GizmoObject* made = nullptr;
};

void ExpectTrans(const Matrix3& tm, const Point3& want, const char* why = "") {
    Point3 got = tm.GetTrans();
    EXPECT_NEAR(got.x, want.x, 1e-4f) << tm << " " << why;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << tm << " " << why;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << tm << " " << why;
}

// Box.

TEST_F(GizmoCreation, BoxBaseThenHeightThenFalloff) {
    Begin(new BoxGizmo);
    EXPECT_EQ(Press(At(0, 0)), CREATE_CONTINUE);
    EXPECT_EQ(P(BOX_WIDTH), 0.0f);
    EXPECT_EQ(DragTo(At(10, 20)), CREATE_CONTINUE);
    EXPECT_NEAR(P(BOX_WIDTH), 10.0f, 1e-5f);
    EXPECT_NEAR(P(BOX_LENGTH), 20.0f, 1e-5f);
    EXPECT_NEAR(P(BOX_HEIGHT), 0.01f, 1e-6f) << "a base only, so far";
    ExpectTrans(NodeTM(), Point3(5, 10, 0));

    // Height: the mouse 30 pixels up from the release.
    EXPECT_EQ(DragTo(At(10, 50)), CREATE_CONTINUE);
    EXPECT_NEAR(P(BOX_HEIGHT), 30.0f, 1e-4f);
    ExpectTrans(NodeTM(), Point3(5, 10, 0), "the pivot stays in the plane of the press");

    EXPECT_EQ(Move(At(10, 52)), CREATE_CONTINUE);
    EXPECT_NEAR(P(BOX_FALLOFF), 2.0f, 1e-4f);
    EXPECT_EQ(creation->Point(At(10, 52)), CREATE_STOP);
    EXPECT_EQ(creation->GetState(), ObjectCreation::DONE);
    EXPECT_STREQ(creation->GetNode()->GetName(), "VelBox002");
    EXPECT_TRUE(creation->GetNode()->Selected());
    ASSERT_EQ(theHold.NumUndo(), 1);
    EXPECT_EQ(theHold.UndoLabel(), "Create");
    EXPECT_EQ(NodeTM().GetRow(0), Point3(1, 0, 0)) << "never rotated";
}

TEST_F(GizmoCreation, BoxDraggedDownwardsStoresNegativeHeightAndFalloff) {
    Begin(new BoxGizmo);
    Press(At(0, 0));
    DragTo(At(10, 20));
    DragTo(At(10, -10));
    EXPECT_NEAR(P(BOX_HEIGHT), -30.0f, 1e-4f);
    EXPECT_EQ(creation->Point(At(10, -15)), CREATE_STOP);
    EXPECT_NEAR(P(BOX_FALLOFF), -5.0f, 1e-4f);
}

TEST_F(GizmoCreation, BoxWithCtrlHasASquareBaseCentredOnThePress) {
    Begin(new BoxGizmo);
    Press(At(0, 0));
    Move(At(3, -5), MOUSE_CTRL);
    EXPECT_NEAR(P(BOX_WIDTH), 10.0f, 1e-5f);
    EXPECT_NEAR(P(BOX_LENGTH), 10.0f, 1e-5f);
    ExpectTrans(NodeTM(), Point3(0, 0, 0));

    Move(At(3, -5));
    EXPECT_NEAR(P(BOX_WIDTH), 3.0f, 1e-5f) << "Ctrl let go: corner to corner again";
    EXPECT_NEAR(P(BOX_LENGTH), 5.0f, 1e-5f);
    ExpectTrans(NodeTM(), Point3(1.5f, -2.5f, 0));

    creation->Point(At(3, -5), MOUSE_CTRL);
    DragTo(At(3, 5));
    EXPECT_NEAR(P(BOX_WIDTH), 10.0f, 1e-5f) << "the square decided at the release stays";
    ExpectTrans(NodeTM(), Point3(0, 0, 0), "still square");
}

TEST_F(GizmoCreation, BoxCornersSnapToTheGrid) {
    Begin(new BoxGizmo);
    vpt->SetGridSnap(TRUE, 10.0f);
    Press(At(4, 3));
    DragTo(At(18, -12));
    EXPECT_NEAR(P(BOX_WIDTH), 20.0f, 1e-5f);
    EXPECT_NEAR(P(BOX_LENGTH), 10.0f, 1e-5f);
    ExpectTrans(NodeTM(), Point3(10, -5, 0));
    DragTo(At(18, 15)); // 27 pixels up: snapped to 30
    EXPECT_NEAR(P(BOX_HEIGHT), 30.0f, 1e-4f);
}

struct ReleaseCase {
    float ppu;
    int dx, dy; // release offset from the press, in pixels
    bool aborts;
};

std::ostream& operator<<(std::ostream& os, const ReleaseCase& c) {
    return os << "release " << c.dx << ", " << c.dy << " px away at " << c.ppu << " px/unit";
}

// Fewer than 3 whole pixels (the distance truncated), or a base under 0.1 units, is no box;
// the cylinder has the same rule for its radius.
const ReleaseCase RELEASES[] = {
    {1, 2, 0, true},   {1, 2, 2, true},   {1, 3, 0, false},    {1, 0, -3, false},
    {100, 5, 0, true}, {100, 5, 5, true}, {100, 20, 0, false},
};

TEST_F(GizmoCreation, SmallBoxBasesAbortAtTheRelease) {
    for (const ReleaseCase& c : RELEASES) {
        Begin(new BoxGizmo, c.ppu);
        IPoint2 press = At(0, 0);
        Press(press);
        int result = DragTo(press + IPoint2(c.dx, c.dy));
        EXPECT_EQ(result, c.aborts ? CREATE_ABORT : CREATE_CONTINUE) << c;
        if (c.aborts) ExpectAborted("small box");
        creation.reset();
        EXPECT_EQ(ip->NumSceneNodes(), 3) << c << ": unfinished creations are rolled back";
    }
}

// With Ctrl the base is the square about the press, twice the larger offset on a side, and
// that square decides: 3 px at 100 px/unit make a 0.06 square, too small; 5 px a 0.1 square,
// which is a box although its corner-to-corner base would not be.
const ReleaseCase SQUARE_RELEASES[] = {
    {1, 2, 0, true}, {1, 3, 0, false}, {100, 3, 0, true}, {100, 5, 0, false}, {100, 0, -5, false},
};

TEST_F(GizmoCreation, SmallSquareBoxBasesAbortAtTheReleaseWithCtrl) {
    for (const ReleaseCase& c : SQUARE_RELEASES) {
        Begin(new BoxGizmo, c.ppu);
        IPoint2 press = At(0, 0);
        Press(press);
        int result = DragTo(press + IPoint2(c.dx, c.dy), MOUSE_CTRL);
        EXPECT_EQ(result, c.aborts ? CREATE_ABORT : CREATE_CONTINUE) << c << " with Ctrl";
        if (c.aborts) ExpectAborted("small square box");
        creation.reset();
    }
}

TEST_F(GizmoCreation, SmallCylinderRadiiAbortAtTheRelease) {
    for (const ReleaseCase& c : RELEASES) {
        Begin(new CylinderGizmo, c.ppu);
        IPoint2 press = At(0, 0);
        Press(press);
        EXPECT_EQ(DragTo(press + IPoint2(c.dx, c.dy)), c.aborts ? CREATE_ABORT : CREATE_CONTINUE)
            << c;
        creation.reset();
    }
}

TEST_F(GizmoCreation, ARightClickAbortsAtAnyStep) {
    for (int steps = 0; steps < 4; ++steps) {
        Begin(new BoxGizmo);
        IPoint2 points[] = {At(0, 0), At(10, 20), At(10, 50), At(10, 55)};
        for (int i = 0; i < steps; ++i) DragTo(points[i]);
        EXPECT_EQ(creation->Abort(), CREATE_ABORT) << "after " << steps << " steps";
        EXPECT_EQ(creation->GetState(), ObjectCreation::ABORTED);
        EXPECT_EQ(ip->NumSceneNodes(), 3) << "after " << steps << " steps";
    }
}

// Cylinder.

TEST_F(GizmoCreation, CylinderRadiusThenHeightThenFalloff) {
    Begin(new CylinderGizmo);
    Press(At(5, 5));
    EXPECT_NEAR(P(CYL_RADIUS), 0.01f, 1e-6f);
    EXPECT_NEAR(P(CYL_HEIGHT), 0.01f, 1e-6f);
    DragTo(At(5, 25));
    EXPECT_NEAR(P(CYL_RADIUS), 20.0f, 1e-5f);
    ExpectTrans(NodeTM(), Point3(5, 5, 0));
    DragTo(At(5, 65)); // 40 up from the release
    EXPECT_NEAR(P(CYL_HEIGHT), 40.0f, 1e-4f);
    Move(At(5, 62));
    EXPECT_NEAR(P(CYL_FALLOFF), -3.0f, 1e-4f) << "signed";
    EXPECT_EQ(creation->Point(At(5, 68)), CREATE_STOP);
    EXPECT_NEAR(P(CYL_FALLOFF), 3.0f, 1e-4f);
    ExpectTrans(NodeTM(), Point3(5, 5, 0));
}

struct TurnCase {
    float x, y; // radius drag target from the centre
    int flags;
    float degrees;
    Point3 centre = {0, 0, 0}; // the press
};

std::ostream& operator<<(std::ostream& os, const TurnCase& c) {
    return os << "press at " << c.centre << ", drag to (" << c.x << ", " << c.y
              << ") from there, flags " << c.flags;
}

TEST_F(GizmoCreation, CylinderTurnsTowardsTheMouseInSnappedStepsWithCtrl) {
    const TurnCase cases[] = {
        {20, 20, MOUSE_CTRL, 45},
        {30, 10, MOUSE_CTRL, 20},
        {-10, 0, MOUSE_CTRL, 180},
        {30, 10, 0, 0},
        {20, 20, MOUSE_SHIFT, 0},
        // Away from the origin the node turns about its centre, which stays where pressed.
        {20, 20, MOUSE_CTRL, 45, {40, -30, 0}},
        {-10, 0, MOUSE_CTRL, 180, {-50, 60, 0}},
    };
    for (const TurnCase& c : cases) {
        auto* cyl = new CylinderGizmo;
        Begin(cyl);
        cyl->BeginEditParams(ip, BEGIN_EDIT_CREATE, nullptr);
        Press(At(c.centre.x, c.centre.y));
        Move(At(c.centre.x + c.x, c.centre.y + c.y), c.flags);
        float a = c.degrees * std::numbers::pi_v<float> / 180.0f;
        Matrix3 tm = NodeTM();
        EXPECT_NEAR(tm.GetRow(0).x, std::cos(a), 1e-5f) << c;
        EXPECT_NEAR(tm.GetRow(0).y, std::sin(a), 1e-5f) << c;
        EXPECT_NEAR(tm.GetRow(1).x, -std::sin(a), 1e-5f) << c;
        ExpectTrans(tm, c.centre);
        EXPECT_NEAR(P(CYL_RADIUS), std::hypot(c.x, c.y), 1e-4f) << c;
        cyl->EndEditParams(ip, 0, nullptr);
        creation.reset();
    }
}

TEST_F(GizmoCreation, CylinderLetGoOfCtrlIsUnrotatedAgain) {
    auto* cyl = new CylinderGizmo;
    Begin(cyl);
    cyl->BeginEditParams(ip, BEGIN_EDIT_CREATE, nullptr);
    Press(At(0, 0));
    Move(At(20, 20), MOUSE_CTRL);
    ASSERT_NE(NodeTM().GetRow(0), Point3(1, 0, 0));
    Move(At(20, 20));
    EXPECT_EQ(NodeTM().GetRow(0), Point3(1, 0, 0));
    EXPECT_EQ(NodeTM().GetRow(1), Point3(0, 1, 0));
    cyl->EndEditParams(ip, 0, nullptr);
}

TEST_F(GizmoCreation, CylinderCreatedByMouseTurnsWithCtrlOnlyWhileEdited) {
    // Creating by mouse opens the object's parameters, which gives it the interface to snap
    // the angle with.
    Begin(new CylinderGizmo);
    Press(At(0, 0));
    Move(At(20, 20), MOUSE_CTRL);
    EXPECT_NEAR(NodeTM().GetRow(0).x, std::cos(std::numbers::pi_v<float> / 4), 1e-5f);
    creation.reset();

    Begin(new CylinderGizmo);
    ip->EndObjectParams();
    Press(At(0, 0));
    Move(At(20, 20), MOUSE_CTRL);
    EXPECT_EQ(NodeTM().GetRow(0), Point3(1, 0, 0)) << "no interface to snap the angle with";
}

TEST_F(GizmoCreation, CylinderHeightClickNearTheFirstPressAborts) {
    Begin(new CylinderGizmo);
    Press(At(0, 0));
    DragTo(At(20, 0));
    Move(At(1, 1));
    EXPECT_EQ(creation->Point(At(1, 1)), CREATE_ABORT);
    ExpectAborted("height click 1.4 px from the press");

    Begin(new CylinderGizmo);
    Press(At(0, 0));
    DragTo(At(20, 0));
    EXPECT_EQ(DragTo(At(0, 5)), CREATE_CONTINUE) << "5 px from the press";
    EXPECT_NEAR(P(CYL_HEIGHT), 5.0f, 1e-4f);
}

// Sphere.

TEST_F(GizmoCreation, SphereStepThreeMovesTheEndAndLowersTheStart) {
    Begin(new SphereGizmo);
    Press(At(7, -3));
    DragTo(At(17, -3));
    EXPECT_NEAR(P(SPHERE_START_RADIUS), 10.0f, 1e-5f);
    EXPECT_NEAR(P(SPHERE_END_RADIUS), 10.0f, 1e-5f);
    Move(At(12, -3));
    EXPECT_NEAR(P(SPHERE_END_RADIUS), 5.0f, 1e-5f);
    EXPECT_NEAR(P(SPHERE_START_RADIUS), 5.0f, 1e-5f) << "pulled in with the end";
    Move(At(15, -3));
    EXPECT_NEAR(P(SPHERE_END_RADIUS), 8.0f, 1e-5f);
    EXPECT_NEAR(P(SPHERE_START_RADIUS), 5.0f, 1e-5f) << "not pushed back out";
    EXPECT_EQ(creation->Point(At(27, -3)), CREATE_STOP);
    EXPECT_NEAR(P(SPHERE_END_RADIUS), 20.0f, 1e-5f);
    EXPECT_NEAR(P(SPHERE_START_RADIUS), 5.0f, 1e-5f);
    ExpectTrans(NodeTM(), Point3(7, -3, 0));
    EXPECT_EQ(NodeTM().GetRow(0), Point3(1, 0, 0));
}

TEST_F(GizmoCreation, SpherePressAndReleaseWithoutDragGoesOnToTheThirdStep) {
    Begin(new SphereGizmo);
    Press(At(0, 0));
    EXPECT_EQ(creation->Point(At(0, 0)), CREATE_CONTINUE) << "no minimum size for a sphere";
    EXPECT_EQ(P(SPHERE_START_RADIUS), 0.0f);
    EXPECT_EQ(P(SPHERE_END_RADIUS), 0.0f);
    EXPECT_EQ(creation->CurrentPoint(), 2);
    EXPECT_EQ(creation->Point(At(3, 4)), CREATE_STOP);
    EXPECT_NEAR(P(SPHERE_END_RADIUS), 5.0f, 1e-5f);
    EXPECT_EQ(P(SPHERE_START_RADIUS), 0.0f);
}

TEST_F(GizmoCreation, OtherMessagesContinue) {
    auto* ball = new SphereGizmo;
    CreateMouseCallBack* cb = ball->GetCreateMouseCallBack();
    ViewExp view(ViewCamera(), 640, 480);
    Matrix3 mat;
    EXPECT_EQ(cb->proc(&view, MOUSE_FREEMOVE, 0, 0, IPoint2(), mat), CREATE_CONTINUE);
    EXPECT_EQ(cb->proc(&view, MOUSE_ABORT, 1, 0, IPoint2(), mat), CREATE_ABORT);
    EXPECT_EQ(cb->GetMode(), CLICK_DRAG_CLICK);
    EXPECT_FALSE(cb->TolerateOrthoMode());
    EXPECT_EQ(mat, Matrix3()) << "nothing placed";
    ball->DeleteThis();
}

} // namespace
