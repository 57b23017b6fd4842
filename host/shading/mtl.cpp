#include "host/shading/mtl.h"

TSTR Mtl::GetSubMtlTVName(int i) {
    TSTR name = GetSubMtlSlotName(i);
    // An unnamed sub-material adds nothing: a dangling ": " would read as a missing name.
    if (Mtl* sub = GetSubMtl(i); sub && !sub->GetName().isNull())
        name += TSTR(": ") + sub->GetName();
    return name;
}

ULONG Mtl::Requirements(int subMtlNum) {
    ULONG req = MtlBase::Requirements(subMtlNum);
    for (int i = 0; i < NumSubMtls(); ++i)
        if (Mtl* sub = GetSubMtl(i)) req |= sub->Requirements(subMtlNum);
    return req;
}

void Mtl::DeactivateMapsInTree() {
    MtlBase::DeactivateMapsInTree();
    for (int i = 0; i < NumSubMtls(); ++i)
        if (Mtl* sub = GetSubMtl(i)) sub->DeactivateMapsInTree();
}
