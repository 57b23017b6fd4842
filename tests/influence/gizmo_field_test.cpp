#include "influence/gizmo_field.h"

#include "host/math/cpu_features.h"
#include "influence/gizmo_weight.h"
#include "tests/influence/gizmo_records.h"
#include "tests/influence/random_records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

struct FieldCase {
    const char* name;
    int records;
    float spread; // records placed within this of the origin
    float size;   // about their radius
};

std::ostream& operator<<(std::ostream& os, const FieldCase& c) {
    return os << c.name << " (" << c.records << " records within " << c.spread << ", size "
              << c.size << ")";
}

class FieldWeighing : public ::testing::TestWithParam<FieldCase> {};

// The field's total and slot weight are the plain sums' bits at every point: near and on
// every record's reach, one float off it, between records and far away, not finite.
TEST_P(FieldWeighing, GivesThePlainSumsBits) {
    const FieldCase& c = GetParam();
    RandomRecords random(static_cast<unsigned>(c.records * 7919 + int(c.spread)));
    const std::vector<const GizmoSample*> list = random.List(c.records, c.spread, c.size);
    const GizmoField field(list);
    int different = 0;
    for (const Point3& P : random.Points(list, c.spread, 20)) {
        const float total = TotalWeight(list, P), slot = SlotWeight(list, P);
        const float fieldTotal = TotalWeight(field, P), fieldSlot = SlotWeight(field, P);
        if ((!SameBits(total, fieldTotal) || !SameBits(slot, fieldSlot)) && ++different <= 5)
            ADD_FAILURE() << c << " at " << P << ": plain " << total << ", " << slot << ", field "
                          << fieldTotal << ", " << fieldSlot;
    }
    EXPECT_EQ(different, 0) << c;
}

// Eight points at once give, lane by lane, the plain sums' bits: eight points near each
// other (mostly one cell), eight from all over the field (a merge of cells), and batches
// with a point not finite or too far out among them (weighed point by point).
TEST_P(FieldWeighing, EightAtOnceGiveThePlainSumsBits) {
    RecordProperty("path", CpuHasAvx2() ? "AVX2" : "point by point");
    const FieldCase& c = GetParam();
    RandomRecords random(static_cast<unsigned>(c.records * 104729 + int(c.size)));
    const std::vector<const GizmoSample*> list = random.List(c.records, c.spread, c.size);
    const GizmoField field(list);
    std::vector<Point3> points = random.Points(list, c.spread, 12);
    // Neighbours: each point followed by seven within a small step of it.
    const std::size_t scattered = points.size();
    for (std::size_t i = 0; i < scattered; i += 5) {
        const Point3 at = points[i];
        for (int k = 0; k < POINT_LANES; ++k)
            points.push_back(at + Point3(random.Uniform(-0.5f, 0.5f), random.Uniform(-0.5f, 0.5f),
                                         random.Uniform(-0.5f, 0.5f)));
    }
    std::vector<float> totals(points.size()), slots(points.size());
    TotalWeights(field, points, totals);
    SlotWeights(field, points, slots);
    int different = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point3& P = points[i];
        const float total = TotalWeight(list, P), slot = SlotWeight(list, P);
        if ((!SameBits(total, totals[i]) || !SameBits(slot, slots[i])) && ++different <= 5)
            ADD_FAILURE() << c << " point " << i << " at " << P << ": plain " << total << ", "
                          << slot << ", eight at once " << totals[i] << ", " << slots[i];
    }
    EXPECT_EQ(different, 0) << c << " over " << points.size() << " points";
}

INSTANTIATE_TEST_SUITE_P(RandomRecords, FieldWeighing,
                         ::testing::Values(FieldCase{"few, weighed plainly", 5, 20, 10},
                                           FieldCase{"just enough for a grid",
                                                     FIELD_CELL_RECORDS + 1, 30, 10},
                                           FieldCase{"many overlapping", 60, 10, 10},
                                           FieldCase{"scattered", 400, 200, 6},
                                           FieldCase{"large among small", 150, 100, 40}),
                         [](const ::testing::TestParamInfo<FieldCase>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

struct OctavesCase {
    const char* name;
    NoiseType type;
    float levels;
};

std::ostream& operator<<(std::ostream& os, const OctavesCase& c) {
    return os << c.name << " (" << c.type << ", levels " << c.levels << ")";
}

class ManyOctaves : public ::testing::TestWithParam<OctavesCase> {};

// Overlapping records whose noise takes up to the most octaves there are: eight points at
// once queue more noise than one run of it holds, and every lane still puts its octaves
// together in the scalar order, record after record.
TEST_P(ManyOctaves, EightAtOnceGiveThePlainSumsBits) {
    const OctavesCase& c = GetParam();
    RandomRecords random(31);
    std::vector<const GizmoSample*> list = random.List(40, 0.1f, 10);
    std::vector<GizmoSample> noisy;
    for (const GizmoSample* s : list) {
        GizmoSample n = *s;
        n.active = 1;
        n.noiseType = c.type;
        n.levels = c.levels;
        n.noiseSize = random.Uniform(1.0f, 4.0f);
        noisy.push_back(n);
    }
    list.clear();
    for (const GizmoSample& s : noisy) list.push_back(&s);
    const GizmoField field(list);
    ASSERT_TRUE(field.IsPlain()) << "weighed from the span, many groups at a time";
    std::vector<Point3> points;
    for (int i = 0; i < 50 * POINT_LANES + 5; ++i)
        points.push_back(
            {random.Uniform(-12, 12), random.Uniform(-12, 12), random.Uniform(-12, 12)});
    std::vector<float> totals(points.size()), slots(points.size());
    TotalWeights(field, points, totals);
    SlotWeights(field, points, slots);
    int different = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float total = TotalWeight(list, points[i]), slot = SlotWeight(list, points[i]);
        if ((!SameBits(total, totals[i]) || !SameBits(slot, slots[i])) && ++different <= 5)
            ADD_FAILURE() << c << " at " << points[i] << ": plain " << total << ", " << slot
                          << ", eight at once " << totals[i] << ", " << slots[i];
    }
    EXPECT_EQ(different, 0) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Noise, ManyOctaves,
    ::testing::Values(OctavesCase{"Regular", NoiseType::Regular, 0},
                      OctavesCase{"Fractal", NoiseType::Fractal, 20},
                      OctavesCase{"Turbulence", NoiseType::Turbulence, 12.5f},
                      OctavesCase{"FractalBeyondTwenty", NoiseType::Fractal, 1000}),
    [](const ::testing::TestParamInfo<OctavesCase>& info) { return std::string(info.param.name); });

// Eight points strung along a row of spheres with gaps between them: each batch meets empty
// cells and filled ones next to each other, the filled one listed where the empty one ends.
TEST(GizmoField, EightPointsAcrossEmptyAndFilledCellsMissNoRecord) {
    std::vector<GizmoSample> records;
    for (int i = 0; i < 40; ++i) {
        GizmoSample s = MakeSphere(2, 4);
        s.worldToGizmo = Inverse(TransMatrix({25.0f * float(i), 0, 0}));
        records.push_back(s);
    }
    std::vector<const GizmoSample*> list;
    for (const GizmoSample& s : records) list.push_back(&s);
    const GizmoField field(list);
    ASSERT_FALSE(field.IsPlain());
    for (float start = -10.0f; start < 1000.0f; start += 0.7f) {
        Point3x8 P;
        for (int i = 0; i < POINT_LANES; ++i) P.Set(i, {start + 2.9f * float(i), 0.5f, 0.0f});
        float out[POINT_LANES];
        TotalWeight(field, P, out);
        for (int i = 0; i < POINT_LANES; ++i)
            ASSERT_TRUE(SameBits(out[i], TotalWeight(list, P.Get(i)))) << P.Get(i);
    }
}

// Where the transform into gizmo space overflows, the plain sum may weigh NaN: eight points
// at once weigh such points as it does, also among points the 8-wide weighing takes.
TEST(GizmoField, EightAtOnceWeighOverflowingPointsAsThePlainSum) {
    GizmoSample s = MakeSphere(1, 2);
    s.worldToGizmo = ScaleMatrix({100, 100, 100}) * RotateZMatrix(0.785f);
    const std::vector<const GizmoSample*> list = {&s};
    const GizmoField field(list);
    std::vector<Point3> points(3 * POINT_LANES, Point3(0.5f, 0, 0));
    points[POINT_LANES + 3] = {3e38f, 3e38f, 0};
    ASSERT_TRUE(std::isnan(TotalWeight(list, points[POINT_LANES + 3])));
    std::vector<float> totals(points.size());
    TotalWeights(field, points, totals);
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_TRUE(SameBits(totals[i], TotalWeight(list, points[i]))) << i << " at " << points[i];
}

// A record without a box (a falloff that never ends) is weighed everywhere, in its place in
// the list, also far from every other record.
TEST(GizmoField, RecordsWithoutABoxAreWeighedEverywhere) {
    RandomRecords random(5);
    std::vector<const GizmoSample*> list = random.List(40, 50, 5);
    const GizmoSample endless = WithIntensity(MakeSphere(0, INFINITY), 0.25f);
    list.insert(list.begin() + 17, &endless);
    const GizmoField field(list);
    ASSERT_FALSE(field.IsPlain());
    for (const Point3& P : {Point3(1e4f, 0, 0), Point3(0, 0, 0), Point3(-30, 20, 10)}) {
        EXPECT_TRUE(SameBits(TotalWeight(field, P), TotalWeight(list, P))) << P;
        EXPECT_GE(TotalWeight(field, P), 0.25f) << P;
    }
}

// Short lists are weighed record by record; longer ones get a grid. Inactive records do not
// count: the field holds only the active ones, in list order.
TEST(GizmoField, ShortListsAreWeighedRecordByRecord) {
    std::vector<GizmoSample> records(FIELD_CELL_RECORDS + 3, MakeSphere(1, 2));
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].worldToGizmo = Inverse(TransMatrix({10.0f * float(i), 0, 0}));
    records[2].active = 0;
    records[5].active = 0;
    std::vector<const GizmoSample*> list;
    for (const GizmoSample& s : records) list.push_back(&s);

    const GizmoField shortField(GizmoList(list).first(FIELD_CELL_RECORDS + 2));
    EXPECT_TRUE(shortField.IsPlain()) << "two of them are inactive";
    EXPECT_EQ(shortField.Records().size(), std::size_t(FIELD_CELL_RECORDS));
    const GizmoField longField(list);
    EXPECT_FALSE(longField.IsPlain());
    ASSERT_EQ(longField.Records().size(), records.size() - 2);
    EXPECT_EQ(longField.Records()[2], &records[3]);
    EXPECT_TRUE(GizmoField().IsPlain());
    EXPECT_EQ(TotalWeight(GizmoField(), {0, 0, 0}), 0.0f);
}

// Records that all overlap gain nothing from a grid: they are weighed one by one.
TEST(GizmoField, OverlappingRecordsAreWeighedRecordByRecord) {
    std::vector<GizmoSample> records;
    for (int i = 0; i < 40; ++i) {
        GizmoSample s = MakeSphere(10, 20);
        s.worldToGizmo = Inverse(TransMatrix({0.1f * float(i), 0, 0}));
        records.push_back(s);
    }
    std::vector<const GizmoSample*> list;
    for (const GizmoSample& s : records) list.push_back(&s);
    EXPECT_TRUE(GizmoField(list).IsPlain());
}

// Many small gizmos scattered over a plane, as an artist scatters moss: a point's leaf holds
// a handful of records, and no record is copied into more than a few leaves.
TEST(GizmoField, APointMeetsOnlyTheRecordsNearIt) {
    RandomRecords random(77);
    std::vector<GizmoSample> records;
    for (int i = 0; i < 2000; ++i) {
        GizmoSample s = MakeSphere(2, 4);
        s.worldToGizmo =
            Inverse(TransMatrix({random.Uniform(-300, 300), random.Uniform(-300, 300), 0}));
        records.push_back(s);
    }
    std::vector<const GizmoSample*> list;
    for (const GizmoSample& s : records) list.push_back(&s);
    const GizmoField field(list);
    EXPECT_LE(field.ListedCount(), 4 * records.size());
    std::size_t most = 0, sum = 0;
    const int points = 10000;
    for (int i = 0; i < points; ++i) {
        const Point3 P(random.Uniform(-300, 300), random.Uniform(-300, 300), random.Uniform(-1, 1));
        const std::size_t n = field.RecordsNear(P).size();
        most = std::max(most, n);
        sum += n;
    }
    EXPECT_LE(double(sum) / points, 4.0);
    EXPECT_LE(most, 16u);
}

} // namespace
