#include "host/ui/mtl_dad_mgr.h"

#include "host/ui/host_dialogs.h"

const int SubMtlSlotKind::CHOICE_DIALOG = IDD_DROP_CHOICE;

BOOL DropSubMtl(Mtl* mtl, int to, Mtl* dropped, int from, MtlDropMethod method) {
    return DropIntoKindSlot<SubMtlSlotKind>(mtl, to, dropped, from, method);
}
