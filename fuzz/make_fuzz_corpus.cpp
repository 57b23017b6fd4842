// Writes the fuzz seed corpus from real writer output: chunk layouts like those a scene file
// holds (material and map chunks, a file header, deep and wide nesting) and saved name tables.
#include "host/core/chunk_io.h"
#include "host/core/isave.h"
#include "host/core/name_tab.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

bool Emit(const std::string& dir, const char* name, const std::function<void(ISave&)>& body,
          Bytes bytes = {}) {
    MemorySave isave(bytes);
    body(isave);
    std::string error;
    if (isave.Complete() != IO_OK) {
        std::fprintf(stderr, "%s: writer failed\n", name);
        return false;
    }
    if (WriteWholeFile(dir + "/" + name, bytes, &error) != IO_OK) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

void Chunk(ISave& isave, USHORT id, const std::function<void()>& body) {
    isave.BeginChunk(id);
    body();
    isave.EndChunk();
}

NameTab SlotNames() {
    NameTab names;
    names.AddName("Base");
    names.AddName(nullptr);
    names.AddName("Rust");
    return names;
}

// The chunks a blend material with three slots, one disabled, writes.
void Material(ISave& isave) {
    Chunk(isave, 0x4000,
          [&] { Chunk(isave, 0x0010, [&] { isave.Write("Velorin 01", 10, nullptr); }); });
    Chunk(isave, 0x4002, [&] { WriteInt(&isave, 3); });
    Chunk(isave, 0x4010, [&] { SlotNames().Save(&isave); });
    Chunk(isave, 0x4003, [&] {
        for (int v : {3, 2, -1, 0}) WriteInt(&isave, v);
    });
    Chunk(isave, 0x1001, [] {});
}

void Map(ISave& isave) {
    Chunk(isave, 0x4000, [&] { WriteFloat(&isave, 0.5f); });
    Chunk(isave, 0x4003, [&] { WriteInt(&isave, 3); });
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CHUNK_READER_DIR NAME_TAB_DIR\n", argv[0]);
        return 2;
    }
    const std::string chunks = argv[1];
    const std::string names = argv[2];
    Bytes fileHeader;
    AppendFileHeader(fileHeader, "VSCN", 1);

    bool ok = true;
    ok &= Emit(chunks, "seed_material", Material);
    ok &= Emit(chunks, "seed_map", Map);
    ok &= Emit(
        chunks, "seed_scene_file",
        [](ISave& isave) {
            Chunk(isave, 0x0100, [&] { Material(isave); });
            Chunk(isave, 0x0104, [&] { Map(isave); });
        },
        fileHeader);
    ok &= Emit(chunks, "seed_deep", [](ISave& isave) {
        for (int d = 0; d < MAX_CHUNK_DEPTH; ++d) isave.BeginChunk(static_cast<USHORT>(d * 4));
        WriteInt(&isave, 7);
        for (int d = 0; d < MAX_CHUNK_DEPTH; ++d) isave.EndChunk();
    });
    ok &= Emit(chunks, "seed_wide", [](ISave& isave) {
        for (int i = 0; i < 64; ++i)
            Chunk(isave, static_cast<USHORT>(i), [&] {
                for (int k = 0; k < i % 5; ++k) WriteInt(&isave, i * k);
            });
    });
    ok &= Emit(chunks, "seed_mixed", [](ISave& isave) {
        Chunk(isave, 0x0002, [&] {
            WriteInt(&isave, 2);
            Chunk(isave, 0x0005, [&] { isave.Write("abcdefghijklmnopq", 17, nullptr); });
            Chunk(isave, 0x0003, [&] { Chunk(isave, 0x0001, [&] { WriteFloat(&isave, 1.0f); }); });
        });
    });

    ok &= Emit(names, "seed_slot_names", [](ISave& isave) { SlotNames().Save(&isave); });
    ok &= Emit(names, "seed_empty", [](ISave&) {});
    ok &= Emit(names, "seed_absent_and_empty", [](ISave& isave) {
        NameTab tab;
        tab.SetSize(4);
        tab.SetName(2, "");
        tab.Save(&isave);
    });
    return ok ? 0 : 1;
}
