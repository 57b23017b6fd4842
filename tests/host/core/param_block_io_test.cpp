#include "host/core/iload.h"
#include "host/core/isave.h"
#include "host/core/param_block.h"
#include "host/core/param_block_io.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
constexpr USHORT OUTER_CHUNK = 0x0100;

// Blocks outside any reference graph, freed by the test.
struct BlockDeleter {
    void operator()(IParamBlock* block) const { block->DeleteThis(); }
};
using Block = std::unique_ptr<IParamBlock, BlockDeleter>;

Block MakeBlock(std::vector<ParamBlockDescID> layout, DWORD version) {
    return Block(CreateParameterBlock(layout.data(), static_cast<int>(layout.size()), version));
}

// The bits of every float of a value, so that NaN payloads and signed zeros compare exactly.
std::vector<std::uint32_t> Bits(const ParamValue& v) {
    switch (TypeOf(v)) {
    case TYPE_INT:
        return {static_cast<std::uint32_t>(std::get<int>(v))};
    case TYPE_RGBA: {
        const Color& c = std::get<Color>(v);
        return {std::bit_cast<std::uint32_t>(c.r), std::bit_cast<std::uint32_t>(c.g),
                std::bit_cast<std::uint32_t>(c.b)};
    }
    case TYPE_POINT3: {
        const Point3& p = std::get<Point3>(v);
        return {std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y),
                std::bit_cast<std::uint32_t>(p.z)};
    }
    default:
        return {std::bit_cast<std::uint32_t>(std::get<float>(v))};
    }
}

void ExpectSameBlock(IParamBlock& got, IParamBlock& want) {
    ASSERT_EQ(got.NumParams(), want.NumParams());
    EXPECT_EQ(got.Version(), want.Version());
    for (int i = 0; i < want.NumParams(); ++i) {
        const ParamBlockDescID& g = *got.GetDesc(i);
        const ParamBlockDescID& w = *want.GetDesc(i);
        EXPECT_EQ(g.type, w.type) << "parameter " << i;
        EXPECT_EQ(g.animatable, w.animatable) << "parameter " << i;
        EXPECT_EQ(g.id, w.id) << "parameter " << i;
        const ParamTrack& gt = *got.GetTrack(i);
        const ParamTrack& wt = *want.GetTrack(i);
        EXPECT_EQ(Bits(gt.Constant()), Bits(wt.Constant())) << "parameter " << i << ": " << gt;
        ASSERT_EQ(gt.Keys().size(), wt.Keys().size()) << "parameter " << i << ": " << gt;
        for (std::size_t k = 0; k < wt.Keys().size(); ++k) {
            EXPECT_EQ(gt.Keys()[k].time, wt.Keys()[k].time) << "parameter " << i << " key " << k;
            EXPECT_EQ(Bits(gt.Keys()[k].value), Bits(wt.Keys()[k].value))
                << "parameter " << i << " key " << k << ": " << gt;
        }
    }
}

// `body` writes inside one outer chunk, as the scene file's object record holds a block.
Bytes InChunk(const std::function<void(ISave*)>& body) {
    Bytes bytes;
    MemorySave isave(bytes);
    isave.BeginChunk(OUTER_CHUNK);
    body(&isave);
    isave.EndChunk();
    EXPECT_EQ(isave.Complete(), IO_OK);
    return bytes;
}

IOResult LoadFrom(const Bytes& bytes, IParamBlock& block) {
    MemoryLoad iload(bytes);
    if (iload.OpenChunk() != IO_OK) return IO_ERROR;
    return LoadParamBlock(&block, &iload);
}

const float QUIET_NAN_WITH_PAYLOAD = std::bit_cast<float>(0x7FC01234u);
const float DENORMAL = std::numeric_limits<float>::denorm_min();
const float INF = std::numeric_limits<float>::infinity();

class ParamBlockIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = MakeBlock({{TYPE_FLOAT, nullptr, TRUE, 40},
                           {TYPE_INT, nullptr, FALSE, 41},
                           {TYPE_RGBA, nullptr, TRUE, 7},
                           {TYPE_POINT3, nullptr, TRUE, 3},
                           {TYPE_FLOAT, nullptr, FALSE, 0}},
                          7);
        ASSERT_TRUE(saved);
        ASSERT_TRUE(saved->SetConstant(0, -0.0f));
        ASSERT_TRUE(saved->SetKeys(0, {{-320, QUIET_NAN_WITH_PAYLOAD},
                                       {0, DENORMAL},
                                       {160, 0.1f},
                                       {TIME_PosInfinity, -INF}}));
        ASSERT_TRUE(saved->SetConstant(1, -123456789));
        ASSERT_TRUE(saved->SetConstant(2, Color(0.1f, -0.0f, 2.5f)));
        ASSERT_TRUE(saved->SetKeys(2, {{TIME_NegInfinity, Color(1, 0, DENORMAL)}}));
        ASSERT_TRUE(saved->SetKeys(3, {{10, Point3(1e30f, -1e-30f, 3)}, {20, Point3(0, 0, INF)}}));
        ASSERT_TRUE(saved->SetConstant(4, 1.0f / 3.0f));
        bytes =
            InChunk([this](ISave* isave) { ASSERT_EQ(SaveParamBlock(saved.get(), isave), IO_OK); });
    }

    Block saved;
    Bytes bytes;
};

TEST_F(ParamBlockIoTest, ABlockReadsBackBitForBitOverAnotherLayout) {
    Block loaded = MakeBlock({{TYPE_POINT3, nullptr, TRUE, 9}}, 2);
    ASSERT_EQ(LoadFrom(bytes, *loaded), IO_OK);
    ExpectSameBlock(*loaded, *saved);
}

TEST_F(ParamBlockIoTest, AnEmptyBlockReadsBackEmpty) {
    Block empty = MakeBlock({}, 0);
    Bytes none =
        InChunk([&](ISave* isave) { ASSERT_EQ(SaveParamBlock(empty.get(), isave), IO_OK); });
    ASSERT_EQ(LoadFrom(none, *saved), IO_OK);
    EXPECT_EQ(saved->NumParams(), 0);
    EXPECT_EQ(saved->Version(), 0u);
}

TEST_F(ParamBlockIoTest, ChunksOfOtherIdsAreSkippedWherever) {
    Bytes withStrangers = InChunk([this](ISave* isave) {
        isave->BeginChunk(0x7777);
        WriteInt(isave, 5);
        isave->EndChunk();
        SaveParamBlock(saved.get(), isave);
        isave->BeginChunk(0x0003);
        isave->EndChunk();
    });
    Block loaded(new IParamBlock);
    ASSERT_EQ(LoadFrom(withStrangers, *loaded), IO_OK);
    ExpectSameBlock(*loaded, *saved);
}

// The fields of one parameter chunk, written one by one so that each can be spoiled.
struct ParamFields {
    int type = TYPE_FLOAT;
    int animatable = 1;
    std::vector<float> constant = {1.0f};
    int keyCount = 2;
    std::vector<std::pair<int, float>> keys = {{0, 1.0f}, {10, 2.0f}};
    int trailing = 0; // extra bytes after the keys
};

struct BadParamCase {
    const char* name;
    ParamFields fields;
};

std::ostream& operator<<(std::ostream& os, const BadParamCase& c) {
    return os << c.name;
}

ParamFields With(std::function<void(ParamFields&)> change) {
    ParamFields f;
    change(f);
    return f;
}

Bytes ParamChunk(const ParamFields& f) {
    return InChunk([&f](ISave* isave) {
        isave->BeginChunk(PB_VERSION_CHUNK);
        WriteULong(isave, 1);
        isave->EndChunk();
        isave->BeginChunk(PB_PARAM_CHUNK);
        WriteInt(isave, f.type);
        WriteInt(isave, f.animatable);
        WriteULong(isave, 0);
        for (float v : f.constant) WriteFloat(isave, v);
        WriteInt(isave, f.keyCount);
        for (auto [time, value] : f.keys) {
            WriteInt(isave, time);
            WriteFloat(isave, value);
        }
        for (int i = 0; i < f.trailing; ++i) isave->Write("x", 1, nullptr);
        isave->EndChunk();
    });
}

TEST(ParamBlockIoChecks, TheUnspoiledParameterLoads) {
    Block block(new IParamBlock);
    ASSERT_EQ(LoadFrom(ParamChunk(ParamFields{}), *block), IO_OK);
    ASSERT_EQ(block->NumParams(), 1);
    EXPECT_EQ(block->GetTrack(0)->Keys().size(), 2u);
}

class BadParamTest : public ::testing::TestWithParam<BadParamCase> {};

TEST_P(BadParamTest, IsRefusedAndTheBlockKeepsWhatItHad) {
    Block block = MakeBlock({{TYPE_INT, nullptr, FALSE, 0}}, 4);
    ASSERT_TRUE(block->SetConstant(0, 17));
    EXPECT_EQ(LoadFrom(ParamChunk(GetParam().fields), *block), IO_ERROR) << GetParam();
    ASSERT_EQ(block->NumParams(), 1) << GetParam();
    EXPECT_EQ(block->Version(), 4u) << GetParam();
    EXPECT_EQ(block->GetTrack(0)->Constant(), ParamValue(17)) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadParamTest,
    ::testing::Values(
        BadParamCase{"unknown type", With([](ParamFields& f) { f.type = 4; })},
        BadParamCase{"invalid type", With([](ParamFields& f) { f.type = TYPE_INVALID; })},
        BadParamCase{"animatable flag neither 0 nor 1",
                     With([](ParamFields& f) { f.animatable = 2; })},
        BadParamCase{"keys on a constant parameter",
                     With([](ParamFields& f) { f.animatable = 0; })},
        BadParamCase{"keys on an integer", With([](ParamFields& f) { f.type = TYPE_INT; })},
        BadParamCase{"keys out of order", With([](ParamFields& f) {
                         f.keys = {{10, 1.0f}, {0, 2.0f}};
                     })},
        BadParamCase{"two keys at one time", With([](ParamFields& f) {
                         f.keys = {{5, 1.0f}, {5, 2.0f}};
                     })},
        BadParamCase{"more keys than the chunk holds",
                     With([](ParamFields& f) { f.keyCount = 3; })},
        BadParamCase{"a key count far beyond the chunk",
                     With([](ParamFields& f) { f.keyCount = 0x7FFFFFFF; })},
        BadParamCase{"a negative key count", With([](ParamFields& f) { f.keyCount = -1; })},
        BadParamCase{"bytes after the keys", With([](ParamFields& f) { f.trailing = 1; })},
        BadParamCase{"a colour with one float", With([](ParamFields& f) {
                         f.type = TYPE_RGBA;
                         f.keyCount = 0;
                         f.keys.clear();
                     })}));

TEST(ParamBlockIoChecks, AChunkCutShortIsRefused) {
    Bytes whole = ParamChunk(ParamFields{});
    // The outer payload cut at every byte inside the version chunk or the parameter chunk;
    // a cut between the two leaves a whole block of no parameters.
    const std::size_t betweenChunks = CHUNK_HEADER_SIZE + 4;
    for (std::size_t keep = 1; keep < whole.size() - CHUNK_HEADER_SIZE; ++keep) {
        if (keep == betweenChunks) continue;
        Bytes cut(whole.begin(), whole.begin() + static_cast<long>(CHUNK_HEADER_SIZE + keep));
        PutLE32(cut.data() + 2, static_cast<std::uint32_t>(keep));
        Block block(new IParamBlock);
        MemoryLoad iload(cut);
        ASSERT_EQ(iload.OpenChunk(), IO_OK);
        EXPECT_EQ(LoadParamBlock(block.get(), &iload), IO_ERROR) << "payload cut to " << keep;
        EXPECT_EQ(block->NumParams(), 0) << "payload cut to " << keep;
    }
}

} // namespace
