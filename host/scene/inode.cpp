#include "host/scene/inode.h"

#include "host/core/animate.h"
#include "host/core/hold.h"
#include "host/core/host_class_desc.h"
#include "host/scene/interface.h"

// Undo records keep the node alive, so they can always put their state back.
class INode::NameRestore : public RestoreObj {
public:
    NameRestore(INode* node, TSTR before, TSTR after)
        : node_(node), before_(std::move(before)), after_(std::move(after)) {
        node_->KeepAlive();
    }
    ~NameRestore() override { node_->ReleaseKeepAlive(); }
    void Restore(int) override { node_->StoreName(before_); }
    void Redo() override { node_->StoreName(after_); }
    TSTR Description() override { return TSTR("Node name"); }

private:
    INode* node_;
    TSTR before_;
    TSTR after_;
};

class INode::TransformRestore : public RestoreObj {
public:
    TransformRestore(INode* node, NodeTransform before) : node_(node), before_(std::move(before)) {
        node_->KeepAlive();
    }
    ~TransformRestore() override { node_->ReleaseKeepAlive(); }
    void Restore(int) override {
        after_ = node_->transform_;
        Put(before_);
    }
    void Redo() override { Put(after_); }
    TSTR Description() override { return TSTR("Node transform"); }

private:
    void Put(const NodeTransform& tm) {
        node_->transform_ = tm;
        node_->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    }
    INode* node_;
    NodeTransform before_;
    NodeTransform after_;
};

INode::INode() = default;

INode::~INode() {
    DeleteAllRefsFromMe();
}

RefTargetHandle INode::GetReference(int i) {
    return i == 0 ? object_ : nullptr;
}

void INode::SetReference(int i, RefTargetHandle rtarg) {
    if (i == 0) object_ = dynamic_cast<Object*>(rtarg);
}

RefResult INode::NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) {
    // Changes of the object travel on to whoever refers to the node; the host empties the
    // object reference itself when the object is deleted.
    return REF_SUCCEED;
}

void INode::SetName(const TCHAR* s) {
    TSTR name(s);
    if (name == name_) return;
    IObjParam* ip = GetCOREInterface();
    if (ip->IsSceneNode(this)) {
        INode* holder = ip->GetINodeByName(name);
        if (holder && holder != this) ip->MakeNameUnique(name);
    }
    if (theHold.Holding()) theHold.Put(new NameRestore(this, name_, name));
    StoreName(name);
}

void INode::StoreName(const TSTR& name) {
    name_ = name;
    NotifyDependents(FOREVER, PART_ALL, REFMSG_NODE_NAMECHANGE);
}

void INode::SetObjectRef(Object* obj) {
    ReplaceReference(0, obj);
}

ObjectState INode::EvalWorldState(TimeValue t, BOOL evalHidden) {
    if (!object_ || (hidden_ && !evalHidden)) return ObjectState();
    return object_->Eval(t);
}

Matrix3 INode::GetNodeTM(TimeValue t, Interval* valid) {
    Interval iv = FOREVER;
    Matrix3 tm = transform_.Value(t, iv);
    if (valid) *valid &= iv;
    return tm;
}

void INode::SetNodeTM(TimeValue t, const Matrix3& tm) {
    if (theHold.Holding()) theHold.Put(new TransformRestore(this, transform_));
    transform_.Set(t, tm, Animating());
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

Matrix3 INode::GetObjectTM(TimeValue t, Interval* valid) {
    return GetNodeTM(t, valid);
}

Matrix3 INode::GetObjTMAfterWSM(TimeValue t, Interval* valid) {
    return GetObjectTM(t, valid);
}

namespace {

HostClassDesc<INode> nodeDesc("Node", BASENODE_CLASS_ID, NODE_CLASS_ID);

} // namespace

ClassDesc* GetNodeDesc() {
    return &nodeDesc;
}
