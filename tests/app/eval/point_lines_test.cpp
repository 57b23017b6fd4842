#include "app/eval/point_lines.h"

#include "app/base/app_error.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> AllLines(const std::string& text) {
    std::istringstream in(text);
    PointLines lines(in, "points");
    std::vector<std::string> read;
    std::string line;
    while (lines.Next(line)) read.push_back(line);
    return read;
}

TEST(PointLines, GivesEachLineWithoutItsBreak) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(AllLines(""), Lines{});
    EXPECT_EQ(AllLines("\n"), Lines{""});
    EXPECT_EQ(AllLines("1 2 3\n\n4 5 6"), (Lines{"1 2 3", "", "4 5 6"}));
    EXPECT_EQ(AllLines("a\r\nb\n"), (Lines{"a\r", "b"}));
    EXPECT_EQ(AllLines(std::string("a\0b\n", 4)), Lines{std::string("a\0b", 3)});
}

TEST(PointLines, ALineOfTheLimitIsTakenAndOneByteMoreRefused) {
    const std::string longest(MAX_POINT_LINE, '1');
    EXPECT_EQ(AllLines(longest + "\n" + longest), (std::vector{longest, longest}));
    for (const std::string& text : {longest + "1", longest + "1\n", "0\n" + longest + "11"}) {
        try {
            AllLines(text);
            ADD_FAILURE() << "a line of " << text.size() << " bytes was taken";
        } catch (const AppError& e) {
            EXPECT_EQ(e.File(), text[0] == '0' ? "points:2" : "points:1");
            EXPECT_EQ(e.Message(), "line too long (limit 65536 bytes)");
        }
    }
}

// An endless line (a device, a file without breaks) is read only up to the limit.
TEST(PointLines, StopsReadingAtTheLimit) {
    std::istringstream in(std::string(16 * MAX_POINT_LINE, '7'));
    PointLines lines(in, "points");
    std::string line;
    EXPECT_THROW(lines.Next(line), AppError);
    EXPECT_LE(in.tellg(), static_cast<std::streamoff>(MAX_POINT_LINE + 1));
}

// Counted in 32 bits, the numbers went negative after 2^31 lines.
TEST(PointLines, CountsPastTwoToThe31) {
    std::istringstream in("a\nb\n");
    PointLines lines(in, "<stdin>", 2147483647);
    std::string line;
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(lines.Place(), "<stdin>:2147483648");
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(lines.Number(), 2147483649u);
    EXPECT_EQ(lines.Place(), "<stdin>:2147483649");
}

} // namespace
