#include "host/core/ref_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Thing {
    int id;
};

std::vector<int> Ids(const RefRecords<Thing>& records) {
    std::vector<int> ids;
    records.ForEachObject([&](Thing* t) { ids.push_back(t->id); });
    return ids;
}

TEST(RefRecords, KeepTheOrderObjectsFirstMetAndTheirIndices) {
    std::vector<Thing> things(100);
    for (int i = 0; i < 100; ++i) things[static_cast<std::size_t>(i)].id = i;
    RefRecords<Thing> records;
    for (Thing& t : things) records.Add(&t, t.id);
    records.Add(&things[7], 200);
    EXPECT_EQ(records.Size(), 100u);
    EXPECT_EQ(records.CountOf(&things[7]), 2);
    EXPECT_EQ(*records.IndicesOf(&things[7]), (std::vector<int>{7, 200}));

    // Removing most of them squeezes the list; the rest keep their order and indices.
    for (int i = 0; i < 90; ++i) {
        if (i != 7) {
            EXPECT_TRUE(records.Remove(&things[static_cast<std::size_t>(i)], i));
        }
    }
    EXPECT_EQ(Ids(records), (std::vector<int>{7, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99}));
    EXPECT_TRUE(records.Remove(&things[7], 12345)) << "an index not recorded takes the latest";
    EXPECT_EQ(*records.IndicesOf(&things[7]), (std::vector<int>{7}));
    EXPECT_FALSE(records.Remove(&things[3], 3)) << "no record";
    EXPECT_EQ(records.IndicesOf(&things[3]), nullptr);

    records.RemoveAll(&things[90]);
    records.Add(&things[3], 33);
    EXPECT_EQ(Ids(records), (std::vector<int>{7, 91, 92, 93, 94, 95, 96, 97, 98, 99, 3}));

    std::size_t live = 0;
    for (const auto& record : records.Take()) live += record.object ? 1 : 0;
    EXPECT_EQ(live, 11u);
    EXPECT_TRUE(records.Empty());
    EXPECT_EQ(records.CountOf(&things[7]), 0);
}

} // namespace
