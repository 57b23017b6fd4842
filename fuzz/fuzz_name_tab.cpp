// Fuzz target: loads arbitrary bytes as a saved name table. A table that loads must save and
// load back unchanged; one that fails must leave the table as it was.
#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/core/name_tab.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    MemoryLoad iload(std::span<const unsigned char>(bytes, size));
    NameTab tab;
    tab.AddName("before");
    NameTab before = tab;
    if (tab.Load(&iload) != IO_OK) {
        if (!(tab == before)) std::abort();
        return 0;
    }

    std::vector<unsigned char> saved;
    MemorySave isave(saved);
    if (tab.Save(&isave) != IO_OK || isave.Complete() != IO_OK) std::abort();
    MemoryLoad again(saved);
    NameTab back;
    if (back.Load(&again) != IO_OK || !(back == tab)) std::abort();
    return 0;
}
