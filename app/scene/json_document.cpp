#include "app/scene/json_document.h"

#include "app/base/app_error.h"
#include "host/core/assert1.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

struct JsonSource {
    JsonSource(const std::string& file, std::string text);

    /// Line from 1 of the byte at `offset` (which may be the end of the text).
    int LineOf(std::size_t offset) const;
    /// Column from 1, counting characters rather than the bytes of their UTF-8 encoding.
    int ColumnOf(std::size_t offset) const;

    std::string file;
    std::string text;
    std::size_t bom = 0; // length of a leading UTF-8 byte-order mark, which is no character
    std::vector<std::size_t> lineStarts;
};

JsonSource::JsonSource(const std::string& file, std::string contents)
    : file(file), text(std::move(contents)) {
    if (text.starts_with("\xEF\xBB\xBF")) bom = 3;
    lineStarts.push_back(bom);
    for (std::size_t i = bom; i < text.size(); ++i)
        if (text[i] == '\n') lineStarts.push_back(i + 1);
}

int JsonSource::LineOf(std::size_t offset) const {
    // An offset inside the byte-order mark counts as the first line.
    auto line = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin();
    return std::max(static_cast<int>(line), 1);
}

int JsonSource::ColumnOf(std::size_t offset) const {
    std::size_t start = lineStarts[static_cast<std::size_t>(LineOf(offset) - 1)];
    int column = 1;
    for (std::size_t i = start; i < std::min(offset, text.size()); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
    return column;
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

bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A number or literal runs up to the next whitespace or structural character.
std::size_t WordEnd(const std::string& text, std::size_t from) {
    while (from < text.size() && !IsJsonSpace(text[from]) &&
           std::string_view(",:[]{}\"").find(text[from]) == std::string_view::npos)
        ++from;
    return from;
}

} // namespace

// Builds the value tree from nlohmann's parse events. The events carry no positions, but every
// token of the text except ',' and ':' raises exactly one event, in order, after the parser has
// accepted it: a cursor that steps over whitespace and separators and then over one token per
// event stays on the token the event is about.
class JsonBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit JsonBuilder(const JsonSource& source) : source(source), cursor(source.bom) {}

    std::unique_ptr<JsonValue> TakeRoot() { return std::move(root); }

    bool null() override {
        Add(JsonType::NULL_VALUE);
        SkipWord();
        return true;
    }
    bool boolean(bool value) override {
        Add(JsonType::BOOLEAN)->boolean = value;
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
        Add(JsonType::STRING)->text = std::move(value);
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
        if (!c.keys.insert(name).second) {
            std::string pointer = OpenPointer();
            AppendToken(pointer, name);
            throw SceneError::InJson(
                source.file, source.LineOf(c.pendingKeyOffset), source.ColumnOf(c.pendingKeyOffset),
                pointer, "duplicate key " + AsJsonString(name), "expected each key once");
        }
        c.pendingKey = std::move(name);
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
    struct Container {
        JsonValue* value;
        std::unordered_set<std::string> keys;
        std::string pendingKey;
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
        Add(JsonType::NUMBER)->number = value;
        SkipWord();
        return true;
    }

    // The new value at the next token, placed in the open container (or as the root).
    JsonValue* Add(JsonType type) {
        SkipSeparators();
        JsonValue value(type, &source, cursor);
        if (open.empty()) {
            root.reset(new JsonValue(std::move(value)));
            return root.get();
        }
        Container& c = open.back();
        value.index = c.value->children.size();
        if (c.value->type == JsonType::OBJECT) {
            value.key = std::move(c.pendingKey);
            value.keyOffset = c.pendingKeyOffset;
            c.keyPending = false;
        }
        // Only the innermost open container grows, and none of the open ones lives in it,
        // so the pointers on the open stack stay valid.
        c.value->children.push_back(std::move(value));
        return &c.value->children.back();
    }

    bool Open(JsonType type) {
        JsonValue* value = Add(type);
        open.push_back({value, {}, {}, 0, false});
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

    // The pointer of the innermost open container.
    std::string OpenPointer() const {
        std::string pointer;
        for (std::size_t i = 1; i < open.size(); ++i) {
            const JsonValue& v = *open[i].value;
            if (open[i - 1].value->type == JsonType::OBJECT)
                AppendToken(pointer, v.key);
            else
                AppendToken(pointer, std::to_string(v.index));
        }
        return pointer;
    }

    // Where a syntax error happened: the value being read when there is one, else the
    // container around it.
    std::string ParsePointer() const {
        if (open.empty()) return {};
        std::string pointer = OpenPointer();
        const Container& c = open.back();
        if (c.value->type == JsonType::ARRAY)
            AppendToken(pointer, std::to_string(c.value->children.size()));
        else if (c.keyPending)
            AppendToken(pointer, c.pendingKey);
        return pointer;
    }

    const JsonSource& source;
    std::size_t cursor;
    std::unique_ptr<JsonValue> root;
    std::vector<Container> open;
};

std::ostream& operator<<(std::ostream& os, JsonType type) {
    return os << TypeName(type);
}

std::string JsonValue::Pointer() const {
    std::vector<const JsonValue*> path;
    for (const JsonValue* v = this; v->parent; v = v->parent) path.push_back(v);
    std::string pointer;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const JsonValue& v = **it;
        if (v.parent->type == JsonType::OBJECT)
            AppendToken(pointer, v.key);
        else
            AppendToken(pointer, std::to_string(v.index));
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

void JsonValue::Fail(const std::string& message, const std::string& expected) const {
    throw SceneError::InJson(File(), Line(), Column(), Pointer(), message, expected);
}

void JsonValue::FailAtKey(const std::string& message, const std::string& expected) const {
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

void JsonValue::LinkChildren() {
    for (JsonValue& child : children) {
        child.parent = this;
        child.LinkChildren();
    }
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

const std::string& JsonValue::GetString() const {
    Expect(JsonType::STRING);
    return text;
}

const std::vector<JsonValue>& JsonValue::GetArray() const {
    Expect(JsonType::ARRAY);
    return children;
}

const std::vector<JsonValue>& JsonValue::GetMembers() const {
    Expect(JsonType::OBJECT);
    return children;
}

Point3 JsonValue::GetPoint3() const {
    const char* expected = "expected an array of 3 numbers";
    if (type != JsonType::ARRAY) Fail(std::string("wrong type: found ") + TypeName(type), expected);
    if (children.size() != 3)
        Fail("wrong length: found " + std::to_string(children.size()) + " elements", expected);
    return {children[0].GetFloat(), children[1].GetFloat(), children[2].GetFloat()};
}

Color JsonValue::GetColor() const {
    Point3 p = GetPoint3();
    return {p.x, p.y, p.z};
}

const JsonValue* JsonValue::Find(std::string_view name) const {
    for (const JsonValue& member : GetMembers())
        if (member.key == name) return &member;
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

void JsonValue::CheckKeysIn(const std::vector<std::string_view>& allowed) const {
    for (const JsonValue& member : GetMembers()) {
        if (std::find(allowed.begin(), allowed.end(), member.key) != allowed.end()) continue;
        std::string expected = allowed.empty() ? "expected no members" : "expected one of ";
        for (auto it = allowed.begin(); it != allowed.end(); ++it)
            expected += (it == allowed.begin() ? "" : ", ") + AsJsonString(*it);
        member.FailAtKey("unknown key " + AsJsonString(member.key), expected);
    }
}

std::ostream& operator<<(std::ostream& os, const JsonValue& value) {
    std::string pointer = value.Pointer();
    return os << "JsonValue(" << value.Type() << " at "
              << (pointer.empty() ? "the top level" : pointer) << ", " << value.File() << ":"
              << value.Line() << ":" << value.Column() << ")";
}

JsonDocument::JsonDocument(std::unique_ptr<JsonSource> source, std::unique_ptr<JsonValue> root)
    : source(std::move(source)), root(std::move(root)) {}
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

const std::string& JsonDocument::File() const {
    return source->file;
}

JsonDocument JsonDocument::Parse(std::string text, const std::string& file) {
    auto source = std::make_unique<JsonSource>(file, std::move(text));
    JsonBuilder builder(*source);
    // Every fault throws from the builder, so a finished parse has a whole tree.
    bool parsed = nlohmann::json::sax_parse(source->text, &builder);
    std::unique_ptr<JsonValue> root = builder.TakeRoot();
    assert1(parsed && root);
    root->LinkChildren();
    return JsonDocument(std::move(source), std::move(root));
}

JsonDocument JsonDocument::Load(const std::string& path) {
    std::vector<unsigned char> bytes = ReadInputFile(path);
    return Parse(std::string(bytes.begin(), bytes.end()), path);
}
