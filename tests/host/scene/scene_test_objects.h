// Small scene objects for the scene-layer tests: a helper drawn as one segment along local X
// that counts its live instances, a creation callback that records what the host sent, and a
// fixture that gives every test a fresh scene.
#pragma once

#include "host/core/hold.h"
#include "host/core/reference_target.h"
#include "host/scene/create_mouse_callback.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/scene/view_exp.h"
#include "host/viewport/graphics_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

/// Records every call; answers with `answer` (CREATE_CONTINUE when unset).
class RecordingCallBack : public CreateMouseCallBack {
public:
    struct Call {
        int msg, point, flags;
        IPoint2 m;
        Matrix3 mat;
    };
    int proc(ViewExp*, int msg, int point, int flags, IPoint2 m, Matrix3& mat) override {
        calls.push_back({msg, point, flags, m, mat});
        return answer ? answer(msg, point, mat) : CREATE_CONTINUE;
    }
    std::vector<Call> calls;
    std::function<int(int msg, int point, Matrix3& mat)> answer;
};

/// One BeginEditParams or EndEditParams the host made.
struct EditCall {
    bool begin;
    Animatable* self;
    ULONG flags;
    /// The object edited before (begin) or next (end).
    Animatable* other;
    bool operator==(const EditCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const EditCall& c) {
    return os << (c.begin ? "begin " : "end ") << c.self << " flags " << c.flags << " other "
              << c.other;
}

/// The segment from (-10, 0, 0) to (10, 0, 0) in its node's space, picked within 2 pixels.
class SegmentObject : public HelperObject {
public:
    static inline int live = 0;
    SegmentObject() { ++live; }
    ~SegmentObject() override {
        DeleteAllRefsFromMe();
        --live;
    }
    Class_ID ClassID() override { return Class_ID(0x5E6, 0x1); }
    const TCHAR* GetObjectName() override { return "Segment"; }
    CreateMouseCallBack* GetCreateMouseCallBack() override { return callBack; }

    int Display(TimeValue t, INode* node, ViewExp* vpt, int) override {
        Draw(t, node, vpt->GetGW());
        return 0;
    }
    int HitTest(TimeValue t, INode* node, int type, int crossing, int, IPoint2* p,
                ViewExp* vpt) override {
        GraphicsWindow* gw = vpt->GetGW();
        HitRegion region;
        MakeHitRegion(region, type, crossing, 2, p);
        DWORD limits = gw->getRndLimits();
        gw->setRndLimits(limits | GW_PICK);
        gw->setHitRegion(&region);
        gw->clearHitCode();
        Draw(t, node, gw);
        gw->setRndLimits(limits);
        return gw->getHitCode();
    }

    void BeginEditParams(IObjParam*, ULONG flags, Animatable* prev) override {
        if (editLog) editLog->push_back({true, this, flags, prev});
    }
    void EndEditParams(IObjParam*, ULONG flags, Animatable* next) override {
        if (editLog) editLog->push_back({false, this, flags, next});
    }

    RecordingCallBack* callBack = nullptr;
    /// Where the edit-session calls go; none are kept when null.
    std::vector<EditCall>* editLog = nullptr;

private:
    static void Draw(TimeValue t, INode* node, GraphicsWindow* gw) {
        gw->setTransform(node->GetObjectTM(t));
        Point3 ends[2] = {{-10, 0, 0}, {10, 0, 0}};
        gw->polyline(2, ends, nullptr, FALSE, nullptr);
    }
};

/// A new node of a segment along world X at height `y`: the interface's top view shows it at
/// pixel row 240 - y, from column 310 to 330.
inline INode* SegmentAt(IObjParam* ip, float y) {
    INode* node = ip->CreateObjectNode(new SegmentObject);
    node->SetNodeTM(0, TransMatrix(Point3(0, y, 0)));
    return node;
}

/// An empty scene and undo history for every test, and a check that no segment outlives it.
/// A derived fixture lets go of what it holds before calling TearDown.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        theHold.ResetForTests();
        ResetCOREInterfaceForTests();
        SegmentObject::live = 0;
        ip = GetCOREInterface();
    }
    void TearDown() override {
        theHold.ResetForTests();
        ResetCOREInterfaceForTests();
        EXPECT_EQ(SegmentObject::live, 0) << "objects left alive";
    }

    IObjParam* ip = nullptr;
};
