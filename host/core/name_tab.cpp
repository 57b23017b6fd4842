#include "host/core/name_tab.h"

#include "host/core/assert1.h"
#include "host/core/iload.h"
#include "host/core/isave.h"

#include <climits>
#include <limits>

namespace {

// Every entry is a chunk of its own, so a table can never claim more entries than its bytes
// hold; an absent entry costs just a header.
constexpr USHORT NAME_CHUNK = 0x0100;
constexpr USHORT ABSENT_NAME_CHUNK = 0x0101;
constexpr std::size_t ULONG_MAX_VALUE = std::numeric_limits<ULONG>::max();

IOResult LoadName(ILoad* iload, std::string& name) {
    name.assign(iload->CurChunkLength(), '\0');
    ULONG got = 0;
    if (iload->Read(name.data(), static_cast<ULONG>(name.size()), &got) != IO_OK) return IO_ERROR;
    // A name came from a C string, so it cannot hold a terminator.
    return name.find('\0') == std::string::npos ? IO_OK : IO_ERROR;
}

} // namespace

bool NameTab::Valid(int i) const {
    assert1(i >= 0 && i < Count());
    return i >= 0 && i < Count();
}

const char* NameTab::operator[](int i) const {
    if (!Valid(i)) return nullptr;
    const auto& name = names[static_cast<std::size_t>(i)];
    return name ? name->c_str() : nullptr;
}

void NameTab::SetName(int i, const char* name) {
    if (!Valid(i)) return;
    auto& entry = names[static_cast<std::size_t>(i)];
    if (name)
        entry = name;
    else
        entry.reset();
}

int NameTab::AddName(const char* name) {
    names.emplace_back();
    if (name) names.back() = name;
    return Count() - 1;
}

void NameTab::SetSize(int n) {
    assert1(n >= 0);
    if (n >= 0) names.resize(static_cast<std::size_t>(n));
}

IOResult NameTab::Save(ISave* isave) const {
    for (const auto& name : names) {
        IOResult res = isave->BeginChunk(name ? NAME_CHUNK : ABSENT_NAME_CHUNK);
        ULONG written = 0;
        if (res == IO_OK && name) {
            if (name->size() > ULONG_MAX_VALUE) return IO_ERROR;
            res = isave->Write(name->data(), static_cast<ULONG>(name->size()), &written);
        }
        if (res == IO_OK) res = isave->EndChunk();
        if (res != IO_OK) return res;
    }
    return IO_OK;
}

IOResult NameTab::Load(ILoad* iload) {
    NameTab loaded;
    IOResult res = LoadChunks(iload, [&](USHORT id) {
        std::string name;
        switch (id) {
        case NAME_CHUNK:
            if (LoadName(iload, name) != IO_OK) return IO_ERROR;
            loaded.AddName(name.c_str());
            break;
        case ABSENT_NAME_CHUNK:
            if (iload->CurChunkLength() != 0) return IO_ERROR;
            loaded.AddName(nullptr);
            break;
        default:
            // Skipping it would move every later name to the wrong entry.
            return IO_ERROR;
        }
        return loaded.Count() == INT_MAX ? IO_ERROR : IO_OK;
    });
    if (res != IO_OK) return IO_ERROR;
    *this = std::move(loaded);
    return IO_OK;
}

std::ostream& operator<<(std::ostream& os, const NameTab& tab) {
    os << '{';
    for (int i = 0; i < tab.Count(); ++i) {
        if (i > 0) os << ", ";
        if (tab[i])
            os << '"' << tab[i] << '"';
        else
            os << '-';
    }
    return os << '}';
}
