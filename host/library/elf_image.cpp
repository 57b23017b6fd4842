#include "host/library/elf_image.h"

#include <elf.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

constexpr const char* CUT_SHORT = "the file is cut short";

// Byte ranges of an image in memory, refusing any range that does not lie inside it.
class ImageBytes {
public:
    ImageBytes(const void* data, std::size_t size)
        : data(static_cast<const char*>(data)), size(size) {}
    std::uint64_t Size() const { return size; }
    bool Fits(std::uint64_t offset, std::uint64_t length) const {
        return offset <= size && length <= size - offset;
    }
    bool Read(std::uint64_t offset, void* out, std::uint64_t length) const {
        if (!Fits(offset, length)) return false;
        if (length) std::memcpy(out, data + offset, static_cast<std::size_t>(length));
        return true;
    }
    bool ReadBytes(std::uint64_t offset, std::uint64_t length, std::vector<char>& out) const {
        if (!Fits(offset, length)) return false;
        out.assign(data + offset, data + offset + length);
        return true;
    }

private:
    const char* data;
    std::size_t size;
};

// A name from a string table; nothing when the offset is outside it or the name is not
// terminated inside it.
std::optional<std::string> NameAt(const std::vector<char>& table, std::uint64_t offset) {
    if (offset >= table.size()) return std::nullopt;
    auto begin = table.begin() + static_cast<std::ptrdiff_t>(offset);
    auto end = std::find(begin, table.end(), '\0');
    if (end == table.end()) return std::nullopt;
    return std::string(begin, end);
}

constexpr unsigned char NATIVE_ELF_DATA =
    std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;

// The loadable segments of the program header table. The system loader maps each segment's
// file bytes without looking at the file's size, and a page past the end faults only when
// touched, long after the load seemed to work: so every one must lie inside the file.
bool ReadSegments(const ImageBytes& file, const Elf64_Ehdr& header,
                  std::vector<ElfSegment>& segments, const char*& error) {
    if (header.e_phnum == 0) return true;
    if (header.e_phnum == PN_XNUM || header.e_phentsize < sizeof(Elf64_Phdr)) {
        error = "bad program header table";
        return false;
    }
    if (header.e_phoff > file.Size() ||
        header.e_phnum > (file.Size() - header.e_phoff) / header.e_phentsize) {
        error = CUT_SHORT;
        return false;
    }
    for (std::uint64_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr entry;
        file.Read(header.e_phoff + i * header.e_phentsize, &entry, sizeof entry);
        if (entry.p_type != PT_LOAD) continue;
        if (!file.Fits(entry.p_offset, entry.p_filesz)) {
            error = CUT_SHORT;
            return false;
        }
        segments.push_back({entry.p_flags, entry.p_offset, entry.p_vaddr, entry.p_filesz});
    }
    return true;
}

} // namespace

std::ostream& operator<<(std::ostream& os, const ElfSection& section) {
    return os << "section \"" << section.name << "\" type " << section.type << " at 0x" << std::hex
              << section.address << " size 0x" << section.size << std::dec;
}

bool IsMappedFromFile(const ElfSection& section, const std::vector<ElfSegment>& segments) {
    if (section.type == SHT_NOBITS || !(section.flags & SHF_ALLOC)) return false;
    return std::any_of(segments.begin(), segments.end(), [&](const ElfSegment& segment) {
        if (!(segment.flags & PF_R) || section.address < segment.address) return false;
        std::uint64_t into = section.address - segment.address;
        return into <= segment.fileSize && section.size <= segment.fileSize - into &&
               section.offset == segment.offset + into;
    });
}

const ElfSection* ElfImage::FindSection(std::string_view name) const {
    for (const ElfSection& section : sections)
        if (section.name == name) return &section;
    return nullptr;
}

bool ReadElfFile(const std::string& path, std::vector<char>& bytes, std::string& reason) {
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    if (error) {
        reason = error.message();
        return false;
    }
    // A device or a pipe would be read without end.
    if (!std::filesystem::is_regular_file(status)) {
        reason = "not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    std::streamoff end = in.tellg();
    if (!in || end < 0) {
        reason = "cannot read the file";
        return false;
    }
    if (static_cast<std::uint64_t>(end) > MAX_ELF_FILE_SIZE) {
        reason = "too large (limit " + std::to_string(MAX_ELF_FILE_SIZE) + " bytes)";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(end));
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        reason = "cannot read the file";
        return false;
    }
    return true;
}

std::optional<ElfImage> ElfImage::Read(const std::string& path, std::string& error) {
    std::vector<char> bytes;
    std::string reason;
    std::optional<ElfImage> image;
    if (ReadElfFile(path, bytes, reason)) image = Parse(bytes.data(), bytes.size(), reason);
    if (!image) error = path + ": " + reason;
    return image;
}

std::optional<ElfImage> ElfImage::Parse(const void* bytes, std::size_t size, std::string& error) {
    auto fail = [&](const char* what) {
        error = what;
        return std::nullopt;
    };
    ImageBytes file(bytes, size);

    Elf64_Ehdr header{};
    if (!file.Read(0, &header, sizeof header) ||
        std::string_view(reinterpret_cast<const char*>(header.e_ident), SELFMAG) != ELFMAG)
        return fail("not an ELF file");
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != NATIVE_ELF_DATA)
        return fail("not a 64-bit ELF file of this machine's byte order");

    ElfImage image;
    const char* segmentError = nullptr;
    if (!ReadSegments(file, header, image.segments, segmentError)) return fail(segmentError);
    if (header.e_shoff == 0) return image; // no section table: nothing to find

    if (header.e_shentsize < sizeof(Elf64_Shdr)) return fail("bad section header size");
    std::uint64_t count = header.e_shnum;
    std::uint64_t namesIndex = header.e_shstrndx;
    Elf64_Shdr first{};
    if (!file.Read(header.e_shoff, &first, sizeof first)) return fail(CUT_SHORT);
    // Files with very many sections keep the true count and name-table index in entry 0.
    if (count == 0) count = first.sh_size;
    if (namesIndex == SHN_XINDEX) namesIndex = first.sh_link;
    if (count > (file.Size() - header.e_shoff) / header.e_shentsize) return fail(CUT_SHORT);

    std::vector<Elf64_Shdr> headers(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i)
        file.Read(header.e_shoff + i * header.e_shentsize, &headers[i], sizeof(Elf64_Shdr));

    auto contents = [&](const Elf64_Shdr& section, std::vector<char>& out) {
        return section.sh_type != SHT_NOBITS &&
               file.ReadBytes(section.sh_offset, section.sh_size, out);
    };
    std::vector<char> names;
    if (namesIndex >= count || !contents(headers[namesIndex], names))
        return fail("bad section name table");
    image.sections.reserve(headers.size());
    for (const Elf64_Shdr& section : headers) {
        std::optional<std::string> name = NameAt(names, section.sh_name);
        if (!name) return fail("bad section name");
        image.sections.push_back({*name, section.sh_type, section.sh_flags, section.sh_addr,
                                  section.sh_offset, section.sh_size});
    }

    auto dynsym = std::find_if(headers.begin(), headers.end(),
                               [](const Elf64_Shdr& s) { return s.sh_type == SHT_DYNSYM; });
    if (dynsym == headers.end()) return image;
    std::uint64_t entrySize = dynsym->sh_entsize ? dynsym->sh_entsize : sizeof(Elf64_Sym);
    std::vector<char> symbols, symbolNames;
    if (entrySize < sizeof(Elf64_Sym) || dynsym->sh_link >= count || !contents(*dynsym, symbols) ||
        !contents(headers[dynsym->sh_link], symbolNames))
        return fail("bad dynamic symbol table");
    for (std::uint64_t i = 0, n = symbols.size() / entrySize; i < n; ++i) {
        Elf64_Sym symbol;
        std::copy_n(symbols.data() + i * entrySize, sizeof symbol,
                    reinterpret_cast<char*>(&symbol));
        unsigned char binding = ELF64_ST_BIND(symbol.st_info);
        bool exported = binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE;
        if (!exported || symbol.st_shndx == SHN_UNDEF) continue;
        std::optional<std::string> name = NameAt(symbolNames, symbol.st_name);
        if (!name) return fail("bad dynamic symbol name");
        image.dynamicSymbols.push_back(*name);
    }
    return image;
}
