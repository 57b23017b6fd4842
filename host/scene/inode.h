// Scene nodes: a named place in the scene that holds an object (its reference 0) with a
// transform over time, selection and hidden state, and a wire colour.
#pragma once

#include "host/core/class_desc.h"
#include "host/core/reference_target.h"
#include "host/scene/node_transform.h"
#include "host/scene/object.h"

inline constexpr SClass_ID BASENODE_CLASS_ID = 0x1;
/// Class id of the host's scene node (super class BASENODE_CLASS_ID).
inline constexpr Class_ID NODE_CLASS_ID{0x00000001, 0x00000000};

// The node passes every change of its object on to the makers that refer to it (as the
// reference system does for any target that answers REF_SUCCEED), and sends REFMSG_CHANGE
// itself when its transform changes. Nodes have no parents: every node of a scene is a
// top-level node, and the object transform equals the node transform (no pivot offset, no
// space warps).
class INode : public ReferenceTarget {
public:
    /// A node without object or name, at the origin; not in any scene until the interface
    /// adds it.
    INode();
    /// Lets go of its object.
    ~INode() override;

    Class_ID ClassID() override { return NODE_CLASS_ID; }
    SClass_ID SuperClassID() override { return BASENODE_CLASS_ID; }
    void GetClassName(TSTR& s) override { s = "Node"; }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle rtarg) override;
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;

    const TCHAR* GetName() const { return name_.data(); }
    /// Renames the node and sends REFMSG_NODE_NAMECHANGE. In a scene, a name another node
    /// already has gets a number added to stay unique. Undoable.
    void SetName(const TCHAR* s);

    Object* GetObjectRef() { return object_; }
    /// Makes `obj` the node's object (reference 0), freeing the old one when unreferenced.
    void SetObjectRef(Object* obj);
    /// The node's object at `t`; hidden nodes are evaluated too unless `evalHidden` is FALSE,
    /// in which case a hidden node gives an empty state.
    ObjectState EvalWorldState(TimeValue t, BOOL evalHidden = TRUE);

    /// The node's transform at `t`; `valid`, when given, is narrowed to its validity.
    Matrix3 GetNodeTM(TimeValue t, Interval* valid = nullptr);
    /// Sets the transform at `t` (keys while animating or when already animated), then
    /// notifies REFMSG_CHANGE. Undoable.
    void SetNodeTM(TimeValue t, const Matrix3& tm);
    /// The transform of the node's object at `t`: the node transform here.
    Matrix3 GetObjectTM(TimeValue t, Interval* valid = nullptr);
    /// The object transform after space warps at `t`: the node transform here.
    Matrix3 GetObjTMAfterWSM(TimeValue t, Interval* valid = nullptr);
    /// The whole transform track, exactly, for the scene file.
    const NodeTransform& GetTransform() const { return transform_; }
    /// Replaces the transform track exactly; no message, no undo (for the scene-file reader).
    void SetTransform(const NodeTransform& tm) { transform_ = tm; }

    int Selected() const { return selected_ ? TRUE : FALSE; }
    void SetSelected(BOOL onOff) { selected_ = onOff != FALSE; }
    int IsHidden() const { return hidden_ ? TRUE : FALSE; }
    void Hide(BOOL onOff) { hidden_ = onOff != FALSE; }
    /// The packed RGB colour the viewports draw the node's object in, when the object uses it.
    DWORD GetWireColor() const { return wireColor_; }
    void SetWireColor(DWORD rgb) { wireColor_ = rgb; }

private:
    class NameRestore;
    class TransformRestore;

    /// Stores a name exactly, with the message; the undo records' way back.
    void StoreName(const TSTR& name);

    Object* object_ = nullptr;
    TSTR name_;
    NodeTransform transform_;
    bool selected_ = false;
    bool hidden_ = false;
    DWORD wireColor_ = 0x00FFFFFF;
};

/// The descriptor through which the host's class registry makes empty nodes (for loading).
ClassDesc* GetNodeDesc();
