#include "host/scene/object_creation.h"

#include "host/core/animate.h"
#include "host/core/hold.h"
#include "host/scene/create_mouse_callback.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"
#include "host/scene/view_exp.h"

ObjectCreation::ObjectCreation(Object* obj, ViewExp* vpt) : obj_(obj), vpt_(vpt) {
    cb_ = obj && vpt ? obj->GetCreateMouseCallBack() : nullptr;
    if (!cb_) {
        Finish(CREATE_ABORT);
        return;
    }
    // The command panel shows the new object's parameters while the mouse builds it.
    GetCOREInterface()->EditObjectParams(obj, BEGIN_EDIT_CREATE);
}

ObjectCreation::~ObjectCreation() {
    if (state_ == CREATING) Abort();
}

int ObjectCreation::Point(IPoint2 m, int flags) {
    return Send(MOUSE_POINT, m, flags);
}

int ObjectCreation::Move(IPoint2 m, int flags) {
    return Send(MOUSE_MOVE, m, flags);
}

INode* ObjectCreation::GetNode() const {
    bool alive = node_ && nodeWatch_.Get() == node_ && GetCOREInterface()->IsSceneNode(node_);
    return alive ? node_ : nullptr;
}

bool ObjectCreation::NodeAlive() {
    if (!node_ || GetNode()) return true;
    // Deleted under us (by the user, or a scene reset): the undo group still has to close.
    node_ = nullptr;
    obj_ = nullptr;
    RollBack();
    state_ = ABORTED;
    return false;
}

int ObjectCreation::Abort() {
    if (state_ != CREATING) return state_ == DONE ? CREATE_STOP : CREATE_ABORT;
    if (!NodeAlive()) return CREATE_ABORT;
    if (node_) return Send(MOUSE_ABORT, IPoint2(), 0);
    Finish(CREATE_ABORT);
    return CREATE_ABORT;
}

int ObjectCreation::Send(int msg, IPoint2 m, int flags) {
    if (state_ != CREATING) return state_ == DONE ? CREATE_STOP : CREATE_ABORT;
    if (!NodeAlive()) return CREATE_ABORT;
    IObjParam* ip = GetCOREInterface();
    if (!node_) {
        // Moves before the first press only hover.
        if (msg != MOUSE_POINT) return CREATE_CONTINUE;
        theHold.Begin();
        holding_ = true;
        node_ = ip->CreateObjectNode(obj_);
        nodeWatch_ = MakerWatch(node_);
    }
    const Matrix3 plane = vpt_->GetConstructionTM();
    const TimeValue t = ip->GetTime();
    Matrix3 mat = node_->GetNodeTM(t) * Inverse(plane);
    int result;
    {
        // Building an object is not animating it.
        AnimateSuspend noKeys;
        result = cb_->proc(vpt_, msg, point_, flags, m, mat);
        if (result != CREATE_ABORT) node_->SetNodeTM(t, mat * plane);
    }
    if (msg == MOUSE_POINT) ++point_;
    if (msg == MOUSE_ABORT) result = CREATE_ABORT;
    if (result == CREATE_STOP || result == CREATE_ABORT) Finish(result);
    return result;
}

void ObjectCreation::Finish(int result) {
    if (result == CREATE_STOP) {
        if (holding_) theHold.Accept("Create");
        holding_ = false;
        GetCOREInterface()->SelectNode(node_);
        state_ = DONE;
        return;
    }
    RollBack();
    state_ = ABORTED;
}

void ObjectCreation::RollBack() {
    IObjParam* ip = GetCOREInterface();
    if (obj_ && ip->GetEditedObject() == obj_) ip->EndObjectParams();
    if (holding_) {
        theHold.Cancel();
        holding_ = false;
        // With recording suspended the cancel took nothing back; delete the node instead.
        if (INode* left = GetNode()) GetCOREInterface()->DeleteNode(left);
    } else if (obj_) {
        // Never put into a node: nobody else will free it.
        obj_->MaybeAutoDelete();
    }
    node_ = nullptr;
    obj_ = nullptr;
}

std::ostream& operator<<(std::ostream& os, ObjectCreation::State s) {
    switch (s) {
    case ObjectCreation::CREATING:
        return os << "CREATING";
    case ObjectCreation::DONE:
        return os << "DONE";
    case ObjectCreation::ABORTED:
        return os << "ABORTED";
    }
    return os << "State(" << static_cast<int>(s) << ")";
}
