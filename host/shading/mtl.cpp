#include "host/shading/mtl.h"

TSTR Mtl::GetSubMtlTVName(int i) {
    Mtl* sub = GetSubMtl(i);
    return SlotTVName(GetSubMtlSlotName(i), sub ? sub->GetName() : TSTR());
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
