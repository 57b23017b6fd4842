#include "host/shading/isub_map.h"

#include "host/shading/texmap.h"

TSTR ISubMap::GetSubTexmapTVName(int i) {
    TSTR name = GetSubTexmapSlotName(i);
    if (Texmap* map = GetSubTexmap(i)) name += TSTR(": ") + map->GetName();
    return name;
}
