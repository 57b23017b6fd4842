// Reads the headers of an ELF file: its loaded segments, its sections by name and the symbols
// its dynamic symbol table defines. Everything read is checked against the file's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

/// One entry of the section table; `address` is the section's address relative to the load
/// bias of the loaded image.
struct ElfSection {
    std::string name;
    std::uint32_t type = 0;
    std::uint64_t flags = 0;
    std::uint64_t address = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

std::ostream& operator<<(std::ostream& os, const ElfSection& section);

/// One loadable segment of the program header table: `fileSize` bytes from `offset` in the
/// file are mapped at `address` (relative to the load bias).
struct ElfSegment {
    std::uint32_t flags = 0;
    std::uint64_t offset = 0;
    std::uint64_t address = 0;
    std::uint64_t fileSize = 0;
};

/// Whether `section` is mapped with the image as it is in the file: allocated, with bytes in
/// the file, and wholly inside the file-backed part of a readable segment of `segments`.
bool IsMappedFromFile(const ElfSection& section, const std::vector<ElfSegment>& segments);

/// A module file larger than this is refused unread.
inline constexpr std::uint64_t MAX_ELF_FILE_SIZE = std::uint64_t{1} << 30;

/// Reads the whole file at `path`, a regular file of at most MAX_ELF_FILE_SIZE bytes; false
/// with the reason (no file name) when it cannot.
bool ReadElfFile(const std::string& path, std::vector<char>& bytes, std::string& reason);

class ElfImage {
public:
    /// Reads the file at `path`; on failure returns nothing and sets `error` to a message that
    /// names the file.
    static std::optional<ElfImage> Read(const std::string& path, std::string& error);
    /// Reads an image held in memory; on failure `error` says why, without a file name. A
    /// loadable segment or a header table that ends past `size` is "the file is cut short".
    static std::optional<ElfImage> Parse(const void* bytes, std::size_t size, std::string& error);

    const std::vector<ElfSection>& Sections() const { return sections; }
    /// The first section called `name`, or null.
    const ElfSection* FindSection(std::string_view name) const;
    /// The loadable (PT_LOAD) segments, in table order; each lies inside the file.
    const std::vector<ElfSegment>& LoadedSegments() const { return segments; }
    /// Names of the global and weak symbols that the dynamic symbol table defines (imports
    /// excluded), in table order.
    const std::vector<std::string>& DefinedDynamicSymbols() const { return dynamicSymbols; }

private:
    std::vector<ElfSegment> segments;
    std::vector<ElfSection> sections;
    std::vector<std::string> dynamicSymbols;
};
