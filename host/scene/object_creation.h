// The host's create mode for one object: turns presses, moves and releases in a viewport into
// the object's creation-callback calls, places the new node, and keeps or discards it.
#pragma once

#include "host/core/reference_maker.h"
#include "host/math/matrix3.h"
#include "host/viewport/ipoint2.h"

#include <ostream>

class INode;
class Object;
class ViewExp;
class CreateMouseCallBack;

// Point numbers follow the click-drag-click protocol: the press is point 0, moves while the
// button is down belong to point 1, the release is point 1, later moves belong to point 2, a
// click ends point 2, and so on. The first point puts the object into the scene in a new node;
// the node's transform is handed to the callback (relative to the viewport's construction
// plane) and stored back after each call, at the current time with animate mode off. The
// whole creation is one undo step "Create"; an abort rolls it back, freeing node and object.
// The command panel edits the object from the start (BeginEditParams with BEGIN_EDIT_CREATE)
// and keeps it once created and selected; an abort ends the editing before the object goes.
class ObjectCreation {
public:
    enum State { CREATING, DONE, ABORTED };

    /// Begins creating `obj`, a new object no node holds yet, in `vpt`. An object without a
    /// creation callback is aborted (and freed) at once.
    ObjectCreation(Object* obj, ViewExp* vpt);
    /// Aborts a creation still going on.
    ~ObjectCreation();
    ObjectCreation(const ObjectCreation&) = delete;
    ObjectCreation& operator=(const ObjectCreation&) = delete;

    /// A press, release or click at `m`: MOUSE_POINT for the current point, then the next
    /// point. Returns the callback's answer (CREATE_ABORT once aborted, CREATE_STOP once done).
    int Point(IPoint2 m, int flags = 0);
    /// A mouse move to `m` within the current point: MOUSE_MOVE.
    int Move(IPoint2 m, int flags = 0);
    /// The user cancels (right click, Escape): MOUSE_ABORT, then the creation is rolled back.
    int Abort();

    State GetState() const { return state_; }
    /// The number the next event belongs to.
    int CurrentPoint() const { return point_; }
    /// The new node; null before the first point, after an abort, and once the node has been
    /// deleted by other means (which aborts an unfinished creation).
    INode* GetNode() const;

private:
    int Send(int msg, IPoint2 m, int flags);
    /// FALSE, with the creation given up, when the new node was deleted by other means.
    bool NodeAlive();
    void Finish(int result);
    void RollBack();

    Object* obj_;
    ViewExp* vpt_;
    CreateMouseCallBack* cb_ = nullptr;
    INode* node_ = nullptr;
    MakerWatch nodeWatch_;
    int point_ = 0;
    State state_ = CREATING;
    bool holding_ = false;
};

std::ostream& operator<<(std::ostream& os, ObjectCreation::State s);
