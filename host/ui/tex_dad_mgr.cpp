#include "host/ui/tex_dad_mgr.h"

#include "host/ui/host_dialogs.h"

const int SubTexmapSlotKind::CHOICE_DIALOG = IDD_MAP_DROP_CHOICE;

BOOL DropSubTexmap(MtlBase* owner, int to, Texmap* dropped, int from, MtlDropMethod method) {
    return DropIntoKindSlot<SubTexmapSlotKind>(owner, to, dropped, from, method);
}
