#include "host/core/class_directory.h"

#include "host/core/assert1.h"

#include <algorithm>

AddClassResult ClassDirectory::AddClass(ClassDesc* desc, const void* owner) {
    if (!desc) return CLASS_INVALID;
    if (FindClass(desc->SuperClassID(), desc->ClassID())) return CLASS_DUPLICATE;
    entries_.push_back({desc, owner});
    return CLASS_ADDED;
}

ClassDesc* ClassDirectory::FindClass(SClass_ID superClass, Class_ID classID) const {
    for (const Entry& e : entries_)
        if (e.desc->SuperClassID() == superClass && e.desc->ClassID() == classID) return e.desc;
    return nullptr;
}

void* ClassDirectory::CreateInstance(SClass_ID superClass, Class_ID classID, BOOL loading) const {
    ClassDesc* desc = FindClass(superClass, classID);
    return desc ? desc->Create(loading) : nullptr;
}

const ClassDirectory::Entry& ClassDirectory::GetEntry(int i) const {
    assert1(i >= 0 && i < Count());
    return entries_.at(static_cast<size_t>(i));
}

int ClassDirectory::RemoveClasses(const void* owner) {
    auto gone = std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
    return static_cast<int>(gone);
}

BOOL ClassDirectory::RemoveClass(ClassDesc* desc) {
    auto gone = std::erase_if(entries_, [desc](const Entry& e) { return e.desc == desc; });
    return gone ? TRUE : FALSE;
}

void ClassDirectory::ResetForTests() {
    std::erase_if(entries_, [](const Entry& e) { return e.owner != nullptr; });
}

ClassDirectory& GetClassDirectory() {
    // Built on first use, so host classes may register from their own static initialisers.
    static ClassDirectory directory;
    return directory;
}
