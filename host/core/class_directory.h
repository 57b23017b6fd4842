// The host's registry of class descriptors: which classes exist, who offers them, and how to
// make an instance of one by its super class and class id (scene loading, cloning by id).
#pragma once

#include "host/base/max_types.h"
#include "host/core/class_desc.h"

#include <vector>

/// Outcome of offering a descriptor to the registry.
enum AddClassResult {
    CLASS_ADDED = 0,
    /// Another descriptor with the same super class and class id is registered; refused.
    CLASS_DUPLICATE = 1,
    /// A null descriptor; refused.
    CLASS_INVALID = 2,
};

/// One process-wide registry. The host's own classes register with a null owner; a module's
/// classes carry the module's handle as owner so that unloading can remove them together.
class ClassDirectory {
public:
    struct Entry {
        ClassDesc* desc;
        const void* owner;
    };

    /// Registers `desc` (not owned; it must outlive its entry).
    AddClassResult AddClass(ClassDesc* desc, const void* owner = nullptr);
    /// The descriptor for the pair, or null.
    ClassDesc* FindClass(SClass_ID superClass, Class_ID classID) const;
    /// A new instance from the registered descriptor, or null when the class is unknown. The
    /// pointer is what the descriptor's Create returned: the object as its first base class.
    void* CreateInstance(SClass_ID superClass, Class_ID classID, BOOL loading = FALSE) const;

    int Count() const { return static_cast<int>(entries_.size()); }
    /// Entry `i` in registration order; `i` must be below Count().
    const Entry& GetEntry(int i) const;
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    /// Removes every class registered with `owner`; returns how many went.
    int RemoveClasses(const void* owner);
    /// Removes `desc` wherever it is registered; returns TRUE if it was.
    BOOL RemoveClass(ClassDesc* desc);
    /// Removes every class a module added; the host's own (null owner) stay.
    void ResetForTests();

private:
    std::vector<Entry> entries_;
};

/// The registry of this process.
ClassDirectory& GetClassDirectory();
