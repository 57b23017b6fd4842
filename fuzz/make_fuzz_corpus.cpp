// Writes the fuzz seed corpus from real writer output: a scene of every gizmo kind with a blend
// material and a blend map saved as the host saves it, those objects' own chunks and blocks,
// the module's resource section and a smallest module image around it, hand-made chunk
// layouts (deep and wide nesting) and name tables.
#include "host/core/chunk_io.h"
#include "host/core/isave.h"
#include "host/core/name_tab.h"
#include "host/core/reference_target.h"
#include "host/core/whole_file.h"
#include "host/library/elf_image.h"
#include "host/library/module_resources.h"
#include "host/scene/interface.h"
#include "host/scenefile/scene_file.h"
#include "host/scenefile/scene_writer.h"
#include "host/shading/std_mtl.h"
#include "map/gizmo_blend_map.h"
#include "material/gizmo_blend_mtl.h"
#include "tests/support/module_demo_scene.h"

#include <elf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

class CorpusWriter {
public:
    explicit CorpusWriter(std::string root) : root(std::move(root)) {}

    /// Writes `bytes` as `<root>/<target>/<name>`.
    void Put(const char* target, const char* name, const Bytes& bytes) {
        std::string dir = root + "/" + target;
        std::error_code err;
        std::filesystem::create_directories(dir, err);
        std::string error;
        if (err || WriteWholeFile(dir + "/" + name, bytes, &error) != IO_OK) {
            std::fprintf(stderr, "%s/%s: %s\n", dir.c_str(), name,
                         err ? err.message().c_str() : error.c_str());
            ok = false;
        }
    }
    /// Writes what `body` saves, when the writer ends complete.
    void Put(const char* target, const char* name, const std::function<void(ISave&)>& body) {
        Bytes bytes;
        MemorySave isave(bytes);
        body(isave);
        if (isave.Complete() != IO_OK) {
            std::fprintf(stderr, "%s/%s: writer failed\n", target, name);
            ok = false;
            return;
        }
        Put(target, name, bytes);
    }
    /// The object's own chunks, as the scene file stores them.
    void PutObject(const char* target, const char* name, ReferenceTarget* object) {
        Put(target, name, [&](ISave& isave) { SaveObjectData(object, &isave); });
    }

    bool ok = true;

private:
    std::string root;
};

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

// The resource section of this program, which carries the module's records as the module does.
Bytes ResourceSection() {
    std::string error;
    std::optional<ElfImage> image = ElfImage::Read("/proc/self/exe", error);
    Bytes file;
    const ElfSection* section = image ? image->FindSection(VELORIN_RESOURCE_SECTION) : nullptr;
    if (!section || ReadWholeFile("/proc/self/exe", file, &error) != IO_OK ||
        section->offset + section->size > file.size()) {
        std::fprintf(stderr, "resource section: %s\n", error.c_str());
        return {};
    }
    auto begin = file.begin() + static_cast<long>(section->offset);
    return Bytes(begin, begin + static_cast<long>(section->size));
}

// Appends `value`'s bytes to `out`.
template <class T>
void Append(Bytes& out, const T& value) {
    auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

// The smallest image the loader's checks pass: one loaded segment holding the resource
// section and a dynamic symbol table of the five exports, then the section name table and
// the section table, which are not loaded. A real module is ten times the fuzzer's input
// limit, so this stands in for one.
Bytes MinimalModuleImage(const Bytes& resources) {
    const char exports[] = "\0DllMain\0LibDescription\0LibNumberClasses\0LibClassDesc\0LibVersion";
    const char names[] = "\0" VELORIN_RESOURCE_SECTION "\0.dynstr\0.dynsym\0.shstrtab";
    const std::uint64_t resourcesAt = sizeof(Elf64_Ehdr) + sizeof(Elf64_Phdr);
    const std::uint64_t dynstrAt = resourcesAt + resources.size();
    const std::uint64_t dynsymAt = (dynstrAt + sizeof exports + 7) / 8 * 8;
    const std::uint64_t symbolCount = 6; // the null symbol and the five exports
    const std::uint64_t loadedEnd = dynsymAt + symbolCount * sizeof(Elf64_Sym);
    const std::uint64_t namesAt = loadedEnd;
    const std::uint64_t sectionsAt = (namesAt + sizeof names + 7) / 8 * 8;

    Elf64_Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_DYN;
    header.e_machine = EM_X86_64;
    header.e_version = EV_CURRENT;
    header.e_phoff = sizeof(Elf64_Ehdr);
    header.e_shoff = sectionsAt;
    header.e_ehsize = sizeof(Elf64_Ehdr);
    header.e_phentsize = sizeof(Elf64_Phdr);
    header.e_phnum = 1;
    header.e_shentsize = sizeof(Elf64_Shdr);
    header.e_shnum = 5;
    header.e_shstrndx = 4;
    Elf64_Phdr segment{PT_LOAD, PF_R, 0, 0, 0, loadedEnd, loadedEnd, 0x1000};

    Bytes image;
    Append(image, header);
    Append(image, segment);
    image.insert(image.end(), resources.begin(), resources.end());
    image.insert(image.end(), exports, exports + sizeof exports);
    image.resize(dynsymAt);
    Append(image, Elf64_Sym{});
    for (Elf64_Word name = 1; name + 1 < sizeof exports;
         name += static_cast<Elf64_Word>(std::strlen(exports + name)) + 1)
        Append(image, Elf64_Sym{name, ELF64_ST_INFO(STB_GLOBAL, STT_FUNC), 0, 1, 0, 0});
    image.insert(image.end(), names, names + sizeof names);
    image.resize(sectionsAt);
    auto nameOf = [&](const char* name) {
        return static_cast<Elf64_Word>(std::string_view(names, sizeof names).find(name));
    };
    Append(image, Elf64_Shdr{});
    Append(image, Elf64_Shdr{nameOf(VELORIN_RESOURCE_SECTION), SHT_PROGBITS, SHF_ALLOC, resourcesAt,
                             resourcesAt, resources.size(), 0, 0, 8, 0});
    Append(image, Elf64_Shdr{nameOf(".dynstr"), SHT_STRTAB, SHF_ALLOC, dynstrAt, dynstrAt,
                             sizeof exports, 0, 0, 1, 0});
    Append(image, Elf64_Shdr{nameOf(".dynsym"), SHT_DYNSYM, SHF_ALLOC, dynsymAt, dynsymAt,
                             symbolCount * sizeof(Elf64_Sym), 2, 1, 8, sizeof(Elf64_Sym)});
    Append(image,
           Elf64_Shdr{nameOf(".shstrtab"), SHT_STRTAB, 0, 0, namesAt, sizeof names, 0, 0, 1, 0});
    return image;
}

void WriteModuleImageSeeds(CorpusWriter& out, const Bytes& resources) {
    const Bytes image = MinimalModuleImage(resources);
    out.Put("module_image", "seed_minimal_module", image);
    // The faults the loader once let through: a file cut inside its loaded segment, or after
    // it (the section table gone), and resources zeroed or renamed.
    out.Put("module_image", "regress_cut_inside_loaded_segment",
            Bytes(image.begin(), image.begin() + static_cast<long>(image.size() / 3)));
    Elf64_Ehdr header;
    std::memcpy(&header, image.data(), sizeof header);
    out.Put("module_image", "regress_tail_cut",
            Bytes(image.begin(), image.begin() + static_cast<long>(header.e_shoff + 40)));
    Bytes zeroed = image;
    std::fill_n(zeroed.begin() + sizeof(Elf64_Ehdr) + sizeof(Elf64_Phdr), resources.size(), 0);
    out.Put("module_image", "regress_resources_zeroed", zeroed);
    Bytes renamed = image;
    auto name = std::search(renamed.begin(), renamed.end(), std::begin(VELORIN_RESOURCE_SECTION),
                            std::end(VELORIN_RESOURCE_SECTION) - 1);
    if (name != renamed.end()) *name = 'V';
    out.Put("module_image", "regress_resource_section_renamed", renamed);
}

Bytes SaveScene(const SceneContents& contents) {
    Bytes file;
    std::string error;
    if (WriteScene(contents, file, error) != IO_OK)
        std::fprintf(stderr, "scene: %s\n", error.c_str());
    return file;
}

void WriteObjectSeeds(CorpusWriter& out, const ModuleDemoScene& scene) {
    Bytes demo = SaveScene(scene.Contents());
    out.Put("scene_file", "seed_demo_scene", demo);
    out.Put("chunk_reader", "seed_scene_file", demo);
    out.Put("scene_file", "seed_map_only",
            SaveScene(SceneContents{{scene.ballNode}, {{"Field", scene.field}}, {}}));

    out.PutObject("map_load", "seed_three_slots_middle_empty", scene.field);
    out.PutObject("chunk_reader", "seed_map", scene.field);
    out.PutObject("mtl_load", "seed_five_slots_two_disabled", scene.blend);
    out.PutObject("chunk_reader", "seed_material", scene.blend);
    out.PutObject("param_block", "seed_sphere_keyed", scene.ballBlock);
    out.PutObject("param_block", "seed_standard_material", scene.green->GetReference(0));

    auto* freshMap = new GizmoBlendMap;
    out.PutObject("map_load", "seed_new", freshMap);
    freshMap->DeleteMe();
    auto* freshMtl = new GizmoBlendMtl;
    out.PutObject("mtl_load", "seed_new", freshMtl);
    freshMtl->DeleteMe();

    const Bytes resources = ResourceSection();
    out.Put("resource_records", "seed_module_section", resources);
    WriteModuleImageSeeds(out, resources);
}

void WriteLayoutSeeds(CorpusWriter& out) {
    out.Put("chunk_reader", "seed_deep", [](ISave& isave) {
        for (int d = 0; d < MAX_CHUNK_DEPTH; ++d) isave.BeginChunk(static_cast<USHORT>(d * 4));
        WriteInt(&isave, 7);
        for (int d = 0; d < MAX_CHUNK_DEPTH; ++d) isave.EndChunk();
    });
    out.Put("chunk_reader", "seed_wide", [](ISave& isave) {
        for (int i = 0; i < 64; ++i)
            Chunk(isave, static_cast<USHORT>(i), [&] {
                for (int k = 0; k < i % 5; ++k) WriteInt(&isave, i * k);
            });
    });
    out.Put("chunk_reader", "seed_mixed", [](ISave& isave) {
        Chunk(isave, 0x0002, [&] {
            WriteInt(&isave, 2);
            Chunk(isave, 0x0005, [&] { isave.Write("abcdefghijklmnopq", 17, nullptr); });
            Chunk(isave, 0x0003, [&] { Chunk(isave, 0x0001, [&] { WriteFloat(&isave, 1.0f); }); });
        });
    });

    out.Put("name_tab", "seed_slot_names", [](ISave& isave) { SlotNames().Save(&isave); });
    out.Put("name_tab", "seed_empty", [](ISave&) {});
    out.Put("name_tab", "seed_absent_and_empty", [](ISave& isave) {
        NameTab tab;
        tab.SetSize(4);
        tab.SetName(2, "");
        tab.Save(&isave);
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR (seeds go to CORPUS_DIR/<target>/)\n", argv[0]);
        return 2;
    }
    LinkedModuleClasses classes;
    CorpusWriter out(argv[1]);
    {
        ModuleDemoScene scene;
        WriteObjectSeeds(out, scene);
    }
    ResetCOREInterfaceForTests();
    WriteLayoutSeeds(out);
    return out.ok ? 0 : 1;
}
