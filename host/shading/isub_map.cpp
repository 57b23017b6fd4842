#include "host/shading/isub_map.h"

#include "host/shading/texmap.h"

TSTR ISubMap::GetSubTexmapTVName(int i) {
    Texmap* map = GetSubTexmap(i);
    return SlotTVName(GetSubTexmapSlotName(i), map ? map->GetName() : TSTR());
}

TSTR SlotTVName(const TSTR& slotName, const TSTR& heldName) {
    return heldName.isNull() ? slotName : slotName + TSTR(": ") + heldName;
}
