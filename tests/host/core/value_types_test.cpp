#include "host/core/assert1.h"
#include "host/core/cstr.h"
#include "host/core/interval.h"
#include "host/core/tab.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct IntervalCase {
    const char* name;
    Interval a, b, expected;
};

class IntervalIntersection : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalIntersection, GivesTheCommonSpan) {
    const auto& c = GetParam();
    Interval r = c.a;
    r &= c.b;
    EXPECT_EQ(r, c.expected) << c.name << ": " << c.a << " & " << c.b;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntervalIntersection,
    ::testing::Values(
        IntervalCase{"forever keeps the other", FOREVER, Interval(0, 160), Interval(0, 160)},
        IntervalCase{"overlap", Interval(0, 100), Interval(50, 200), Interval(50, 100)},
        IntervalCase{"instant inside", Interval(0, 100), Interval(40, 40), Interval(40, 40)},
        IntervalCase{"disjoint is never", Interval(0, 10), Interval(20, 30), NEVER},
        IntervalCase{"never absorbs", NEVER, FOREVER, NEVER}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Interval, NeverContainsNoTimeAndForeverContainsEveryTime) {
    EXPECT_FALSE(NEVER.InInterval(TIME_NegInfinity));
    EXPECT_FALSE(NEVER.InInterval(0));
    EXPECT_TRUE(FOREVER.InInterval(TIME_NegInfinity + 1));
    EXPECT_TRUE(FOREVER.InInterval(TIME_PosInfinity));
    EXPECT_TRUE(Interval(5, 5).InInterval(5));
    EXPECT_FALSE(Interval(5, 5).InInterval(6));
    EXPECT_EQ(Interval(), NEVER);
}

TEST(CStr, PrintfFormatsLikeTheCRuntime) {
    CStr s;
    EXPECT_EQ(s.printf("(%d) %s", 1, "Base"), 8);
    EXPECT_EQ(s, "(1) Base");
    s.printf("(%d) ", 12);
    EXPECT_STREQ(s.data(), "(12) ");
    std::string longText(5000, 'x');
    s.printf("%s!", longText.c_str());
    EXPECT_EQ(s.Length(), 5001);
}

[[noreturn]] void ThrowingHandler(int line, const char* file) {
    throw std::runtime_error(std::string(file) + ":" + std::to_string(line));
}

TEST(Tab, OutOfRangeIndexIsReportedThroughTheAssertionHook) {
    AssertHandler previous = SetAssertHandler(&ThrowingHandler);
    Tab<int> t;
    int values[] = {1, 2, 3};
    t.Append(3, values);
    EXPECT_EQ(t[2], 3);
    EXPECT_THROW(t[3], std::runtime_error);
    EXPECT_THROW(t[-1], std::runtime_error);
    SetAssertHandler(previous);
}

int reportedAsserts = 0;

void CountingHandler(int, const char*) {
    ++reportedAsserts;
}

TEST(Tab, MisusedInsertsAndDeletesAreReportedAndChangeNothing) {
    AssertHandler previous = SetAssertHandler(&CountingHandler);
    int values[] = {1, 2, 3};
    // A refused Insert answers -1; a refused Delete answers the count it left alone.
    struct Case {
        const char* name;
        int (*misuse)(Tab<int>&, const int*);
        int answer;
    } cases[] = {
        {"insert past the end", [](Tab<int>& t, const int* v) { return t.Insert(4, 1, v); }, -1},
        {"insert before the start", [](Tab<int>& t, const int* v) { return t.Insert(-1, 1, v); },
         -1},
        {"insert a negative count", [](Tab<int>& t, const int* v) { return t.Insert(1, -2, v); },
         -1},
        {"delete past the end", [](Tab<int>& t, const int*) { return t.Delete(2, 2); }, 3},
        {"delete a negative count", [](Tab<int>& t, const int*) { return t.Delete(0, -1); }, 3},
    };
    for (const Case& c : cases) {
        Tab<int> t;
        t.Append(3, values);
        reportedAsserts = 0;
        EXPECT_EQ(c.misuse(t, values), c.answer) << c.name;
        EXPECT_EQ(reportedAsserts, 1) << c.name;
        ASSERT_EQ(t.Count(), 3) << c.name;
        EXPECT_EQ(t[2], 3) << c.name;
    }
    SetAssertHandler(previous);
}

TEST(Tab, SetCountZeroFillsAndDeleteShifts) {
    Tab<int> t;
    TBSetCount(t, 3);
    EXPECT_EQ(t.Count(), 3);
    EXPECT_EQ(t[1], 0);
    t[0] = 7, t[1] = 8, t[2] = 9;
    EXPECT_EQ(t.Delete(0, 1), 2);
    EXPECT_EQ(t[0], 8);
    EXPECT_EQ(t[1], 9);
}

} // namespace
