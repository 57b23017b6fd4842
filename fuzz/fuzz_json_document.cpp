// Fuzz target: parses arbitrary bytes as a JSON scene description. Bad JSON is refused with
// a place inside the text; good JSON gives a tree in which every value's place is the first
// character of that value, so that messages point where the user has to look.
#include "fuzz/harness/fuzz_harness.h"

#include "app/base/app_error.h"
#include "app/scene/json_document.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Values whose places are checked; each check walks one line, so all of a long one-line
// document would take quadratic time.
constexpr int CHECKED_VALUES = 256;

class PlaceChecker {
public:
    explicit PlaceChecker(const std::string& text) : text(text) {
        std::size_t from = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        lineStarts.push_back(from);
        for (std::size_t i = from; i < text.size(); ++i)
            if (text[i] == '\n') lineStarts.push_back(i + 1);
    }

    void Walk(const JsonValue& value) {
        if (checked++ < CHECKED_VALUES) CheckPlace(value);
        if (value.Type() == JsonType::ARRAY)
            for (const JsonValue& element : value.GetArray()) Walk(element);
        if (value.Type() == JsonType::OBJECT)
            for (const JsonValue& member : value.GetMembers()) {
                Check(value.Find(member.Key()) == &member);
                Walk(member);
            }
    }

    bool InText(int line, int column) const {
        return line >= 1 && static_cast<std::size_t>(line) <= lineStarts.size() && column >= 1;
    }

private:
    void CheckPlace(const JsonValue& value) {
        Check(InText(value.Line(), value.Column()));
        // Columns count characters: step over whole UTF-8 sequences.
        std::size_t at = lineStarts[static_cast<std::size_t>(value.Line() - 1)];
        for (int c = 1; c < value.Column(); ++c) {
            Check(at < text.size() && text[at] != '\n');
            do ++at;
            while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
        }
        Check(at < text.size());
        char first = text[at];
        switch (value.Type()) {
        case JsonType::NULL_VALUE:
            Check(first == 'n');
            break;
        case JsonType::BOOLEAN:
            Check(first == (value.GetBool() ? 't' : 'f'));
            break;
        case JsonType::NUMBER:
            Check(first == '-' || (first >= '0' && first <= '9'));
            break;
        case JsonType::STRING:
            Check(first == '"');
            break;
        case JsonType::ARRAY:
            Check(first == '[');
            break;
        case JsonType::OBJECT:
            Check(first == '{');
            break;
        }
    }

    const std::string& text;
    std::vector<std::size_t> lineStarts;
    int checked = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(bytes), size);
    PlaceChecker checker(text);
    try {
        JsonDocument document = JsonDocument::Parse(text, "fuzz.json");
        checker.Walk(document.Root());
    } catch (const SceneError& error) {
        Check(error.File() == "fuzz.json");
        Check(checker.InText(error.Line(), error.Column()));
    }
    return 0;
}
