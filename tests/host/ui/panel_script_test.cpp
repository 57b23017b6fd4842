#include "host/ui/panel_script.h"

#include "host/ui/window_messages.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using T = PanelActionType;

struct ReadCase {
    const char* line;
    PanelAction expected;
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c) {
    return os << "\"" << c.line << "\"";
}

PanelAction Control(T type, int id) {
    PanelAction a;
    a.type = type;
    a.id = id;
    return a;
}

PanelAction WithText(T type, const char* text, int id = 0) {
    PanelAction a = Control(type, id);
    a.text = text;
    return a;
}

PanelAction Spin(int id, float value) {
    PanelAction a = Control(T::Spin, id);
    a.value = value;
    return a;
}

PanelAction Colour(T type, int id, BYTE r, BYTE g, BYTE b) {
    PanelAction a = Control(type, id);
    a.r = r;
    a.g = g;
    a.b = b;
    return a;
}

PanelAction DragTo(int id, float value) {
    PanelAction a = Control(T::Drag, id);
    a.value = value;
    return a;
}

PanelAction DragToColour(int id, BYTE r, BYTE g, BYTE b) {
    PanelAction a = Colour(T::Drag, id, r, g, b);
    a.toColor = true;
    return a;
}

PanelAction Choose(int id, int index) {
    PanelAction a = Control(T::Choose, id);
    a.index = index;
    return a;
}

PanelAction Scroll(int id, WORD code, int pos = 0) {
    PanelAction a = Control(T::Scroll, id);
    a.scrollCode = code;
    a.pos = pos;
    return a;
}

PanelAction Time(TimeValue t) {
    PanelAction a = Control(T::Time, 0);
    a.time = t;
    return a;
}

PanelAction Animate(bool on) {
    PanelAction a = Control(T::Animate, 0);
    a.on = on;
    return a;
}

void ExpectSame(const PanelAction& seen, const PanelAction& expected, const ReadCase& c) {
    EXPECT_EQ(seen.type, expected.type) << c;
    EXPECT_EQ(seen.id, expected.id) << c;
    EXPECT_EQ(seen.text, expected.text) << c;
    EXPECT_EQ(seen.value, expected.value) << c;
    EXPECT_EQ(seen.r, expected.r) << c;
    EXPECT_EQ(seen.g, expected.g) << c;
    EXPECT_EQ(seen.b, expected.b) << c;
    EXPECT_EQ(seen.toColor, expected.toColor) << c;
    EXPECT_EQ(seen.index, expected.index) << c;
    EXPECT_EQ(seen.scrollCode, expected.scrollCode) << c;
    EXPECT_EQ(seen.pos, expected.pos) << c;
    EXPECT_EQ(seen.time, expected.time) << c;
    EXPECT_EQ(seen.on, expected.on) << c;
}

TEST(PanelScript, EveryActionReadsAsWritten) {
    const ReadCase cases[] = {
        {"click 1001", Control(T::Click, 1001)},
        {"  click\t-7  \r", Control(T::Click, -7)},
        {"type 1002 12.5", WithText(T::Type, "12.5", 1002)},
        {"type 1002   two  words \r", WithText(T::Type, "two  words", 1002)},
        {"type 1002", WithText(T::Type, "", 1002)},
        {"spin 1003 -2.25", Spin(1003, -2.25f)},
        {"color 1004 0 128 255", Colour(T::Color, 1004, 0, 128, 255)},
        {"color-cancel 1004 10 20 30", Colour(T::ColorCancel, 1004, 10, 20, 30)},
        {"choose 1005 2", Choose(1005, 2)},
        {"scroll 1006 line-up", Scroll(1006, SB_LINEUP)},
        {"scroll 1006 line-down", Scroll(1006, SB_LINEDOWN)},
        {"scroll 1006 page-up", Scroll(1006, SB_PAGEUP)},
        {"scroll 1006 page-down", Scroll(1006, SB_PAGEDOWN)},
        {"scroll 1006 thumb 40", Scroll(1006, SB_THUMBPOSITION, 40)},
        {"pick Moss Patch", WithText(T::Pick, "Moss Patch")},
        {"dialog ok 5", WithText(T::DialogOk, "5")},
        {"dialog ok", WithText(T::DialogOk, "")},
        {"dialog cancel", Control(T::DialogCancel, 0)},
        {"edit  Rust ", WithText(T::Edit, "Rust")},
        {"time -160", Time(-160)},
        {"animate on", Animate(true)},
        {"animate off", Animate(false)},
        {"undo", Control(T::Undo, 0)},
        {"redo", Control(T::Redo, 0)},
        {"press 1003", Control(T::Press, 1003)},
        {"drag 1003 -2.25", DragTo(1003, -2.25f)},
        {" drag\t1003 7 \r", DragTo(1003, 7.0f)},
        {"drag 1004 0 128 255", DragToColour(1004, 0, 128, 255)},
        {"release 1003", Control(T::Release, 1003)},
        {"release-cancel 1004", Control(T::ReleaseCancel, 1004)},
    };
    for (const ReadCase& c : cases) {
        PanelScriptLine read = ParsePanelAction(c.line);
        EXPECT_EQ(read.error, "") << c;
        ASSERT_TRUE(read.action) << c;
        ExpectSame(*read.action, c.expected, c);
    }
}

TEST(PanelScript, BlankAndCommentLinesAreNoActions) {
    for (const char* line : {"", "   ", "\r", "# a comment", "  #click 1001", "#"}) {
        PanelScriptLine read = ParsePanelAction(line);
        EXPECT_FALSE(read.action) << line;
        EXPECT_EQ(read.error, "") << line;
    }
}

TEST(PanelScript, LinesThatAreNoActionSayWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "unknown action \"jump\" (click, type, spin, color, color-cancel, choose, "
                   "scroll, pick, dialog, edit, time, animate, undo, redo, press, drag, release, "
                   "release-cancel)"},
        {"Click 3", "unknown action \"Click\" (click, type, spin, color, color-cancel, choose, "
                    "scroll, pick, dialog, edit, time, animate, undo, redo, press, drag, release, "
                    "release-cancel)"},
        {"drag-cancel 3", "unknown action \"drag-cancel\" (click, type, spin, color, "
                          "color-cancel, choose, scroll, pick, dialog, edit, time, animate, undo, "
                          "redo, press, drag, release, release-cancel)"},
        {"click", "click needs a control id"},
        {"click ok", "\"ok\" is not a control id (a whole number)"},
        {"click 3 4", "unexpected \"4\" after click"},
        {"type x1 a", "\"x1\" is not a control id (a whole number)"},
        {"spin 3", "spin needs a control id and a value"},
        {"spin 3 many", "\"many\" is not a number"},
        {"spin 3 inf", "\"inf\" is not a number"},
        {"spin 3 nan", "\"nan\" is not a number"},
        {"spin 3 1e99", "\"1e99\" is not a number"},
        {"spin 3 4 5", "unexpected \"5\" after spin"},
        {"color 3 1 2", "color needs a control id and R G B (0-255)"},
        {"color 3 1 2 256", "\"256\" is not a colour component (a whole number 0-255)"},
        {"color-cancel 3 -1 2 3", "\"-1\" is not a colour component (a whole number 0-255)"},
        {"color 3 0.5 2 3", "\"0.5\" is not a colour component (a whole number 0-255)"},
        {"choose 3", "choose needs a control id and a line number"},
        {"choose 3 first", "\"first\" is not a line number (a whole number from 0)"},
        {"scroll 3", "scroll needs a control id and how to scroll (line-up, line-down, page-up, "
                     "page-down, thumb POS)"},
        {"scroll 3 sideways",
         "\"sideways\" is not a way to scroll (line-up, line-down, page-up, page-down, thumb POS)"},
        {"scroll 3 thumb", "scroll thumb needs the position to drag to"},
        {"scroll 3 thumb top", "\"top\" is not a thumb position (a whole number)"},
        {"scroll 3 line-up 2", "unexpected \"2\" after scroll"},
        {"pick", "pick needs a node name"},
        {"edit   ", "edit needs a node name"},
        {"dialog", "dialog needs ok VALUE or cancel"},
        {"dialog yes", "dialog needs ok VALUE or cancel"},
        {"dialog cancel now", "unexpected \"now\" after dialog cancel"},
        {"time", "time needs a time in ticks"},
        {"time 1.5", "\"1.5\" is not a time in ticks (a whole number, 160 a frame)"},
        {"animate", "animate needs on or off"},
        {"animate yes", "animate needs on or off"},
        {"animate on off", "unexpected \"off\" after animate"},
        {"undo 2", "unexpected \"2\" after undo"},
        {"redo all", "unexpected \"all\" after redo"},
        {"press", "press needs a control id"},
        {"press 3 4", "unexpected \"4\" after press"},
        {"release x", "\"x\" is not a control id (a whole number)"},
        {"release 3 now", "unexpected \"now\" after release"},
        {"release-cancel", "release-cancel needs a control id"},
        {"drag", "drag needs a control id"},
        {"drag 3", "drag needs a control id and a value (a spinner) or R G B (a swatch)"},
        {"drag 3 1 2", "drag needs a control id and a value (a spinner) or R G B (a swatch)"},
        {"drag 3 1 2 3 4", "drag needs a control id and a value (a spinner) or R G B (a swatch)"},
        {"drag 3 far", "\"far\" is not a number"},
        {"drag 3 nan", "\"nan\" is not a number"},
        {"drag 3 1 2 256", "\"256\" is not a colour component (a whole number 0-255)"},
        {"drag 3 0.5 2 3", "\"0.5\" is not a colour component (a whole number 0-255)"},
    };
    for (const auto& [line, why] : cases) {
        PanelScriptLine read = ParsePanelAction(line);
        EXPECT_FALSE(read.action) << line;
        EXPECT_EQ(read.error, why) << line;
    }
}

TEST(PanelScript, AScriptKeepsTheLinesOfItsActionsAndStopsAtTheFirstFault) {
    std::istringstream good("# set up\r\nclick 1\r\n\r\nspin 2 3\r\ndialog ok 4");
    PanelScript script = ParsePanelScript(good);
    EXPECT_EQ(script.errorLine, 0);
    ASSERT_EQ(script.actions.size(), 3u);
    EXPECT_EQ(script.actions[0].line, 2);
    EXPECT_EQ(script.actions[1].line, 4);
    EXPECT_EQ(script.actions[2].line, 5);
    EXPECT_EQ(script.actions[2].action.text, "4");

    std::istringstream bad("click 1\n\nclik 2\nspin x");
    PanelScript faulty = ParsePanelScript(bad);
    EXPECT_EQ(faulty.errorLine, 3);
    EXPECT_EQ(faulty.error.substr(0, 23), "unknown action \"clik\" (");

    std::istringstream empty("");
    EXPECT_TRUE(ParsePanelScript(empty).actions.empty());
}

} // namespace
