// Descriptors of the host's own classes (parameter blocks, nodes, the standard material, the
// output stage), which are in the class directory from start-up, before any module loads.
#pragma once

#include "host/core/class_desc.h"
#include "host/core/class_directory.h"
#include "host/core/reference_target.h"

/// The descriptor of host class `T`, made with `new T`. It registers itself (with no owner,
/// so that no module's unloading removes it) when it is built and leaves the directory when it
/// is destroyed.
template <class T>
class HostClassDesc : public ClassDesc {
public:
    HostClassDesc(const TCHAR* name, SClass_ID superClass, Class_ID classID, BOOL isPublic = FALSE)
        : name_(name), superClass_(superClass), classID_(classID), isPublic_(isPublic) {
        GetClassDirectory().AddClass(this);
    }
    ~HostClassDesc() override { GetClassDirectory().RemoveClass(this); }
    HostClassDesc(const HostClassDesc&) = delete;
    HostClassDesc& operator=(const HostClassDesc&) = delete;

    int IsPublic() override { return isPublic_; }
    /// The scene reader takes what this returns as the object's first base, a ReferenceTarget.
    void* Create(BOOL) override { return static_cast<ReferenceTarget*>(new T); }
    const TCHAR* ClassName() override { return name_; }
    SClass_ID SuperClassID() override { return superClass_; }
    Class_ID ClassID() override { return classID_; }
    const TCHAR* Category() override { return ""; }

private:
    const TCHAR* name_;
    SClass_ID superClass_;
    Class_ID classID_;
    BOOL isPublic_;
};
