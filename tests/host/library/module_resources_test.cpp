#include "host/library/module_resources.h"
#include "host/library/version_resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A resource section assembled in memory, record by record.
class Section {
public:
    template <std::size_t N>
    Section& Add(const ResourceRecord<N>& record) {
        return AddBytes(&record, sizeof record);
    }
    Section& AddBytes(const void* data, std::size_t size) {
        auto* p = static_cast<const BYTE*>(data);
        bytes.insert(bytes.end(), p, p + size);
        return *this;
    }
    Section& Zeros(std::size_t n) {
        bytes.insert(bytes.end(), n, 0);
        return *this;
    }
    std::vector<BYTE> bytes;
};

std::string TextOf(const ResourceEntry& entry) {
    return std::string(reinterpret_cast<const char*>(entry.payload.data), entry.payload.size);
}

std::string Describe(const std::vector<ResourceEntry>& entries) {
    std::string text;
    for (const ResourceEntry& e : entries)
        text += "[type " + std::to_string(e.type) + " id " + std::to_string(e.id) + " \"" +
                TextOf(e) + "\"] ";
    return text;
}

constexpr auto FIRST = MakeStringResource(1, "Start Radius");
constexpr auto SECOND = MakeStringResource(2, "End");

TEST(ResourceRecords, AStringRecordIsPaddedAndCountsOnlyItsText) {
    static_assert(sizeof(FIRST) == sizeof(ResourceHeader) + 16);
    EXPECT_EQ(FIRST.header.magic, RESOURCE_MAGIC);
    EXPECT_EQ(FIRST.header.type, RT_STRING);
    EXPECT_EQ(FIRST.header.size, 12u);
    EXPECT_EQ(std::memcmp(FIRST.payload, "Start Radius\0\0\0\0", 16), 0);
}

TEST(ResourceRecords, PaddingBetweenRecordsIsSkipped) {
    Section section;
    section.Zeros(8).Add(FIRST).Zeros(24).Add(SECOND).Zeros(8);
    auto entries = ParseResourceRecords(section.bytes.data(), section.bytes.size());
    ASSERT_EQ(entries.size(), 2u) << Describe(entries);
    EXPECT_EQ(entries[0].id, 1u);
    EXPECT_EQ(TextOf(entries[0]), "Start Radius");
    EXPECT_EQ(entries[1].id, 2u);
    EXPECT_EQ(TextOf(entries[1]), "End");
}

struct Malformed {
    const char* name;
    std::function<void(Section&)> damage; // appended after one good record
};

std::ostream& operator<<(std::ostream& os, const Malformed& m) {
    return os << m.name;
}

class MalformedRecord : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedRecord, EndsTheScanAndKeepsWhatCameBefore) {
    Section section;
    section.Add(FIRST);
    GetParam().damage(section);
    section.Add(SECOND); // never reached
    auto entries = ParseResourceRecords(section.bytes.data(), section.bytes.size());
    ASSERT_EQ(entries.size(), 1u) << GetParam().name << ": " << Describe(entries);
    EXPECT_EQ(TextOf(entries[0]), "Start Radius");
}

ResourceHeader HeaderWith(DWORD magic, WORD reserved, DWORD size) {
    return ResourceHeader{magic, RT_STRING, reserved, 9, size};
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedRecord,
                         ::testing::Values(Malformed{"bad_magic",
                                                     [](Section& s) {
                                                         auto h = HeaderWith(0x12345678, 0, 0);
                                                         s.AddBytes(&h, sizeof h);
                                                     }},
                                           Malformed{"reserved_not_zero",
                                                     [](Section& s) {
                                                         auto h = HeaderWith(RESOURCE_MAGIC, 1, 0);
                                                         s.AddBytes(&h, sizeof h);
                                                     }},
                                           Malformed{"size_past_the_end",
                                                     [](Section& s) {
                                                         auto h = HeaderWith(RESOURCE_MAGIC, 0,
                                                                             0xFFFFFFF0u);
                                                         s.AddBytes(&h, sizeof h);
                                                     }},
                                           Malformed{"padding_past_the_end",
                                                     [](Section& s) {
                                                         // 34 bytes of text need 40 with padding;
                                                         // SECOND gives only 32.
                                                         auto h = HeaderWith(RESOURCE_MAGIC, 0, 34);
                                                         s.AddBytes(&h, sizeof h);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResourceRecords, AHeaderCutShortAtTheEndIsIgnored) {
    Section section;
    section.Add(FIRST).AddBytes(&RESOURCE_MAGIC, sizeof RESOURCE_MAGIC).Zeros(4);
    auto entries = ParseResourceRecords(section.bytes.data(), section.bytes.size());
    ASSERT_EQ(entries.size(), 1u) << Describe(entries);
    EXPECT_EQ(TextOf(entries[0]), "Start Radius");
}

TEST(ResourceRecords, ShortOrMissingSectionsGiveNothing) {
    BYTE tail[7] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_TRUE(ParseResourceRecords(tail, sizeof tail).empty());
    EXPECT_TRUE(ParseResourceRecords(nullptr, 64).empty());
    EXPECT_TRUE(ParseResourceRecords(tail, 0).empty());
}

TEST(ResourceLookup, WithoutAnInstanceFindsNothing) {
    char buffer[8] = "xxxxxxx";
    EXPECT_FALSE(FindResourceData(nullptr, RT_STRING, 1));
    EXPECT_EQ(LoadString(nullptr, 1, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(VersionPayload, ReadsBackWhatWasBuilt) {
    constexpr VersionNumbers numbers{{1, 2, 3, 4}, {5, 6, 7, 8}, 0x0409, 1200};
    constexpr VersionText texts[] = {{"FileDescription", "Velorin"}, {"Empty", ""}};
    constexpr auto payload = MakeVersionPayload<VersionPayloadSize(texts)>(numbers, texts);
    VersionInfo info;
    ASSERT_TRUE(ParseVersionPayload(payload.data(), payload.size(), info));
    EXPECT_EQ(info.fileVersion[3], 4) << info;
    EXPECT_EQ(info.productVersion[0], 5) << info;
    EXPECT_EQ(info.language, 0x0409) << info;
    EXPECT_EQ(info.codePage, 1200) << info;
    ASSERT_EQ(info.texts.size(), 2u) << info;
    EXPECT_EQ(*info.Text("FileDescription"), "Velorin");
    EXPECT_EQ(*info.Text("Empty"), "");
    EXPECT_EQ(info.Text("ProductName"), nullptr);

    // Cut anywhere inside the numbers or a text, the payload is refused.
    for (std::size_t cut :
         {std::size_t{0}, std::size_t{19}, payload.size() - 1, VERSION_NUMBERS_SIZE + 3}) {
        VersionInfo cutInfo;
        EXPECT_FALSE(ParseVersionPayload(payload.data(), cut, cutInfo)) << "cut at " << cut;
    }
}

} // namespace
