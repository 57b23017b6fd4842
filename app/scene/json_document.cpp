#include "app/scene/json_document.h"

#include "app/base/app_error.h"
#include "host/core/assert1.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

namespace {

bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

struct JsonSource {
    JsonSource(const std::string& file, std::string text);

    /// Line from 1 of the byte at `offset` (which may be the end of the text).
    int LineOf(std::size_t offset) const;
    /// Column from 1, counting characters rather than the bytes of their UTF-8 encoding.
    int ColumnOf(std::size_t offset) const;
    /// Where the key of the member whose value starts at `valueOffset` starts.
    std::size_t KeyOffsetOf(std::size_t valueOffset) const;

    std::string file;
    std::string text;
    std::size_t bom = 0; // length of a leading UTF-8 byte-order mark, which is no character
    // Every value, the root first; the elements or members of each array or object are
    // consecutive, so that each is a span of its own.
    std::unique_ptr<JsonValue[]> values;
    std::size_t valueCount = 0;
    std::string strings;           // the string values, back to back
    std::vector<std::string> keys; // each member key once
    // Where every line after the first starts, made when a place is first asked for: a scene
    // may report one at every gizmo, and counting lines afresh each time was quadratic.
    mutable std::vector<std::uint32_t> lineStarts;
    mutable std::once_flag lineStartsMade;
};

JsonSource::JsonSource(const std::string& file, std::string contents)
    : file(file), text(std::move(contents)) {
    if (text.starts_with("\xEF\xBB\xBF")) bom = 3;
}

// Places are asked for only to report a fault, so lines are found then rather than kept.
int JsonSource::LineOf(std::size_t offset) const {
    std::call_once(lineStartsMade, [this] {
        for (std::size_t i = bom; i < text.size(); ++i)
            if (text[i] == '\n') lineStarts.push_back(static_cast<std::uint32_t>(i + 1));
    });
    // An offset inside the byte-order mark counts as the first line.
    offset = std::min(offset, text.size());
    if (offset <= bom) return 1;
    auto before = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    return 1 + static_cast<int>(std::min<std::ptrdiff_t>(before - lineStarts.begin(), INT_MAX - 1));
}

int JsonSource::ColumnOf(std::size_t offset) const {
    offset = std::min(offset, text.size());
    std::size_t start = bom;
    if (offset > bom)
        if (std::size_t nl = text.rfind('\n', offset - 1); nl != std::string::npos && nl >= bom)
            start = nl + 1;
    int column = 1;
    for (std::size_t i = start; i < offset; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
    return column;
}

std::size_t JsonSource::KeyOffsetOf(std::size_t valueOffset) const {
    // Back over the colon and blanks to the key's closing quote, then to the quote that opens
    // it: the first one not escaped, that is, not after an odd number of backslashes.
    std::size_t i = valueOffset;
    while (i > 0 && (text[i - 1] == ':' || IsJsonSpace(text[i - 1]))) --i;
    if (i == 0) return 0;
    for (std::size_t open = i - 1; open-- > 0;) {
        if (text[open] != '"') continue;
        std::size_t slashes = 0;
        while (open > slashes && text[open - 1 - slashes] == '\\') ++slashes;
        if (slashes % 2 == 0) return open;
    }
    return 0;
}

namespace {

const char* TypeName(JsonType type) {
    switch (type) {
    case JsonType::NULL_VALUE:
        return "null";
    case JsonType::BOOLEAN:
        return "a boolean";
    case JsonType::NUMBER:
        return "a number";
    case JsonType::STRING:
        return "a string";
    case JsonType::ARRAY:
        return "an array";
    case JsonType::OBJECT:
        return "an object";
    }
    return "an unknown type";
}

// A name as JSON writes it, so that quotes and control characters in it stay readable.
std::string AsJsonString(std::string_view name) {
    return nlohmann::json(std::string(name))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// One reference token of a JSON pointer, with "~" and "/" escaped.
void AppendToken(std::string& pointer, std::string_view token) {
    pointer += '/';
    for (char c : token) {
        if (c == '~')
            pointer += "~0";
        else if (c == '/')
            pointer += "~1";
        else
            pointer += c;
    }
}

// A number or literal runs up to the next whitespace or structural character.
std::size_t WordEnd(const std::string& text, std::size_t from) {
    while (from < text.size() && !IsJsonSpace(text[from]) &&
           std::string_view(",:[]{}\"").find(text[from]) == std::string_view::npos)
        ++from;
    return from;
}

} // namespace

// Counts what a text holds before it is built: how many values, and how many elements or
// members each array and object has, in the order they open. The builder then places every
// value once, in a block of exactly the right size, instead of growing lists as it goes.
class ValueCounter : public nlohmann::json_sax<nlohmann::json> {
public:
    std::size_t values = 0;
    std::vector<std::uint32_t> counts;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t&) override { return true; }
    // The builder meets the same fault at the same place, and reports it.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool Value() {
        ++values;
        if (!open.empty()) ++counts[open.back()];
        return true;
    }
    bool Open() {
        Value();
        open.push_back(counts.size());
        counts.push_back(0);
        // The builder refuses the one too deep; nothing past it needs counting.
        return open.size() <= JSON_MAX_DEPTH;
    }
    bool Close() {
        open.pop_back();
        return true;
    }

    std::vector<std::size_t> open;
};

// Builds the values from nlohmann's parse events. The events carry no positions, but every
// token of the text except ',' and ':' raises exactly one event, in order, after the parser has
// accepted it: a cursor that steps over whitespace and separators and then over one token per
// event stays on the token the event is about.
class JsonBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    JsonBuilder(JsonSource& source, const ValueCounter& counted)
        : source(source), counts(counted.counts), cursor(source.bom) {
        source.values.reset(new JsonValue[std::max<std::size_t>(counted.values, 1)]);
        source.valueCount = counted.values;
    }

    /// Moves the keys met into the document, each once.
    void Finish() {
        source.keys.resize(keyIndex.size());
        for (auto& [name, index] : keyIndex) source.keys[index] = name;
        keyIndex.clear();
    }

    bool null() override {
        Add(JsonType::NULL_VALUE);
        SkipWord();
        return true;
    }
    bool boolean(bool value) override {
        Add(JsonType::BOOLEAN).boolean = value;
        SkipWord();
        return true;
    }
    bool number_integer(number_integer_t value) override {
        return Number(static_cast<double>(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return Number(static_cast<double>(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return Number(value); }
    bool string(string_t& value) override {
        JsonValue& v = Add(JsonType::STRING);
        v.text = {static_cast<std::uint32_t>(source.strings.size()),
                  static_cast<std::uint32_t>(value.size())};
        source.strings += value;
        SkipString();
        return true;
    }
    // The text parser never produces binary values.
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return Open(JsonType::OBJECT); }
    bool start_array(std::size_t) override { return Open(JsonType::ARRAY); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        SkipSeparators();
        Container& c = open.back();
        c.pendingKeyOffset = cursor;
        SkipString();
        auto [known, added] =
            keyIndex.try_emplace(std::move(name), static_cast<std::uint32_t>(keyIndex.size()));
        if (IsDuplicate(c, known->second)) {
            std::string pointer = OpenPointer();
            AppendToken(pointer, known->first);
            throw SceneError::InJson(
                source.file, source.LineOf(c.pendingKeyOffset), source.ColumnOf(c.pendingKeyOffset),
                pointer, "duplicate key " + AsJsonString(known->first), "expected each key once");
        }
        c.pendingKey = known->second;
        c.keyPending = true;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // nlohmann counts the characters read, the offending one included.
        std::size_t offset = std::min(position > 0 ? position - 1 : 0, source.text.size());
        throw SceneError::InJson(source.file, source.LineOf(offset), source.ColumnOf(offset),
                                 ParsePointer(), Description(ex));
    }

private:
    // Objects with more members than this keep a set of their keys; smaller ones are searched.
    static constexpr std::size_t KEY_SET_AFTER = 16;

    struct Container {
        std::uint32_t index; // of the array or object
        std::uint32_t next;  // the index its next element or member goes to
        std::unordered_set<std::uint32_t> keys;
        std::uint32_t pendingKey = 0;
        std::size_t pendingKeyOffset = 0;
        bool keyPending = false; // a key has been read and its value not yet begun
    };

    // nlohmann's text without its "[json.exception.parse_error.101] parse error at line 1,
    // column 2: " prefix, since the place is reported our way.
    static std::string Description(const nlohmann::detail::exception& ex) {
        std::string_view text = ex.what();
        if (std::size_t close = text.find("] "); text.starts_with("[") && close != text.npos)
            text.remove_prefix(close + 2);
        if (std::size_t colon = text.find(": ");
            text.starts_with("parse error") && colon != text.npos)
            text.remove_prefix(colon + 2);
        return std::string(text);
    }

    // Whether object `c` has a member `key` already; records it when not.
    bool IsDuplicate(Container& c, std::uint32_t key) {
        const JsonValue& object = source.values[c.index];
        std::uint32_t members = c.next - object.children.first;
        if (members < KEY_SET_AFTER) {
            for (std::uint32_t i = object.children.first; i < c.next; ++i)
                if (source.values[i].key == key) return true;
            return false;
        }
        if (c.keys.empty())
            for (std::uint32_t i = object.children.first; i < c.next; ++i)
                c.keys.insert(source.values[i].key);
        return !c.keys.insert(key).second;
    }

    void SkipSeparators() {
        const std::string& t = source.text;
        while (cursor < t.size() &&
               (IsJsonSpace(t[cursor]) || t[cursor] == ',' || t[cursor] == ':'))
            ++cursor;
    }
    void SkipString() {
        const std::string& t = source.text;
        ++cursor;
        while (cursor < t.size() && t[cursor] != '"') cursor += t[cursor] == '\\' ? 2 : 1;
        cursor = std::min(cursor + 1, t.size());
    }
    void SkipWord() { cursor = WordEnd(source.text, cursor); }

    bool Number(double value) {
        Add(JsonType::NUMBER).number = value;
        SkipWord();
        return true;
    }

    // The new value at the next token, in the slot the open container has for it (or as the
    // root).
    JsonValue& Add(JsonType type) {
        SkipSeparators();
        std::uint32_t index = 0;
        std::uint32_t parent = JsonValue::NO_PARENT;
        if (!open.empty()) {
            Container& c = open.back();
            parent = c.index;
            index = c.next++;
            const JsonValue& holder = source.values[parent];
            // Both passes saw the same events, so the slots counted are the slots filled.
            assert1(index < holder.children.first + holder.children.count);
        }
        JsonValue& value = source.values[index];
        value.source = &source;
        value.offset = static_cast<std::uint32_t>(cursor);
        value.parent = parent;
        value.type = type;
        if (!open.empty() && source.values[parent].type == JsonType::OBJECT) {
            value.key = open.back().pendingKey;
            open.back().keyPending = false;
        }
        return value;
    }

    bool Open(JsonType type) {
        JsonValue& value = Add(type);
        assert1(nextCount < counts.size());
        value.children = {placed, counts[nextCount++]};
        placed += value.children.count;
        open.push_back({static_cast<std::uint32_t>(&value - source.values.get()),
                        value.children.first,
                        {},
                        0,
                        0,
                        false});
        if (open.size() > JSON_MAX_DEPTH)
            throw SceneError::InJson(source.file, source.LineOf(cursor), source.ColumnOf(cursor),
                                     OpenPointer(), "nesting too deep",
                                     "expected at most " + std::to_string(JSON_MAX_DEPTH) +
                                         " levels of arrays and objects");
        ++cursor;
        return true;
    }

    bool Close() {
        SkipSeparators();
        ++cursor;
        open.pop_back();
        return true;
    }

    // The token of value `index` in the pointer of the container at `parent`.
    void AppendTokenOf(std::string& pointer, std::uint32_t parent, std::uint32_t index) const {
        const JsonValue& holder = source.values[parent];
        if (holder.type == JsonType::OBJECT)
            AppendToken(pointer, KeyName(source.values[index].key));
        else
            AppendToken(pointer, std::to_string(index - holder.children.first));
    }

    const std::string& KeyName(std::uint32_t key) const {
        for (const auto& [name, index] : keyIndex)
            if (index == key) return name;
        static const std::string none;
        return none;
    }

    // The pointer of the innermost open container.
    std::string OpenPointer() const {
        std::string pointer;
        for (std::size_t i = 1; i < open.size(); ++i)
            AppendTokenOf(pointer, open[i - 1].index, open[i].index);
        return pointer;
    }

    // Where a syntax error happened: the value being read when there is one, else the
    // container around it.
    std::string ParsePointer() const {
        if (open.empty()) return {};
        std::string pointer = OpenPointer();
        const Container& c = open.back();
        const JsonValue& holder = source.values[c.index];
        if (holder.type == JsonType::ARRAY)
            AppendToken(pointer, std::to_string(c.next - holder.children.first));
        else if (c.keyPending)
            AppendToken(pointer, KeyName(c.pendingKey));
        return pointer;
    }

    JsonSource& source;
    const std::vector<std::uint32_t>& counts;
    std::size_t nextCount = 0;
    std::uint32_t placed = 1; // the root's slot is the first
    std::size_t cursor;
    std::vector<Container> open;
    std::unordered_map<std::string, std::uint32_t> keyIndex;
};

std::ostream& operator<<(std::ostream& os, JsonType type) {
    return os << TypeName(type);
}

const JsonValue* JsonValue::Parent() const {
    return parent == NO_PARENT ? nullptr : &source->values[parent];
}

std::string JsonValue::Pointer() const {
    std::vector<const JsonValue*> path;
    for (const JsonValue* v = this; v->Parent(); v = v->Parent()) path.push_back(v);
    std::string pointer;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const JsonValue& v = **it;
        const JsonValue& holder = *v.Parent();
        if (holder.type == JsonType::OBJECT)
            AppendToken(pointer, v.Key());
        else
            AppendToken(pointer, std::to_string(&v - &source->values[holder.children.first]));
    }
    return pointer;
}

int JsonValue::Line() const {
    return source->LineOf(offset);
}
int JsonValue::Column() const {
    return source->ColumnOf(offset);
}
const std::string& JsonValue::File() const {
    return source->file;
}

const std::string& JsonValue::Key() const {
    static const std::string none;
    const JsonValue* holder = Parent();
    return holder && holder->type == JsonType::OBJECT ? source->keys[key] : none;
}

void JsonValue::Fail(const std::string& message, const std::string& expected) const {
    throw Fault(message, expected);
}

SceneError JsonValue::Fault(const std::string& message, const std::string& expected) const {
    return SceneError::InJson(File(), Line(), Column(), Pointer(), message, expected);
}

void JsonValue::FailAtKey(const std::string& message, const std::string& expected) const {
    std::size_t keyOffset = source->KeyOffsetOf(offset);
    throw SceneError::InJson(File(), source->LineOf(keyOffset), source->ColumnOf(keyOffset),
                             Pointer(), message, expected);
}

void JsonValue::Expect(JsonType wanted) const {
    if (type != wanted)
        Fail(std::string("wrong type: found ") + TypeName(type),
             std::string("expected ") + TypeName(wanted));
}

std::string JsonValue::WordText() const {
    return source->text.substr(offset, WordEnd(source->text, offset) - offset);
}

double JsonValue::GetNumber() const {
    // The parser refuses numbers that overflow a double, so every number is finite.
    Expect(JsonType::NUMBER);
    return number;
}

float JsonValue::GetFloat() const {
    double value = GetNumber();
    if (std::fabs(value) > std::numeric_limits<float>::max())
        Fail("out of range: found " + WordText(), "expected a number within single precision");
    return static_cast<float>(value);
}

int JsonValue::GetInt() const {
    double value = GetNumber();
    if (value != std::trunc(value))
        Fail("bad value: found " + WordText(), "expected a whole number");
    if (value < INT_MIN || value > INT_MAX)
        Fail("out of range: found " + WordText(), "expected a whole number from " +
                                                      std::to_string(INT_MIN) + " to " +
                                                      std::to_string(INT_MAX));
    return static_cast<int>(value);
}

bool JsonValue::GetBool() const {
    Expect(JsonType::BOOLEAN);
    return boolean;
}

std::string JsonValue::GetString() const {
    Expect(JsonType::STRING);
    return source->strings.substr(text.first, text.count);
}

std::span<const JsonValue> JsonValue::GetArray() const {
    Expect(JsonType::ARRAY);
    return {source->values.get() + children.first, children.count};
}

std::span<const JsonValue> JsonValue::GetMembers() const {
    Expect(JsonType::OBJECT);
    return {source->values.get() + children.first, children.count};
}

Point3 JsonValue::GetPoint3() const {
    const char* expected = "expected an array of 3 numbers";
    if (type != JsonType::ARRAY) Fail(std::string("wrong type: found ") + TypeName(type), expected);
    std::span<const JsonValue> elements = GetArray();
    if (elements.size() != 3)
        Fail("wrong length: found " + std::to_string(elements.size()) + " elements", expected);
    return {elements[0].GetFloat(), elements[1].GetFloat(), elements[2].GetFloat()};
}

Color JsonValue::GetColor() const {
    Point3 p = GetPoint3();
    return {p.x, p.y, p.z};
}

const JsonValue* JsonValue::Find(std::string_view name) const {
    for (const JsonValue& member : GetMembers())
        if (member.Key() == name) return &member;
    return nullptr;
}

const JsonValue& JsonValue::Get(std::string_view name) const {
    const JsonValue* member = Find(name);
    if (!member)
        Fail("missing key " + AsJsonString(name), "expected a member " + AsJsonString(name));
    return *member;
}

float JsonValue::FloatOr(std::string_view name, float fallback) const {
    const JsonValue* member = Find(name);
    return member ? member->GetFloat() : fallback;
}
int JsonValue::IntOr(std::string_view name, int fallback) const {
    const JsonValue* member = Find(name);
    return member ? member->GetInt() : fallback;
}
Point3 JsonValue::Point3Or(std::string_view name, const Point3& fallback) const {
    const JsonValue* member = Find(name);
    return member ? member->GetPoint3() : fallback;
}
Color JsonValue::ColorOr(std::string_view name, const Color& fallback) const {
    const JsonValue* member = Find(name);
    return member ? member->GetColor() : fallback;
}

void JsonValue::CheckKeys(std::initializer_list<std::string_view> allowed) const {
    CheckKeysIn(std::vector<std::string_view>(allowed));
}

void JsonValue::CheckKeys(const std::vector<std::string>& allowed) const {
    CheckKeysIn(std::vector<std::string_view>(allowed.begin(), allowed.end()));
}

void JsonValue::CheckKeys(std::span<const std::string_view> allowed) const {
    CheckKeysIn(std::vector<std::string_view>(allowed.begin(), allowed.end()));
}

void JsonValue::CheckKeysIn(const std::vector<std::string_view>& allowed) const {
    for (const JsonValue& member : GetMembers()) {
        if (std::find(allowed.begin(), allowed.end(), member.Key()) != allowed.end()) continue;
        std::string expected = allowed.empty() ? "expected no members" : "expected one of ";
        for (auto it = allowed.begin(); it != allowed.end(); ++it)
            expected += (it == allowed.begin() ? "" : ", ") + AsJsonString(*it);
        member.FailAtKey("unknown key " + AsJsonString(member.Key()), expected);
    }
}

std::ostream& operator<<(std::ostream& os, const JsonValue& value) {
    std::string pointer = value.Pointer();
    return os << "JsonValue(" << value.Type() << " at "
              << (pointer.empty() ? "the top level" : pointer) << ", " << value.File() << ":"
              << value.Line() << ":" << value.Column() << ")";
}

JsonDocument::JsonDocument(std::unique_ptr<JsonSource> source) : source(std::move(source)) {}
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

const JsonValue& JsonDocument::Root() const {
    return source->values[0];
}

const std::string& JsonDocument::File() const {
    return source->file;
}

JsonDocument JsonDocument::Parse(std::string text, const std::string& file) {
    if (text.size() > JSON_MAX_TEXT)
        throw AppError(file, "too large (limit " + std::to_string(JSON_MAX_TEXT) + " bytes)");
    auto source = std::make_unique<JsonSource>(file, std::move(text));
    ValueCounter counter;
    nlohmann::json::sax_parse(source->text, &counter);
    JsonBuilder builder(*source, counter);
    // Every fault throws from the builder, so a finished parse has a whole tree.
    bool parsed = nlohmann::json::sax_parse(source->text, &builder);
    assert1(parsed && source->valueCount > 0);
    builder.Finish();
    return JsonDocument(std::move(source));
}

JsonDocument JsonDocument::Load(const std::string& path) {
    std::vector<unsigned char> bytes = ReadInputFile(path);
    std::string text(bytes.begin(), bytes.end());
    bytes = {}; // the text is all the parse needs
    return Parse(std::move(text), path);
}
