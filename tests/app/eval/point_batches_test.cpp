#include "app/eval/point_batches.h"

#include "app/base/app_error.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

/// Every batch of `text` joined, checking that each is whole lines.
std::string AllBatches(const std::string& text, bool interactive, int* count = nullptr) {
    std::istringstream in(text);
    PointBatches batches(in, "points", interactive);
    std::string joined;
    std::string batch;
    int batchesRead = 0;
    while (batches.Next(batch)) {
        EXPECT_FALSE(batch.empty());
        EXPECT_EQ(batch.back(), '\n');
        joined += batch;
        ++batchesRead;
    }
    if (count) *count = batchesRead;
    return joined;
}

TEST(PointBatches, GivesWholeLinesWithABreakAfterTheLast) {
    struct Case {
        std::string text;
        std::string lines;
    } cases[] = {
        {"", ""},
        {"\n", "\n"},
        {"1 2 3\n\n4 5 6", "1 2 3\n\n4 5 6\n"},
        {std::string("a\0b\n", 4), std::string("a\0b\n", 4)},
    };
    for (const Case& c : cases)
        for (bool interactive : {false, true})
            EXPECT_EQ(AllBatches(c.text, interactive), c.lines) << interactive;
}

// Lines cut by the end of a read come whole in the next batch.
TEST(PointBatches, ALineAcrossReadsComesWhole) {
    std::string text;
    for (int i = 0; text.size() < (std::size_t{9} << 20); ++i)
        text += std::to_string(i) + " " + std::to_string(i * 7) + " 1\n";
    int count = 0;
    EXPECT_EQ(AllBatches(text, false, &count), text);
    EXPECT_GE(count, 3);
}

// An endless line is read only a batch far and given cut just past the limit, so that the
// reader refuses it by its length.
TEST(PointBatches, AnEndlessLineIsCutPastTheLimit) {
    std::istringstream in("1 2 3\n" + std::string(16 << 20, '7'));
    PointBatches batches(in, "points", false);
    std::string batch;
    ASSERT_TRUE(batches.Next(batch));
    EXPECT_EQ(batch, "1 2 3\n");
    ASSERT_TRUE(batches.Next(batch));
    EXPECT_EQ(batch.size(), MAX_POINT_LINE + 2);
    EXPECT_LE(in.tellg(), static_cast<std::streamoff>(16 << 20));

    std::istringstream typed(std::string(MAX_POINT_LINE + 1, '7'));
    PointBatches lineByLine(typed, "points", true);
    EXPECT_THROW(lineByLine.Next(batch), AppError);
}

} // namespace
