// The descriptor the module's five classes share: how the host lists, names, identifies and
// creates each. One static instance per class, alive as long as the module is loaded.
#pragma once

#include "host/core/class_desc.h"
#include "host/core/reference_target.h"
#include "resources/get_string.h"

#include <new>
#include <type_traits>

template <class T>
class ModuleClassDesc : public ClassDesc {
public:
    /// A class named by a literal.
    ModuleClassDesc(const TCHAR* name, SClass_ID superClass, Class_ID classID,
                    const TCHAR* category)
        : name_(name), superClass_(superClass), classID_(classID), category_(category) {}
    /// A class named by string resource `nameId`, fetched on every call: the shared string
    /// buffer may have changed since the last.
    ModuleClassDesc(int nameId, SClass_ID superClass, Class_ID classID, const TCHAR* category)
        : nameId_(nameId), superClass_(superClass), classID_(classID), category_(category) {}
    ModuleClassDesc(const ModuleClassDesc&) = delete;
    ModuleClassDesc& operator=(const ModuleClassDesc&) = delete;

    int IsPublic() override { return TRUE; }
    /// The host takes what this returns as the object's first base, a ReferenceTarget; null
    /// when memory runs out, never an exception across the module boundary.
    void* Create(BOOL loading) override {
        try {
            if constexpr (std::is_constructible_v<T, BOOL>)
                return static_cast<ReferenceTarget*>(new T(loading));
            else
                return static_cast<ReferenceTarget*>(new T);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    const TCHAR* ClassName() override { return name_ ? name_ : GetString(nameId_); }
    SClass_ID SuperClassID() override { return superClass_; }
    Class_ID ClassID() override { return classID_; }
    const TCHAR* Category() override { return category_; }

private:
    const TCHAR* name_ = nullptr;
    int nameId_ = 0;
    SClass_ID superClass_;
    Class_ID classID_;
    const TCHAR* category_;
};
