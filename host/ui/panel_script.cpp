#include "host/ui/panel_script.h"

#include "host/ui/window_messages.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr std::string_view BLANKS = " \t\r";

std::string_view Trimmed(std::string_view s) {
    std::size_t first = s.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(BLANKS) - first + 1);
}

/// The words of a line, and what follows any of them.
class Words {
public:
    explicit Words(std::string_view line) : rest_(Trimmed(line)) {}

    /// The next word; empty at the end.
    std::string_view Next() {
        std::size_t end = rest_.find_first_of(BLANKS);
        std::string_view word = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view() : Trimmed(rest_.substr(end));
        return word;
    }
    /// Everything after the words taken, blanks at both ends dropped.
    std::string_view Rest() const { return rest_; }
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

template <class Number>
std::optional<Number> ParseNumber(std::string_view word) {
    Number value{};
    const char* end = word.data() + word.size();
    auto [at, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

struct Failure {
    std::string why;
};

std::string Quoted(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

int ControlId(std::string_view verb, Words& words) {
    std::string_view word = words.Next();
    if (word.empty()) throw Failure{std::string(verb) + " needs a control id"};
    std::optional<int> id = ParseNumber<int>(word);
    if (!id) throw Failure{Quoted(word) + " is not a control id (a whole number)"};
    return *id;
}

int WholeNumber(std::string_view word, const std::string& what) {
    std::optional<int> n = ParseNumber<int>(word);
    if (!n) throw Failure{Quoted(word) + " is not " + what};
    return *n;
}

float Value(std::string_view word) {
    std::optional<float> v = ParseNumber<float>(word);
    if (!v || !std::isfinite(*v)) throw Failure{Quoted(word) + " is not a number"};
    return *v;
}

BYTE Component(std::string_view word) {
    std::optional<int> c = ParseNumber<int>(word);
    if (!c || *c < 0 || *c > 255)
        throw Failure{Quoted(word) + " is not a colour component (a whole number 0-255)"};
    return static_cast<BYTE>(*c);
}

void NeedEnd(std::string_view verb, const Words& words) {
    if (!words.AtEnd())
        throw Failure{"unexpected " + Quoted(words.Rest()) + " after " + std::string(verb)};
}

std::string_view NeedWord(Words& words, const std::string& what) {
    std::string_view word = words.Next();
    if (word.empty()) throw Failure{what};
    return word;
}

void ReadScroll(PanelAction& a, Words& words) {
    std::string_view how = NeedWord(words, "scroll needs a control id and how to scroll "
                                           "(line-up, line-down, page-up, page-down, thumb POS)");
    if (how == "line-up")
        a.scrollCode = SB_LINEUP;
    else if (how == "line-down")
        a.scrollCode = SB_LINEDOWN;
    else if (how == "page-up")
        a.scrollCode = SB_PAGEUP;
    else if (how == "page-down")
        a.scrollCode = SB_PAGEDOWN;
    else if (how == "thumb") {
        a.scrollCode = SB_THUMBPOSITION;
        a.pos = WholeNumber(NeedWord(words, "scroll thumb needs the position to drag to"),
                            "a thumb position (a whole number)");
    } else
        throw Failure{Quoted(how) + " is not a way to scroll (line-up, line-down, page-up, "
                                    "page-down, thumb POS)"};
    NeedEnd("scroll", words);
}

// One number is a spinner's value, three a swatch's colour; which the control is, the driver
// finds out.
void ReadDragTarget(PanelAction& a, Words& words) {
    std::vector<std::string_view> numbers;
    while (!words.AtEnd() && numbers.size() < 4) numbers.push_back(words.Next());
    if (numbers.size() == 1) {
        a.value = Value(numbers[0]);
    } else if (numbers.size() == 3) {
        a.toColor = true;
        BYTE* components[] = {&a.r, &a.g, &a.b};
        for (std::size_t k = 0; k < 3; ++k) *components[k] = Component(numbers[k]);
    } else {
        throw Failure{"drag needs a control id and a value (a spinner) or R G B (a swatch)"};
    }
}

std::string NodeName(std::string_view verb, const Words& words) {
    if (words.AtEnd()) throw Failure{std::string(verb) + " needs a node name"};
    return std::string(words.Rest());
}

PanelAction Read(std::string_view verb, Words& words) {
    PanelAction a;
    if (verb == "click") {
        a.type = PanelActionType::Click;
        a.id = ControlId(verb, words);
        NeedEnd(verb, words);
    } else if (verb == "type") {
        a.type = PanelActionType::Type;
        a.id = ControlId(verb, words);
        a.text = words.Rest();
    } else if (verb == "spin") {
        a.type = PanelActionType::Spin;
        a.id = ControlId(verb, words);
        a.value = Value(NeedWord(words, "spin needs a control id and a value"));
        NeedEnd(verb, words);
    } else if (verb == "color" || verb == "color-cancel") {
        a.type = verb == "color" ? PanelActionType::Color : PanelActionType::ColorCancel;
        a.id = ControlId(verb, words);
        for (BYTE* c : {&a.r, &a.g, &a.b})
            *c = Component(
                NeedWord(words, std::string(verb) + " needs a control id and R G B (0-255)"));
        NeedEnd(verb, words);
    } else if (verb == "choose") {
        a.type = PanelActionType::Choose;
        a.id = ControlId(verb, words);
        a.index = WholeNumber(NeedWord(words, "choose needs a control id and a line number"),
                              "a line number (a whole number from 0)");
        NeedEnd(verb, words);
    } else if (verb == "scroll") {
        a.type = PanelActionType::Scroll;
        a.id = ControlId(verb, words);
        ReadScroll(a, words);
    } else if (verb == "pick" || verb == "edit") {
        a.type = verb == "pick" ? PanelActionType::Pick : PanelActionType::Edit;
        a.text = NodeName(verb, words);
    } else if (verb == "dialog") {
        std::string_view answer = words.Next();
        if (answer == "ok") {
            a.type = PanelActionType::DialogOk;
            a.text = words.Rest();
        } else if (answer == "cancel") {
            a.type = PanelActionType::DialogCancel;
            NeedEnd("dialog cancel", words);
        } else {
            throw Failure{"dialog needs ok VALUE or cancel"};
        }
    } else if (verb == "time") {
        a.type = PanelActionType::Time;
        a.time = WholeNumber(NeedWord(words, "time needs a time in ticks"),
                             "a time in ticks (a whole number, 160 a frame)");
        NeedEnd(verb, words);
    } else if (verb == "animate") {
        a.type = PanelActionType::Animate;
        std::string_view state = words.Next();
        if (state != "on" && state != "off") throw Failure{"animate needs on or off"};
        a.on = state == "on";
        NeedEnd(verb, words);
    } else if (verb == "undo" || verb == "redo") {
        a.type = verb == "undo" ? PanelActionType::Undo : PanelActionType::Redo;
        NeedEnd(verb, words);
    } else if (verb == "press" || verb == "release" || verb == "release-cancel") {
        a.type = verb == "press"     ? PanelActionType::Press
                 : verb == "release" ? PanelActionType::Release
                                     : PanelActionType::ReleaseCancel;
        a.id = ControlId(verb, words);
        NeedEnd(verb, words);
    } else if (verb == "drag") {
        a.type = PanelActionType::Drag;
        a.id = ControlId(verb, words);
        ReadDragTarget(a, words);
    } else {
        throw Failure{"unknown action " + Quoted(verb) +
                      " (click, type, spin, color, color-cancel, choose, scroll, pick, dialog, "
                      "edit, time, animate, undo, redo, press, drag, release, release-cancel)"};
    }
    return a;
}

} // namespace

PanelScriptLine ParsePanelAction(std::string_view line) {
    Words words(line);
    std::string_view verb = words.Next();
    if (verb.empty() || verb.front() == '#') return {};
    try {
        return {Read(verb, words), {}};
    } catch (const Failure& failure) {
        return {std::nullopt, failure.why};
    }
}

PanelScript ParsePanelScript(std::istream& in) {
    PanelScript script;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        PanelScriptLine read = ParsePanelAction(text);
        if (!read.error.empty()) {
            script.errorLine = line;
            script.error = read.error;
            return script;
        }
        if (read.action) script.actions.push_back({line, std::move(*read.action)});
    }
    return script;
}
