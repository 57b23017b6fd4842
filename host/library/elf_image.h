// Reads the headers of an ELF file on disk: its sections by name and the symbols its dynamic
// symbol table defines. Everything read from the file is checked against the file's size.
#pragma once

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

class ElfImage {
public:
    /// Reads the file at `path`; on failure returns nothing and sets `error` to a message that
    /// names the file.
    static std::optional<ElfImage> Read(const std::string& path, std::string& error);

    const std::vector<ElfSection>& Sections() const { return sections; }
    /// The first section called `name`, or null.
    const ElfSection* FindSection(std::string_view name) const;
    /// Names of the global and weak symbols that the dynamic symbol table defines (imports
    /// excluded), in table order.
    const std::vector<std::string>& DefinedDynamicSymbols() const { return dynamicSymbols; }

private:
    std::vector<ElfSection> sections;
    std::vector<std::string> dynamicSymbols;
};
