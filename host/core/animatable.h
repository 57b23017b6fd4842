// The root of every host object that can be animated, listed in the track view or edited in
// the command panel: class identity, sub-animatables and the edit-session hooks.
#pragma once

#include "host/base/max_types.h"
#include "host/core/cstr.h"

class IObjParam;

class Animatable {
public:
    Animatable() = default;
    virtual ~Animatable() = default;

    /// Frees the object; the host calls this instead of delete.
    virtual void DeleteThis() { delete this; }

    virtual Class_ID ClassID() { return Class_ID(0, 0); }
    virtual SClass_ID SuperClassID() { return 0; }
    virtual void GetClassName(TSTR& s) { s = ""; }
    /// An interface the object publishes under `id`, or null when it has none of that id.
    virtual void* GetInterface(ULONG /*id*/) { return nullptr; }

    virtual int NumSubs() { return 0; }
    virtual Animatable* SubAnim(int) { return nullptr; }
    virtual TSTR SubAnimName(int) { return TSTR(); }
    /// The reference index that holds sub-animatable `subNum`, or -1 when none does.
    virtual int SubNumToRefNum(int) { return -1; }

    /// The object's parameters open in the command panel; `prev` was open before.
    virtual void BeginEditParams(IObjParam*, ULONG, Animatable*) {}
    /// The object's parameters close; `next` opens after.
    virtual void EndEditParams(IObjParam*, ULONG, Animatable*) {}
};
