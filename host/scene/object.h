// Scene objects: what a node shows, draws, bounds and picks, and what the pipeline evaluates
// it to. Helper objects are the non-renderable kind the gizmos belong to.
#pragma once

#include "host/core/reference_target.h"
#include "host/math/box3.h"
#include "host/math/matrix3.h"
#include "host/viewport/ipoint2.h"
#include "host/viewport/ray.h"

class INode;
class ViewExp;
class CreateMouseCallBack;
class Object;

/// The result of evaluating an object at a time: the object the pipeline ends in.
class ObjectState {
public:
    ObjectState() = default;
    explicit ObjectState(Object* ob) : obj(ob) {}
    /// Null when there is nothing to evaluate (no object, or a hidden node left out).
    Object* obj = nullptr;
};

class Object : public ReferenceTarget {
public:
    /// Draws the object for `inode` into the viewport's graphics window; 0 when done.
    virtual int Display(TimeValue, INode*, ViewExp*, int /*flags*/) { return 0; }
    /// TRUE when the object, drawn for `inode`, meets the hit region of `type` and `crossing`
    /// made from the screen points `p`.
    virtual int HitTest(TimeValue, INode*, int /*type*/, int /*crossing*/, int /*flags*/,
                        IPoint2* /*p*/, ViewExp*) {
        return FALSE;
    }
    /// World-space bounds for `inode`; the base leaves the box empty.
    virtual void GetWorldBoundBox(TimeValue, INode*, ViewExp*, Box3& box) { box.Init(); }
    /// Object-space bounds; the base leaves the box empty.
    virtual void GetLocalBoundBox(TimeValue, INode*, ViewExp*, Box3& box) { box.Init(); }
    /// Bounds of the object's points after `tm` (identity when null); `useSel` asks for the
    /// selected points only. The base leaves the box empty.
    virtual void GetDeformBBox(TimeValue, Box3& box, Matrix3* /*tm*/ = nullptr,
                               BOOL /*useSel*/ = FALSE) {
        box.Init();
    }

    /// The object at `t` at the end of its pipeline: the object itself unless it converts.
    virtual ObjectState Eval(TimeValue) { return ObjectState(this); }
    /// How long the evaluated object stays the same around `t`.
    virtual Interval ObjectValidity(TimeValue) { return FOREVER; }

    /// The callback that builds the object from mouse input; null when it cannot be created
    /// interactively.
    virtual CreateMouseCallBack* GetCreateMouseCallBack() { return nullptr; }
    /// The name shown for the object in the user interface.
    virtual const TCHAR* GetObjectName() { return "Object"; }
    /// Sets `s` to the stem from which names of new nodes holding this object are made.
    virtual void InitNodeName(TSTR& s) { s = GetObjectName(); }

    virtual int CanConvertToType(Class_ID) { return FALSE; }
    /// The object converted to class `obtype` at `t`: itself, a new object, or null.
    virtual Object* ConvertToType(TimeValue, Class_ID) { return nullptr; }

    virtual int IsRenderable() { return TRUE; }
    /// TRUE when the viewports draw the object in its node's wire colour.
    virtual BOOL UsesWireColor() { return TRUE; }
    /// TRUE with the distance along `ray` and the surface normal at the nearest hit.
    virtual int IntersectRay(TimeValue, Ray& /*ray*/, float& /*at*/, Point3& /*norm*/) {
        return FALSE;
    }
};

/// Objects that help modelling (dummies, tape measures, gizmos): never rendered.
class HelperObject : public Object {
public:
    SClass_ID SuperClassID() override { return HELPER_CLASS_ID; }
    int IsRenderable() override { return FALSE; }
};
