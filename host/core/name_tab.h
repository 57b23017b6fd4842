// The host's table of optional names (slot names, say): entries may be absent, and the table
// saves itself as chunks.
#pragma once

#include "host/core/io_result.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

class NameTab {
public:
    int Count() const { return static_cast<int>(names.size()); }
    /// The name of entry `i`, or null for an absent entry. Valid until that entry changes.
    const char* operator[](int i) const;
    /// Copies `name` into entry `i`; null makes the entry absent.
    void SetName(int i, const char* name);
    /// Appends a copy of `name` (null for an absent entry); returns its index.
    int AddName(const char* name);
    /// Sets the count: kept entries keep their names, new ones are absent.
    void SetSize(int n);

    /// Writes one chunk per entry, in order, into the open chunk.
    IOResult Save(ISave* isave) const;
    /// Replaces the table with what Save wrote into the open chunk; on IO_ERROR the table is
    /// left as it was.
    IOResult Load(ILoad* iload);

    bool operator==(const NameTab&) const = default;

private:
    bool Valid(int i) const;

    std::vector<std::optional<std::string>> names;
};

/// {"Base", -} for a present and an absent entry.
std::ostream& operator<<(std::ostream& os, const NameTab& tab);
