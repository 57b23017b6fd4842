#include "host/core/chunk_io.h"
#include "host/core/iload.h"
#include "host/core/isave.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

std::string Hex(const Bytes& bytes) {
    std::ostringstream os;
    for (unsigned char b : bytes) {
        char text[4];
        std::snprintf(text, sizeof text, "%02x ", b);
        os << text;
    }
    return os.str();
}

// A chunk header spelled out byte by byte: id, then payload length, little-endian.
Bytes Header(unsigned id, unsigned long length) {
    return {static_cast<unsigned char>(id),           static_cast<unsigned char>(id >> 8),
            static_cast<unsigned char>(length),       static_cast<unsigned char>(length >> 8),
            static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 24)};
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(ChunkWriter, LaysOutHeadersLittleEndianWithBackPatchedLengths) {
    Bytes bytes;
    MemorySave isave(bytes);
    isave.BeginChunk(0x1234);
    WriteInt(&isave, -2);
    isave.BeginChunk(0x0001);
    WriteFloat(&isave, 1.0f);
    isave.EndChunk();
    isave.BeginChunk(0xABCD);
    isave.EndChunk();
    isave.EndChunk();
    EXPECT_EQ(isave.Complete(), IO_OK);

    Bytes expected = Concat({Header(0x1234, 4 + 10 + 6),
                             {0xFE, 0xFF, 0xFF, 0xFF},
                             Header(0x0001, 4),
                             {0x00, 0x00, 0x80, 0x3F},
                             Header(0xABCD, 0)});
    EXPECT_EQ(bytes, expected) << "got " << Hex(bytes) << "\nwanted " << Hex(expected);
}

TEST(ChunkWriter, AppendsAfterWhatTheVectorHeld) {
    Bytes bytes;
    ASSERT_EQ(AppendFileHeader(bytes, "VSCN", 3), IO_OK);
    MemorySave isave(bytes);
    isave.BeginChunk(7);
    isave.EndChunk();
    Bytes expected = Concat({{'V', 'S', 'C', 'N', 3, 0, 0, 0}, Header(7, 0)});
    EXPECT_EQ(bytes, expected) << Hex(bytes);
}

TEST(ChunkWriter, RefusesMisuseAndKeepsTheFailure) {
    Bytes bytes;
    MemorySave isave(bytes);
    ULONG written = 99;
    int value = 5;
    // Bytes outside every chunk would be read back as a chunk header.
    EXPECT_EQ(isave.Write(&value, 4, &written), IO_ERROR);
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(bytes.empty());

    // Later calls fail too, so a caller that ignored the first result still finds out.
    EXPECT_EQ(isave.BeginChunk(1), IO_ERROR);
    EXPECT_EQ(isave.Complete(), IO_ERROR);

    Bytes other;
    MemorySave unbalanced(other);
    EXPECT_EQ(unbalanced.EndChunk(), IO_ERROR);

    Bytes open;
    MemorySave unclosed(open);
    unclosed.BeginChunk(1);
    EXPECT_EQ(unclosed.Depth(), 1);
    EXPECT_EQ(unclosed.Complete(), IO_ERROR);
    EXPECT_EQ(unclosed.Write(nullptr, 1, nullptr), IO_ERROR);
}

// A reader positioned at the top level of bytes it shares with the test.
class ChunkReader : public ::testing::Test {
protected:
    void Load(Bytes data, std::size_t start = 0) {
        bytes = std::move(data);
        iload.emplace(bytes, start);
    }
    MemoryLoad& In() { return *iload; }

    Bytes bytes;
    std::optional<MemoryLoad> iload;
};

TEST_F(ChunkReader, ReadsBackNestedDataMixedWithSubChunks) {
    Bytes out;
    MemorySave isave(out);
    isave.BeginChunk(0x10);
    WriteInt(&isave, 2); // a count read as data, then the sub-chunks it counts
    isave.BeginChunk(0x11);
    WriteFloat(&isave, -0.5f);
    isave.EndChunk();
    isave.BeginChunk(0x12);
    isave.BeginChunk(0x13);
    WriteULong(&isave, 0xDEADBEEF);
    isave.EndChunk();
    isave.EndChunk();
    isave.EndChunk();
    isave.BeginChunk(0x20);
    isave.EndChunk();
    ASSERT_EQ(isave.Complete(), IO_OK);
    Load(out);

    ASSERT_EQ(In().OpenChunk(), IO_OK);
    EXPECT_EQ(In().CurChunkID(), 0x10);
    EXPECT_EQ(In().CurChunkLength(), 4u + 10u + 16u);
    int count = 0;
    ASSERT_EQ(ReadInt(&In(), &count), IO_OK);
    EXPECT_EQ(count, 2);

    ASSERT_EQ(In().OpenChunk(), IO_OK);
    EXPECT_EQ(In().CurChunkID(), 0x11);
    float f = 0;
    EXPECT_EQ(ReadFloat(&In(), &f), IO_OK);
    EXPECT_EQ(f, -0.5f);
    EXPECT_EQ(In().OpenChunk(), IO_END) << "the payload is used up";
    EXPECT_EQ(In().CloseChunk(), IO_OK);

    ASSERT_EQ(In().OpenChunk(), IO_OK);
    EXPECT_EQ(In().CurChunkID(), 0x12);
    ASSERT_EQ(In().OpenChunk(), IO_OK);
    EXPECT_EQ(In().CurChunkID(), 0x13);
    ULONG word = 0;
    EXPECT_EQ(ReadULong(&In(), &word), IO_OK);
    EXPECT_EQ(word, 0xDEADBEEFu);
    EXPECT_EQ(In().CloseChunk(), IO_OK);
    EXPECT_EQ(In().CurChunkID(), 0x12) << "closing returns to the parent";
    EXPECT_EQ(In().OpenChunk(), IO_END);
    EXPECT_EQ(In().CloseChunk(), IO_OK);
    EXPECT_EQ(In().OpenChunk(), IO_END);
    EXPECT_EQ(In().CloseChunk(), IO_OK);

    ASSERT_EQ(In().OpenChunk(), IO_OK);
    EXPECT_EQ(In().CurChunkID(), 0x20);
    EXPECT_EQ(In().CurChunkLength(), 0u);
    EXPECT_EQ(In().CloseChunk(), IO_OK);
    EXPECT_EQ(In().OpenChunk(), IO_END);
    EXPECT_EQ(In().CloseChunk(), IO_ERROR) << "nothing is open at the top level";
    EXPECT_FALSE(In().FirstMalformedOffset());
}

TEST_F(ChunkReader, EmptyChunkHasNoDataAndNoSubChunks) {
    Load(Concat({Header(5, 0), Header(6, 1), {0x42}}));
    ASSERT_EQ(In().OpenChunk(), IO_OK);
    EXPECT_EQ(In().BytesLeftInChunk(), 0u);
    EXPECT_EQ(In().OpenChunk(), IO_END);
    unsigned char buf[1] = {0x77};
    ULONG got = 9;
    EXPECT_EQ(In().Read(buf, 0, &got), IO_OK);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(In().Read(nullptr, 0, &got), IO_OK) << "asking for nothing needs no buffer";
    EXPECT_EQ(In().Read(buf, 1, &got), IO_ERROR) << "the next chunk's bytes are not this one's";
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(buf[0], 0x77);
    EXPECT_EQ(In().CloseChunk(), IO_OK);
    ASSERT_EQ(In().OpenChunk(), IO_OK);
    EXPECT_EQ(In().CurChunkID(), 6);
}

TEST_F(ChunkReader, ManyChunksComeBackInOrder) {
    constexpr int N = 20000;
    Bytes out;
    MemorySave isave(out);
    for (int i = 0; i < N; ++i) {
        isave.BeginChunk(static_cast<USHORT>(i));
        WriteInt(&isave, i * 7 - N);
        isave.EndChunk();
    }
    ASSERT_EQ(isave.Complete(), IO_OK);
    ASSERT_EQ(out.size(), std::size_t{N} * 10);
    Load(out);
    for (int i = 0; i < N; ++i) {
        ASSERT_EQ(In().OpenChunk(), IO_OK) << "chunk " << i;
        EXPECT_EQ(In().CurChunkID(), static_cast<USHORT>(i));
        int v = 0;
        ASSERT_EQ(ReadInt(&In(), &v), IO_OK) << "chunk " << i;
        EXPECT_EQ(v, i * 7 - N);
        ASSERT_EQ(In().CloseChunk(), IO_OK);
    }
    EXPECT_EQ(In().OpenChunk(), IO_END);
}

TEST_F(ChunkReader, CloseSkipsUnreadDataAndUnopenedSubChunks) {
    Bytes inner = Concat({Header(0x31, 3), {1, 2, 3}});
    Bytes outer = Concat({Header(0x30, 2 + 2 * 9), {0xAA, 0xBB}, inner, inner});
    Load(Concat({outer, Header(0x40, 1), {0x99}}));

    ASSERT_EQ(In().OpenChunk(), IO_OK);
    unsigned char first = 0;
    ASSERT_EQ(In().Read(&first, 1, nullptr), IO_OK); // half of the data
    EXPECT_EQ(In().CloseChunk(), IO_OK);
    EXPECT_EQ(In().CurrentOffset(), outer.size());
    ASSERT_EQ(In().OpenChunk(), IO_OK);
    EXPECT_EQ(In().CurChunkID(), 0x40);

    // Open the first sub-chunk, leave it half read, and close the parent directly after it.
    Load(Concat({outer, Header(0x40, 1), {0x99}}));
    ASSERT_EQ(In().OpenChunk(), IO_OK);
    unsigned char data[2];
    ASSERT_EQ(In().Read(data, 2, nullptr), IO_OK);
    ASSERT_EQ(In().OpenChunk(), IO_OK);
    EXPECT_EQ(In().Read(data, 1, nullptr), IO_OK);
    EXPECT_EQ(In().CloseChunk(), IO_OK);
    EXPECT_EQ(In().CloseChunk(), IO_OK);
    ASSERT_EQ(In().OpenChunk(), IO_OK);
    EXPECT_EQ(In().CurChunkID(), 0x40);
    EXPECT_EQ(In().Read(data, 1, nullptr), IO_OK);
    EXPECT_EQ(data[0], 0x99);
}

TEST_F(ChunkReader, ReadStopsShortAtTheEndOfTheChunk) {
    Load(Concat({Header(1, 5), {1, 2, 3, 4, 5}, Header(2, 4), {6, 7, 8, 9}}));
    ASSERT_EQ(In().OpenChunk(), IO_OK);
    unsigned char buf[8];
    std::fill(std::begin(buf), std::end(buf), 0xEE);
    ULONG got = 0;
    EXPECT_EQ(In().Read(buf, 3, &got), IO_OK);
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(In().BytesLeftInChunk(), 2u);
    EXPECT_EQ(In().Read(buf + 3, 5, &got), IO_ERROR);
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(Bytes(buf, buf + 8), (Bytes{1, 2, 3, 4, 5, 0xEE, 0xEE, 0xEE}))
        << "delivered only the chunk's own bytes";
    EXPECT_EQ(In().Read(buf, 1, &got), IO_ERROR);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(In().CurrentOffset(), 11u);

    // A value cut off by the end of its chunk leaves the destination alone.
    Load(Concat({Header(1, 3), {1, 2, 3}}));
    ASSERT_EQ(In().OpenChunk(), IO_OK);
    int value = 12345;
    EXPECT_EQ(ReadInt(&In(), &value), IO_ERROR);
    EXPECT_EQ(value, 12345);

    Load(Concat({Header(1, 1), {1}}));
    EXPECT_EQ(In().Read(buf, 1, &got), IO_ERROR) << "no chunk is open";
    EXPECT_EQ(got, 0u);
}

TEST_F(ChunkReader, OffsetsCountFromTheStartOfTheFile) {
    Bytes file;
    AppendFileHeader(file, "VSCN", 1);
    Load(Concat({file, Header(1, 4 + 6 + 2), {0, 0, 0, 0}, Header(2, 2), {0, 0}}),
         FILE_HEADER_SIZE);
    EXPECT_EQ(In().CurrentOffset(), 8u);
    ASSERT_EQ(In().OpenChunk(), IO_OK);
    EXPECT_EQ(In().CurrentOffset(), 14u);
    ULONG word;
    ASSERT_EQ(ReadULong(&In(), &word), IO_OK);
    EXPECT_EQ(In().CurrentOffset(), 18u);
    ASSERT_EQ(In().OpenChunk(), IO_OK);
    EXPECT_EQ(In().CurrentOffset(), 24u);
    EXPECT_EQ(In().BytesLeftInChunk(), 2u);
    EXPECT_EQ(In().CloseChunk(), IO_OK);
    EXPECT_EQ(In().CurrentOffset(), 26u);
    EXPECT_EQ(In().CloseChunk(), IO_OK);
    EXPECT_EQ(In().CurrentOffset(), 26u);
    EXPECT_EQ(In().OpenChunk(), IO_END);
}

// How far a malformed input gets: `skipped` chunks at the top level open and close fine, then
// `opened` nested chunks open fine, then OpenChunk gives `result`.
struct MalformedCase {
    const char* name;
    Bytes bytes;
    int skipped;
    int opened;
    IOResult result;
    std::uint64_t errorOffset; // where the refused header starts
};

std::ostream& operator<<(std::ostream& os, const MalformedCase& c) {
    return os << c.name << " [" << Hex(c.bytes) << "]";
}

class MalformedChunks : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedChunks, AreRefusedWhereTheyStart) {
    const MalformedCase& c = GetParam();
    MemoryLoad iload(c.bytes);
    for (int i = 0; i < c.skipped; ++i) {
        ASSERT_EQ(iload.OpenChunk(), IO_OK) << c << " chunk " << i;
        ASSERT_EQ(iload.CloseChunk(), IO_OK) << c << " chunk " << i;
    }
    for (int i = 0; i < c.opened; ++i) ASSERT_EQ(iload.OpenChunk(), IO_OK) << c << " level " << i;
    std::uint64_t before = iload.CurrentOffset();
    EXPECT_EQ(iload.OpenChunk(), c.result) << c;
    EXPECT_EQ(iload.CurrentOffset(), before) << c << ": a refused header moves nothing";
    EXPECT_EQ(iload.OpenChunk(), c.result) << c << ": and refuses it again";
    if (c.result == IO_ERROR) {
        ASSERT_TRUE(iload.FirstMalformedOffset()) << c;
        EXPECT_EQ(*iload.FirstMalformedOffset(), c.errorOffset) << c;
    } else {
        EXPECT_FALSE(iload.FirstMalformedOffset()) << c;
    }
    for (int i = 0; i < c.opened; ++i) EXPECT_EQ(iload.CloseChunk(), IO_OK) << c;
    EXPECT_LE(iload.CurrentOffset(), c.bytes.size()) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedChunks,
    ::testing::Values(
        MalformedCase{"zero_length_buffer_has_no_chunks", {}, 0, 0, IO_END, 0},
        MalformedCase{"header_of_one_byte", {0x01}, 0, 0, IO_ERROR, 0},
        MalformedCase{"header_one_byte_short", {0x01, 0x00, 0x00, 0x00, 0x00}, 0, 0, IO_ERROR, 0},
        MalformedCase{"length_past_buffer", Concat({Header(1, 5), {0xAA, 0xBB}}), 0, 0, IO_ERROR,
                      0},
        MalformedCase{"huge_length", Concat({Header(1, 0xFFFFFFFF), {0}}), 0, 0, IO_ERROR, 0},
        MalformedCase{"second_chunk_cut_off", Concat({Header(1, 0), Header(2, 1)}), 1, 0, IO_ERROR,
                      6},
        // The parent holds 8 bytes; the child claims 3 of payload where 2 are left, although
        // the buffer has room for them.
        MalformedCase{"length_past_parent",
                      Concat({Header(1, 8), Header(2, 3), {0xAA, 0xBB}, {0xCC}}), 0, 1, IO_ERROR,
                      6},
        MalformedCase{"huge_length_inside_parent", Concat({Header(1, 6), Header(2, 0xFFFFFFFF)}), 0,
                      1, IO_ERROR, 6},
        MalformedCase{"header_cut_by_parent", Concat({Header(1, 3), {0x02, 0x00, 0x00}, {0, 0, 0}}),
                      0, 1, IO_ERROR, 6},
        MalformedCase{"empty_parent_has_no_children", Concat({Header(1, 0), Header(2, 0)}), 0, 1,
                      IO_END, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Hand-made nesting `levels` deep: each chunk holds only the next one.
Bytes NestedChunks(int levels) {
    Bytes bytes;
    for (int d = 0; d < levels; ++d) {
        Bytes h =
            Header(static_cast<unsigned>(d), static_cast<unsigned long>(6 * (levels - 1 - d)));
        bytes.insert(bytes.end(), h.begin(), h.end());
    }
    return bytes;
}

// What LoadChunks was given and what it said: the ids it handed on, in order, and where it
// left the reader.
struct LoadChunksCase {
    const char* name;
    Bytes file;
    /// The id whose handler answers IO_ERROR; 0 for none.
    USHORT failingId;
    IOResult result;
    std::vector<USHORT> visited;
    std::uint64_t endOffset;
};

std::ostream& operator<<(std::ostream& os, const LoadChunksCase& c) {
    return os << c.name;
}

class LoadChunksTest : public ::testing::TestWithParam<LoadChunksCase> {};

TEST_P(LoadChunksTest, HandsOnEveryChunkAndStopsAtTheFirstFault) {
    const LoadChunksCase& c = GetParam();
    MemoryLoad iload(c.file);
    std::vector<USHORT> visited;
    IOResult res = LoadChunks(&iload, [&](USHORT id) {
        visited.push_back(id);
        // Reads one byte at most, so that closing has something left to skip.
        unsigned char first = 0;
        if (iload.BytesLeftInChunk() > 0) iload.Read(&first, 1, nullptr);
        return id == c.failingId ? IO_ERROR : IO_OK;
    });
    EXPECT_EQ(res, c.result) << c;
    EXPECT_EQ(visited, c.visited) << c;
    EXPECT_EQ(iload.CurrentOffset(), c.endOffset) << c;
    EXPECT_EQ(iload.CurChunkID(), 0) << c << ": every chunk it opened is closed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadChunksTest,
    ::testing::Values(
        LoadChunksCase{"no chunks", {}, 0, IO_OK, {}, 0},
        LoadChunksCase{"every chunk, unread bytes and sub-chunks skipped",
                       Concat({Header(1, 3), {9, 9, 9}, Header(2, 6), Header(5, 0), Header(3, 0)}),
                       0,
                       IO_OK,
                       {1, 2, 3},
                       3 * 6 + 3 + 6},
        LoadChunksCase{"a handler's fault ends it after closing that chunk",
                       Concat({Header(1, 0), Header(2, 2), {7, 7}, Header(3, 0)}), 2, IO_ERROR,
                       std::vector<USHORT>{1, 2}, 6 + 6 + 2},
        LoadChunksCase{"a cut-off header is damage, not the end",
                       Concat({Header(1, 1), {4}, {0x02, 0x00, 0x01}}), 0, IO_ERROR,
                       std::vector<USHORT>{1}, 6 + 1},
        LoadChunksCase{"a length past the end is damage too",
                       Concat({Header(1, 0), Header(2, 50), {1, 2}}), 0, IO_ERROR,
                       std::vector<USHORT>{1}, 6}));

TEST(ChunkNesting, StopsAtTheDepthLimitOnBothSides) {
    Bytes out;
    MemorySave isave(out);
    for (int d = 0; d < MAX_CHUNK_DEPTH; ++d) ASSERT_EQ(isave.BeginChunk(1), IO_OK) << d;
    EXPECT_EQ(isave.BeginChunk(1), IO_ERROR);
    EXPECT_EQ(isave.Complete(), IO_ERROR);

    Bytes deepest = NestedChunks(MAX_CHUNK_DEPTH);
    MemoryLoad fits(deepest);
    for (int d = 0; d < MAX_CHUNK_DEPTH; ++d) ASSERT_EQ(fits.OpenChunk(), IO_OK) << d;
    EXPECT_EQ(fits.OpenChunk(), IO_END);

    Bytes tooDeep = NestedChunks(MAX_CHUNK_DEPTH + 1);
    MemoryLoad refuses(tooDeep);
    for (int d = 0; d < MAX_CHUNK_DEPTH; ++d) ASSERT_EQ(refuses.OpenChunk(), IO_OK) << d;
    EXPECT_EQ(refuses.OpenChunk(), IO_ERROR);
    EXPECT_EQ(refuses.FirstMalformedOffset(), std::uint64_t{6} * MAX_CHUNK_DEPTH);
    EXPECT_EQ(refuses.CurChunkID(), MAX_CHUNK_DEPTH - 1);
}

TEST(ChunkValues, RoundTripBitForBit) {
    const float floats[] = {0.0f,
                            -0.0f,
                            1.0f,
                            -3.25e-39f,
                            3.4028235e38f,
                            std::bit_cast<float>(0x7FC01234u),
                            std::bit_cast<float>(0xFF800000u)};
    const int ints[] = {0, -1, 1, INT_MIN, INT_MAX};
    Bytes out;
    MemorySave isave(out);
    isave.BeginChunk(1);
    for (float f : floats) WriteFloat(&isave, f);
    for (int i : ints) WriteInt(&isave, i);
    WriteULong(&isave, 0x80000001u);
    isave.EndChunk();
    ASSERT_EQ(isave.Complete(), IO_OK);
    // INT_MIN lands on the wire as 00 00 00 80.
    std::size_t intMinAt = 6 + 4 * std::size(floats) + 4 * 3;
    EXPECT_EQ(Bytes(out.begin() + intMinAt, out.begin() + intMinAt + 4),
              (Bytes{0x00, 0x00, 0x00, 0x80}));

    MemoryLoad iload(out);
    ASSERT_EQ(iload.OpenChunk(), IO_OK);
    for (float f : floats) {
        float back = 0;
        ASSERT_EQ(ReadFloat(&iload, &back), IO_OK);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f)) << f;
    }
    for (int i : ints) {
        int back = 0;
        ASSERT_EQ(ReadInt(&iload, &back), IO_OK);
        EXPECT_EQ(back, i);
    }
    ULONG word = 0;
    ASSERT_EQ(ReadULong(&iload, &word), IO_OK);
    EXPECT_EQ(word, 0x80000001u);
}

struct EntriesCase {
    std::int64_t count;
    ULONG entrySize;
    BOOL fits;
};

TEST(ChunkHoldsEntries, BoundsACountByTheBytesLeft) {
    Bytes bytes = Concat({Header(1, 13), Bytes(13, 0)});
    const EntriesCase cases[] = {{0, 4, TRUE},          {3, 4, TRUE},          {4, 4, FALSE},
                                 {-1, 4, FALSE},        {13, 1, TRUE},         {14, 1, FALSE},
                                 {1LL << 40, 4, FALSE}, {INT64_MIN, 4, FALSE}, {1, 13, TRUE}};
    for (const EntriesCase& c : cases) {
        MemoryLoad iload(bytes);
        ASSERT_EQ(iload.OpenChunk(), IO_OK);
        EXPECT_EQ(ChunkHoldsEntries(&iload, c.count, c.entrySize), c.fits)
            << c.count << " entries of " << c.entrySize << " in 13 bytes";
    }
    MemoryLoad partly(bytes);
    ASSERT_EQ(partly.OpenChunk(), IO_OK);
    ULONG word;
    ReadULong(&partly, &word);
    EXPECT_FALSE(ChunkHoldsEntries(&partly, 3, 4)) << "only what is left counts";
    EXPECT_TRUE(ChunkHoldsEntries(&partly, 2, 4));
}

TEST(FileHeader, CarriesMagicAndVersion) {
    Bytes bytes;
    ASSERT_EQ(AppendFileHeader(bytes, "VSCN", 0x01020304), IO_OK);
    EXPECT_EQ(bytes, (Bytes{'V', 'S', 'C', 'N', 0x04, 0x03, 0x02, 0x01}));
    ULONG version = 0;
    EXPECT_EQ(ReadFileHeader(bytes, "VSCN", &version), IO_OK);
    EXPECT_EQ(version, 0x01020304u);
    EXPECT_EQ(AppendFileHeader(bytes, "VSC", 1), IO_ERROR);
    EXPECT_EQ(bytes.size(), 8u);
}

TEST(FileHeader, RejectsWhatIsNotThatFile) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"cut short", {'V', 'S', 'C', 'N', 1, 0, 0}},
        {"a JSON scene", {'{', '"', 's', 'c', 'e', 'n', 'e', '"', ':'}},
        {"other magic", {'V', 'S', 'C', 'M', 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ULONG version = 77;
        EXPECT_EQ(ReadFileHeader(c.bytes, "VSCN", &version), IO_ERROR) << c.name;
        EXPECT_EQ(version, 77u) << c.name;
    }
    Bytes good{'V', 'S', 'C', 'N', 1, 0, 0, 0};
    EXPECT_EQ(ReadFileHeader(good, "VSCNX", nullptr), IO_ERROR);
}

} // namespace
