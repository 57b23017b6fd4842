#include "host/core/assert1.h"
#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/core/name_tab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

NameTab Table(std::initializer_list<const char*> names) {
    NameTab tab;
    for (const char* n : names) tab.AddName(n);
    return tab;
}

TEST(NameTab, SetSizeKeepsNamesAndAddsAbsentEntries) {
    NameTab tab = Table({"Base", nullptr, "Top"});
    tab.SetSize(5);
    EXPECT_EQ(tab, Table({"Base", nullptr, "Top", nullptr, nullptr})) << tab;
    tab.SetSize(2);
    EXPECT_EQ(tab, Table({"Base", nullptr})) << tab;
    tab.SetSize(3);
    EXPECT_EQ(tab[2], nullptr) << "a name cut off by shrinking does not come back";
    tab.SetSize(0);
    EXPECT_EQ(tab.Count(), 0);
}

TEST(NameTab, SetNameCopiesAndNullMakesAbsent) {
    NameTab tab;
    tab.SetSize(2);
    EXPECT_EQ(tab[0], nullptr);
    char buffer[] = "Slot";
    tab.SetName(1, buffer);
    buffer[0] = 'X';
    EXPECT_STREQ(tab[1], "Slot");
    tab.SetName(1, "");
    ASSERT_NE(tab[1], nullptr) << "an empty name is still a name";
    EXPECT_STREQ(tab[1], "");
    tab.SetName(1, nullptr);
    EXPECT_EQ(tab[1], nullptr);
    EXPECT_EQ(tab.AddName("Next"), 2);
    EXPECT_STREQ(tab[2], "Next");
}

TEST(NameTab, AssignmentCopiesTheNames) {
    NameTab original = Table({"A", nullptr});
    NameTab copy;
    copy = original;
    copy.SetName(0, "B");
    copy.SetName(1, "C");
    EXPECT_STREQ(original[0], "A");
    EXPECT_EQ(original[1], nullptr);
    EXPECT_STREQ(copy[0], "B");
}

int reports = 0;
void CountingHandler(int, const char*) {
    ++reports;
}

TEST(NameTab, OutOfRangeUseIsReportedAndChangesNothing) {
    AssertHandler previous = SetAssertHandler(&CountingHandler);
    reports = 0;
    NameTab tab = Table({"A"});
    EXPECT_EQ(tab[1], nullptr);
    EXPECT_EQ(tab[-1], nullptr);
    tab.SetName(1, "B");
    tab.SetSize(-1);
    SetAssertHandler(previous);
    EXPECT_EQ(reports, 4);
    EXPECT_EQ(tab, Table({"A"})) << tab;
}

// A table saved inside an enclosing chunk, with a sibling after it, the way a material stores
// its slot names among its other chunks.
Bytes SaveWithSibling(const NameTab& tab) {
    Bytes bytes;
    MemorySave isave(bytes);
    isave.BeginChunk(0x4010);
    EXPECT_EQ(tab.Save(&isave), IO_OK);
    isave.EndChunk();
    isave.BeginChunk(0x4003);
    WriteInt(&isave, 42);
    isave.EndChunk();
    EXPECT_EQ(isave.Complete(), IO_OK);
    return bytes;
}

TEST(NameTabFile, RoundTripsPresentEmptyAndAbsentEntries) {
    const NameTab tables[] = {
        Table({}),
        Table({"Base", nullptr}),
        Table({nullptr, nullptr, nullptr}),
        Table({"", "x", nullptr, "with spaces and \xc3\xa9"}),
        Table({std::string(70000, 'n').c_str()}),
    };
    for (const NameTab& tab : tables) {
        Bytes bytes = SaveWithSibling(tab);
        MemoryLoad iload(bytes);
        NameTab back = Table({"stale"});
        ASSERT_EQ(iload.OpenChunk(), IO_OK);
        ASSERT_EQ(back.Load(&iload), IO_OK) << tab;
        EXPECT_EQ(back, tab);
        ASSERT_EQ(iload.CloseChunk(), IO_OK);
        ASSERT_EQ(iload.OpenChunk(), IO_OK);
        int sibling = 0;
        EXPECT_EQ(ReadInt(&iload, &sibling), IO_OK);
        EXPECT_EQ(sibling, 42) << tab;
    }
}

TEST(NameTabFile, KeepsItsByteLayout) {
    // Scene files already written depend on it: a named entry is chunk 0x0100 with the text,
    // an absent one is an empty chunk 0x0101.
    Bytes bytes;
    MemorySave isave(bytes);
    isave.BeginChunk(0x4010);
    Table({"Base", nullptr}).Save(&isave);
    isave.EndChunk();
    Bytes expected = {0x10, 0x40, 16,  0,   0,   0,    0x00, 0x01, 4, 0, 0,
                      0,    'B',  'a', 's', 'e', 0x01, 0x01, 0,    0, 0, 0};
    EXPECT_EQ(bytes, expected);
}

struct BadNameTab {
    const char* name;
    Bytes payload; // the inside of the enclosing chunk
};

std::ostream& operator<<(std::ostream& os, const BadNameTab& c) {
    return os << c.name;
}

class MalformedNameTab : public ::testing::TestWithParam<BadNameTab> {};

TEST_P(MalformedNameTab, FailsAndKeepsTheTable) {
    const BadNameTab& c = GetParam();
    Bytes bytes = {0x10, 0x40, static_cast<unsigned char>(c.payload.size()), 0, 0, 0};
    bytes.insert(bytes.end(), c.payload.begin(), c.payload.end());
    MemoryLoad iload(bytes);
    ASSERT_EQ(iload.OpenChunk(), IO_OK);
    NameTab tab = Table({"keep", nullptr});
    EXPECT_EQ(tab.Load(&iload), IO_ERROR) << c;
    EXPECT_EQ(tab, Table({"keep", nullptr})) << c;
    EXPECT_EQ(iload.CloseChunk(), IO_OK) << c << ": the enclosing chunk can still be closed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedNameTab,
    ::testing::Values(
        BadNameTab{"unknown_entry_chunk", {0x00, 0x01, 1, 0, 0, 0, 'a', 0x99, 0x01, 0, 0, 0, 0}},
        BadNameTab{"absent_entry_with_payload", {0x01, 0x01, 1, 0, 0, 0, 'a'}},
        BadNameTab{"name_holding_a_terminator", {0x00, 0x01, 3, 0, 0, 0, 'a', 0, 'b'}},
        BadNameTab{"name_longer_than_the_table", {0x00, 0x01, 9, 0, 0, 0, 'a', 'b'}},
        BadNameTab{"huge_name_length", {0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
        BadNameTab{"entry_header_cut_off", {0x00, 0x01, 0, 0, 0, 0, 0x01, 0x01, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
