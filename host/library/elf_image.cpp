#include "host/library/elf_image.h"

#include <elf.h>

#include <algorithm>
#include <bit>
#include <fstream>

namespace {

// Reads byte ranges of a file, refusing any range that does not lie inside it.
class FileRanges {
public:
    explicit FileRanges(const std::string& path) : in(path, std::ios::binary) {
        if (in) {
            in.seekg(0, std::ios::end);
            std::streamoff end = in.tellg();
            size = end > 0 ? static_cast<std::uint64_t>(end) : 0;
        }
    }
    bool IsOpen() const { return static_cast<bool>(in); }
    std::uint64_t Size() const { return size; }
    bool Fits(std::uint64_t offset, std::uint64_t length) const {
        return offset <= size && length <= size - offset;
    }
    bool Read(std::uint64_t offset, void* out, std::uint64_t length) {
        if (!Fits(offset, length)) return false;
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(static_cast<char*>(out), static_cast<std::streamsize>(length));
        return static_cast<bool>(in);
    }
    bool ReadBytes(std::uint64_t offset, std::uint64_t length, std::vector<char>& out) {
        if (!Fits(offset, length)) return false;
        out.resize(static_cast<std::size_t>(length));
        return length == 0 || Read(offset, out.data(), length);
    }

private:
    std::ifstream in;
    std::uint64_t size = 0;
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

} // namespace

std::ostream& operator<<(std::ostream& os, const ElfSection& section) {
    return os << "section \"" << section.name << "\" type " << section.type << " at 0x" << std::hex
              << section.address << " size 0x" << section.size << std::dec;
}

const ElfSection* ElfImage::FindSection(std::string_view name) const {
    for (const ElfSection& section : sections)
        if (section.name == name) return &section;
    return nullptr;
}

std::optional<ElfImage> ElfImage::Read(const std::string& path, std::string& error) {
    auto fail = [&](const char* what) {
        error = path + ": " + what;
        return std::nullopt;
    };
    FileRanges file(path);
    if (!file.IsOpen()) return fail("cannot open the file");

    Elf64_Ehdr header{};
    if (!file.Read(0, &header, sizeof header) ||
        std::string_view(reinterpret_cast<const char*>(header.e_ident), SELFMAG) != ELFMAG)
        return fail("not an ELF file");
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != NATIVE_ELF_DATA)
        return fail("not a 64-bit ELF file of this machine's byte order");

    ElfImage image;
    if (header.e_shoff == 0) return image; // no section table: nothing to find

    if (header.e_shentsize < sizeof(Elf64_Shdr)) return fail("bad section header size");
    std::uint64_t count = header.e_shnum;
    std::uint64_t namesIndex = header.e_shstrndx;
    Elf64_Shdr first{};
    if (!file.Read(header.e_shoff, &first, sizeof first)) return fail("truncated section table");
    // Files with very many sections keep the true count and name-table index in entry 0.
    if (count == 0) count = first.sh_size;
    if (namesIndex == SHN_XINDEX) namesIndex = first.sh_link;
    if (count > (file.Size() - header.e_shoff) / header.e_shentsize)
        return fail("truncated section table");

    std::vector<Elf64_Shdr> headers(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i)
        if (!file.Read(header.e_shoff + i * header.e_shentsize, &headers[i], sizeof(Elf64_Shdr)))
            return fail("truncated section table");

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
