// JSON scene descriptions read with the source place of every value, and typed accessors that
// report a wrong value as "FILE:LINE:COLUMN: message (at /json/pointer: expected ...)". The
// values of a document take 32 bytes each, in one block, so that a document costs a small
// multiple of its text (at most about 17 times for a text that is all one-digit numbers).
#pragma once

#include "app/base/app_error.h"
#include "host/math/color.h"
#include "host/math/point3.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class JsonType : std::uint8_t { NULL_VALUE, BOOLEAN, NUMBER, STRING, ARRAY, OBJECT };

/// "null", "a boolean", "a number", "a string", "an array", "an object".
std::ostream& operator<<(std::ostream& os, JsonType type);

/// Arrays and objects nested deeper than this are refused, which keeps every walk over a
/// document well within the stack.
inline constexpr int JSON_MAX_DEPTH = 256;

/// Texts longer than this cannot be parsed: places and indices are 32-bit.
inline constexpr std::size_t JSON_MAX_TEXT = 0xFFFFFFFFu;

/// The file a document came from: its name and text, and the document's values and strings.
struct JsonSource;

/// One value of a document, with its place in the file. Values live inside their
/// JsonDocument and are used by reference. Every accessor that cannot give what was asked for
/// throws SceneError at the value's place.
class JsonValue {
public:
    JsonValue(const JsonValue&) = delete;
    JsonValue& operator=(const JsonValue&) = delete;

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
    /// A string (a copy: the document keeps its strings back to back).
    std::string GetString() const;
    /// An array of exactly 3 numbers within single precision.
    Point3 GetPoint3() const;
    /// An array of exactly 3 numbers within single precision, as red, green and blue.
    Color GetColor() const;
    /// The elements of an array.
    std::span<const JsonValue> GetArray() const;

    /// The members of an object in file order; each member's Key() names it.
    std::span<const JsonValue> GetMembers() const;
    /// The key of this value in its object ("" for an array element or the document).
    const std::string& Key() const;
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
    /// The same for a table of keys.
    void CheckKeys(std::span<const std::string_view> allowed) const;

    /// Throws SceneError at this value: "`message` (at POINTER: `expected`)". For checks the
    /// accessors cannot make, such as ranges or names that must refer to something.
    [[noreturn]] void Fail(const std::string& message, const std::string& expected = {}) const;
    /// The error Fail throws, for a warning to say the same way.
    SceneError Fault(const std::string& message, const std::string& expected = {}) const;

private:
    friend class JsonBuilder;

    static constexpr std::uint32_t NO_PARENT = 0xFFFFFFFFu;

    JsonValue() = default;

    void Expect(JsonType wanted) const;
    const JsonValue* Parent() const;
    // A number or literal as the file spells it, for messages.
    std::string WordText() const;
    [[noreturn]] void FailAtKey(const std::string& message, const std::string& expected) const;
    void CheckKeysIn(const std::vector<std::string_view>& allowed) const;

    const JsonSource* source = nullptr;
    std::uint32_t offset = 0;         // of the first character in the text
    std::uint32_t parent = NO_PARENT; // the index of the array or object holding it
    std::uint32_t key = 0;            // a member's key, among the document's keys
    JsonType type = JsonType::NULL_VALUE;
    bool boolean = false;
    // A run of the document's values (elements or members) or of its string bytes.
    struct Run {
        std::uint32_t first, count;
    };
    union {
        double number = 0.0;
        Run children;
        Run text; // in the document's string block
    };
};

static_assert(sizeof(JsonValue) == 32, "the document's cost in memory is 32 bytes a value");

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

    const JsonValue& Root() const;
    const std::string& File() const;

private:
    explicit JsonDocument(std::unique_ptr<JsonSource> source);

    std::unique_ptr<JsonSource> source;
};
