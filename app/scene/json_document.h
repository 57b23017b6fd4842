// JSON scene descriptions read with the source place of every value, and typed accessors that
// report a wrong value as "FILE:LINE:COLUMN: message (at /json/pointer: expected ...)".
#pragma once

#include "host/math/color.h"
#include "host/math/point3.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

enum class JsonType { NULL_VALUE, BOOLEAN, NUMBER, STRING, ARRAY, OBJECT };

/// "null", "a boolean", "a number", "a string", "an array", "an object".
std::ostream& operator<<(std::ostream& os, JsonType type);

/// Arrays and objects nested deeper than this are refused, which keeps every walk over a
/// document well within the stack.
inline constexpr int JSON_MAX_DEPTH = 256;

/// The file a document came from: its name, text and where its lines start.
struct JsonSource;

/// One value of a document, with its place in the file. Values live inside their
/// JsonDocument and are used by reference. Every accessor that cannot give what was asked for
/// throws SceneError at the value's place.
class JsonValue {
public:
    JsonValue(const JsonValue&) = delete;
    JsonValue& operator=(const JsonValue&) = delete;
    JsonValue(JsonValue&&) = default;
    JsonValue& operator=(JsonValue&&) = default;

    JsonType Type() const { return type; }
    /// The JSON pointer of this value, such as "/objects/2/radius"; "" for the whole document.
    std::string Pointer() const;
    /// Line and column (both from 1, columns in characters) of the value's first character.
    int Line() const;
    int Column() const;
    const std::string& File() const;

    /// A finite number.
    double GetNumber() const;
    /// A number within single precision.
    float GetFloat() const;
    /// A whole number within the range of int.
    int GetInt() const;
    bool GetBool() const;
    const std::string& GetString() const;
    /// An array of exactly 3 numbers within single precision.
    Point3 GetPoint3() const;
    /// An array of exactly 3 numbers within single precision, as red, green and blue.
    Color GetColor() const;
    /// The elements of an array.
    const std::vector<JsonValue>& GetArray() const;

    /// The members of an object in file order; each member's Key() names it.
    const std::vector<JsonValue>& GetMembers() const;
    /// The key of this value in its object ("" for an array element or the document).
    const std::string& Key() const { return key; }
    /// The member `key` of this object, or null when there is none.
    const JsonValue* Find(std::string_view key) const;
    /// The member `key` of this object, which must be there.
    const JsonValue& Get(std::string_view key) const;

    // Optional members of this object: the fallback when absent, else the member read as
    // the matching Get above.
    float FloatOr(std::string_view key, float fallback) const;
    int IntOr(std::string_view key, int fallback) const;
    Point3 Point3Or(std::string_view key, const Point3& fallback) const;
    Color ColorOr(std::string_view key, const Color& fallback) const;

    /// Refuses a member whose key is not in `allowed`, at that member's key; the message
    /// lists the allowed keys.
    void CheckKeys(std::initializer_list<std::string_view> allowed) const;
    /// The same for a list of keys known only at run time.
    void CheckKeys(const std::vector<std::string>& allowed) const;

    /// Throws SceneError at this value: "`message` (at POINTER: `expected`)". For checks the
    /// accessors cannot make, such as ranges or names that must refer to something.
    [[noreturn]] void Fail(const std::string& message, const std::string& expected = {}) const;

private:
    friend class JsonBuilder;
    friend class JsonDocument;

    JsonValue(JsonType type, const JsonSource* source, std::size_t offset)
        : type(type), source(source), offset(offset) {}

    void Expect(JsonType wanted) const;
    void LinkChildren();
    // A number or literal as the file spells it, for messages.
    std::string WordText() const;
    [[noreturn]] void FailAtKey(const std::string& message, const std::string& expected) const;
    void CheckKeysIn(const std::vector<std::string_view>& allowed) const;

    JsonType type;
    const JsonSource* source;
    std::size_t offset; // of the first character in the file
    std::size_t keyOffset = 0;
    std::string key;
    std::size_t index = 0; // in the parent's children
    const JsonValue* parent = nullptr;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<JsonValue> children; // elements or members
};

std::ostream& operator<<(std::ostream& os, const JsonValue& value);

/// A whole parsed file.
class JsonDocument {
public:
    /// Reads and parses the file at `path`. Throws AppError when it cannot be read, SceneError
    /// for bad JSON (with nlohmann's description of the fault and the place).
    static JsonDocument Load(const std::string& path);
    /// Parses `text` as the contents of a file called `file`.
    static JsonDocument Parse(std::string text, const std::string& file);

    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    const JsonValue& Root() const { return *root; }
    const std::string& File() const;

private:
    JsonDocument(std::unique_ptr<JsonSource> source, std::unique_ptr<JsonValue> root);

    std::unique_ptr<JsonSource> source;
    std::unique_ptr<JsonValue> root;
};
