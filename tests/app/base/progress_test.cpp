#include "app/base/progress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A clock the test moves by hand.
class FakeClock {
public:
    ProgressClock Function() {
        return [this] { return now.load(); };
    }
    void Set(double seconds) { now = seconds; }

private:
    std::atomic<double> now{100.0};
};

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(ProgressLines, OneLinePerTenPercentThenTheSummary) {
    FakeClock clock;
    std::ostringstream out;
    Progress progress(out, ProgressStyle::LINES, 20, 10, clock.Function());
    // 200 pixels: 25 a second. The second step passes 20 % and 30 % at once; the estimate is
    // the elapsed time scaled by the pixels still to go.
    const int steps[] = {25, 50, 25, 20, 80};
    double t = 100.0;
    for (int pixels : steps) {
        t += 1.0;
        clock.Set(t);
        progress.Advance(pixels);
    }
    progress.Finish();
    EXPECT_EQ(out.str(), "Rendering 20x10: 10 % (1.0 s elapsed, about 7.0 s left)\n"
                         "Rendering 20x10: 20 % (2.0 s elapsed, about 3.3 s left)\n"
                         "Rendering 20x10: 30 % (2.0 s elapsed, about 3.3 s left)\n"
                         "Rendering 20x10: 40 % (3.0 s elapsed, about 3.0 s left)\n"
                         "Rendering 20x10: 50 % (3.0 s elapsed, about 3.0 s left)\n"
                         "Rendering 20x10: 60 % (4.0 s elapsed, about 2.7 s left)\n"
                         "Rendering 20x10: 70 % (5.0 s elapsed)\n"
                         "Rendering 20x10: 80 % (5.0 s elapsed)\n"
                         "Rendering 20x10: 90 % (5.0 s elapsed)\n"
                         "Rendering 20x10: 100 % (5.0 s elapsed)\n"
                         "Rendered 20x10 in 5.00 s (40 pixels/s)\n");
}

TEST(ProgressLines, ManyThreadsStillGiveExactlyTenLines) {
    FakeClock clock;
    std::ostringstream out;
    Progress progress(out, ProgressStyle::LINES, 640, 480, clock.Function());
    std::vector<std::thread> workers;
    for (int w = 0; w < 8; ++w)
        workers.emplace_back([&] {
            for (int i = 0; i < 300; ++i) progress.Advance(128);
        });
    for (std::thread& w : workers) w.join();
    const std::string text = out.str();
    EXPECT_EQ(Count(text, "\n"), 10) << text;
    for (int percent = 10; percent <= 100; percent += 10)
        EXPECT_EQ(Count(text, ": " + std::to_string(percent) + " % ("), 1) << percent << text;
}

TEST(ProgressQuiet, WritesNothingAtAll) {
    FakeClock clock;
    std::ostringstream out;
    {
        Progress progress(out, ProgressStyle::QUIET, 4, 4, clock.Function());
        clock.Set(101.0);
        progress.Advance(8);
        progress.Advance(8);
        progress.Finish();
    }
    EXPECT_EQ(out.str(), "");
}

TEST(ProgressBar, RedrawsAFewTimesASecondAndClearsBeforeTheSummary) {
    FakeClock clock;
    std::ostringstream out;
    Progress progress(out, ProgressStyle::BAR, 100, 10, clock.Function());
    // 1000 pixels in 100 steps of 1/128 s (exact in binary): besides the first draw, one each
    // time 0.2 s have passed, at steps 26, 52 and 78.
    for (int i = 1; i <= 100; ++i) {
        clock.Set(100.0 + i / 128.0);
        progress.Advance(10);
    }
    const std::string drawn = out.str();
    EXPECT_EQ(Count(drawn, "\r["), 4) << drawn;
    EXPECT_EQ(drawn.rfind("\r[", 0), 0u) << drawn;
    EXPECT_EQ(drawn.find('\n'), std::string::npos) << "a bar never scrolls: " << drawn;
    EXPECT_NE(drawn.find("\r[------------------------------] 0 % (0.0 s elapsed)"),
              std::string::npos)
        << drawn;
    // Step 26: 260 of 1000 pixels, 7 of 30 cells; 0.203 s so far, 0.578 s to go.
    EXPECT_NE(drawn.find("\r[#######-----------------------] 26 % (0.2 s elapsed, about 0.6 s "
                         "left)"),
              std::string::npos)
        << drawn;

    clock.Set(101.0);
    progress.Finish();
    const std::string all = out.str();
    const std::string summary = "Rendered 100x10 in 1.00 s (1,000 pixels/s)\n";
    ASSERT_GE(all.size(), drawn.size() + summary.size());
    EXPECT_EQ(all.substr(all.size() - summary.size()), summary);
    // Between the last bar and the summary: back to the start of the line, blanks over the
    // bar, and back again.
    const std::string clearing =
        all.substr(drawn.size(), all.size() - drawn.size() - summary.size());
    ASSERT_GE(clearing.size(), 2u) << clearing;
    EXPECT_EQ(clearing.front(), '\r');
    EXPECT_EQ(clearing.back(), '\r');
    EXPECT_EQ(clearing.find_first_not_of(' ', 1), clearing.size() - 1) << clearing;
}

// A line longer than the terminal wraps, and the carriage return then redraws only its last
// row: the bar narrows to fit, then goes, then the status is cut.
TEST(ProgressBar, FitsTheTerminalsWidth) {
    struct Case {
        int columns;
        std::string first; // the first draw, at 0 %
    } cases[] = {
        {0, "[" + std::string(30, '-') + "] 0 % (0.0 s elapsed)"},
        {80, "[" + std::string(30, '-') + "] 0 % (0.0 s elapsed)"},
        {40, "[" + std::string(17, '-') + "] 0 % (0.0 s elapsed)"},
        {25, "0 % (0.0 s elapsed)"},
        {10, "0 % (0.0 "},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        std::ostringstream out;
        Progress progress(out, ProgressStyle::BAR, 100, 10, clock.Function(), c.columns);
        for (int i = 1; i < 10; ++i) {
            clock.Set(100.0 + i);
            progress.Advance(100);
        }
        std::istringstream draws(out.str());
        std::string draw;
        std::getline(draws, draw, '\r'); // before the first carriage return: nothing
        EXPECT_EQ(draw, "") << c.columns;
        std::getline(draws, draw, '\r');
        EXPECT_EQ(draw, c.first) << c.columns;
        // Every later draw, and the blanks of the clearing, stay within the width.
        const std::size_t limit = c.columns > 0 ? static_cast<std::size_t>(c.columns) : 200;
        for (int n = 1; std::getline(draws, draw, '\r'); ++n)
            EXPECT_LT(draw.size(), limit) << c.columns << " columns, draw " << n << ": " << draw;
    }
}

TEST(ProgressBar, ClearedWhenTheRenderIsAbandoned) {
    FakeClock clock;
    std::ostringstream out;
    {
        Progress progress(out, ProgressStyle::BAR, 10, 10, clock.Function());
        progress.Advance(30);
    }
    const std::string text = out.str();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\r') << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
}

TEST(ProgressStyleFor, QuietWinsAndAPipeIsNoTerminal) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_EQ(ProgressStyleFor(true, fds[1]), ProgressStyle::QUIET);
    EXPECT_EQ(ProgressStyleFor(false, fds[1]), ProgressStyle::LINES);
    EXPECT_EQ(TerminalColumns(fds[1]), 0);
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(GroupThousands, PutsACommaEveryThreeDigits) {
    struct Case {
        std::int64_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {249756, "249,756"},
                 {1234567, "1,234,567"},
                 {-1234567, "-1,234,567"},
                 {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const Case& c : cases) EXPECT_EQ(GroupThousands(c.value), c.text) << c.value;
}

} // namespace
