#include "app/base/app_error.h"
#include "app/scene/json_document.h"
#include "tests/app/temp_folder.h"
#include "tests/support/allocation_watch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

const char* const FILE_NAME = "scene.json";

// A fault and where it must be reported: the exact place, pointer and text.
struct ErrorCase {
    const char* name;
    std::string text;
    std::function<void(const JsonValue& root)> read; // what a scene reader would ask
    int line, column;
    std::string pointer;
    std::string what;
    // The parser's own description follows the place: only its start is checked, and the
    // pointer at the end.
    bool parserText = false;
};

std::ostream& operator<<(std::ostream& os, const ErrorCase& c) {
    return os << c.name << " in: " << c.text;
}

void ParseOnly(const JsonValue&) {}

const ErrorCase ERROR_CASES[] = {
    // Syntax, reported by the parser at the offending character.
    {"BadLiteral", "{\n  \"a\": tru\n}", ParseOnly, 2, 11, "/a",
     "scene.json:2:11: syntax error while parsing value - invalid literal", true},
    {"MissingComma", "{\"p\": [1, 2\n 3]}", ParseOnly, 2, 2, "/p/2",
     "scene.json:2:2: syntax error while parsing array - unexpected number literal", true},
    {"UnexpectedEnd", "{\"a\": [1, 2", ParseOnly, 1, 12, "/a/2",
     "scene.json:1:12: syntax error while parsing array - unexpected end of input", true},
    {"TrailingText", "{} x", ParseOnly, 1, 4, "", "scene.json:1:4: syntax error", true},
    {"NumberOverflow", "{\"r\": 1e999}", ParseOnly, 1, 11, "/r",
     "scene.json:1:11: number overflow parsing '1e999'", true},
    {"DuplicateKey", "{\"a\": 1, \"a\": 2}", ParseOnly, 1, 10, "/a",
     "scene.json:1:10: duplicate key \"a\" (at /a: expected each key once)"},
    {"TooDeep", std::string(300, '['), ParseOnly, 1, 257, "",
     ""}, // what() checked by the pointer's length below

    // Types and keys, reported by the accessors at the value.
    {"WrongType", "{\"camera\": {\"fov\": \"wide\"}}",
     [](const JsonValue& r) { r.Get("camera").Get("fov").GetFloat(); }, 1, 20, "/camera/fov",
     "scene.json:1:20: wrong type: found a string (at /camera/fov: expected a number)"},
    {"UnknownKey", "{\"lights\": [{\"position\": [0,0,0], \"colour\": [1,1,1]}]}",
     [](const JsonValue& r) {
         r.Get("lights").GetArray()[0].CheckKeys({"position", "color", "multiplier"});
     },
     1, 35, "/lights/0/colour",
     "scene.json:1:35: unknown key \"colour\" (at /lights/0/colour: expected one of "
     "\"position\", \"color\", \"multiplier\")"},
    {"MissingKey", "{\n  \"objects\": [\n    {\"shape\": \"sphere\"}\n  ]\n}",
     [](const JsonValue& r) { r.Get("objects").GetArray()[0].Get("radius"); }, 3, 5, "/objects/0",
     "scene.json:3:5: missing key \"radius\" (at /objects/0: expected a member \"radius\")"},
    {"ShortVector", "{\"position\": [1, 2]}",
     [](const JsonValue& r) { r.Get("position").GetPoint3(); }, 1, 14, "/position",
     "scene.json:1:14: wrong length: found 2 elements (at /position: expected an array of 3 "
     "numbers)"},
    {"VectorElement", "{\"position\": [1, \"2\", 3]}",
     [](const JsonValue& r) { r.Get("position").GetPoint3(); }, 1, 18, "/position/1",
     "scene.json:1:18: wrong type: found a string (at /position/1: expected a number)"},
    {"NotAVector", "{\"color\": 0.5}", [](const JsonValue& r) { r.Get("color").GetColor(); }, 1, 11,
     "/color",
     "scene.json:1:11: wrong type: found a number (at /color: expected an array of 3 numbers)"},
    {"FractionForInt", "{\"width\": 640.5}", [](const JsonValue& r) { r.Get("width").GetInt(); }, 1,
     11, "/width", "scene.json:1:11: bad value: found 640.5 (at /width: expected a whole number)"},
    {"IntOutOfRange", "{\"width\": 3e9}", [](const JsonValue& r) { r.Get("width").GetInt(); }, 1,
     11, "/width",
     "scene.json:1:11: out of range: found 3e9 (at /width: expected a whole number from "
     "-2147483648 to 2147483647)"},
    {"FloatOutOfRange", "{\"r\": -1e300}", [](const JsonValue& r) { r.Get("r").GetFloat(); }, 1, 7,
     "/r",
     "scene.json:1:7: out of range: found -1e300 (at /r: expected a number within single "
     "precision)"},
    {"OptionalOfWrongType", "{\"width\": true}", [](const JsonValue& r) { r.IntOr("width", 0); }, 1,
     11, "/width", "scene.json:1:11: wrong type: found a boolean (at /width: expected a number)"},
    {"EscapedPointer", "{\"a/b\": {\"m~n\": true}}",
     [](const JsonValue& r) { r.Get("a/b").Get("m~n").GetString(); }, 1, 17, "/a~1b/m~0n",
     "scene.json:1:17: wrong type: found a boolean (at /a~1b/m~0n: expected a string)"},
    // Columns count characters: the two bytes of "é" are one column.
    {"ColumnAfterUtf8", "{\"name\": \"h\xC3\xA9llo\", \"x\": \"y\"}",
     [](const JsonValue& r) { r.Get("x").GetNumber(); }, 1, 24, "/x",
     "scene.json:1:24: wrong type: found a string (at /x: expected a number)"},
    {"ByteOrderMark", "\xEF\xBB\xBF{\"x\": null}", [](const JsonValue& r) { r.Get("x").GetInt(); },
     1, 7, "/x", "scene.json:1:7: wrong type: found null (at /x: expected a number)"},
    {"RootNotAnObject", "[1]", [](const JsonValue& r) { r.Get("camera"); }, 1, 1, "",
     "scene.json:1:1: wrong type: found an array (at the top level: expected an object)"},
    {"CallerCheck", "{\"objects\": [{\"material\": \"Bleu\"}]}",
     [](const JsonValue& r) {
         r.Get("objects")
             .GetArray()[0]
             .Get("material")
             .Fail("unknown material \"Bleu\"", "expected one of \"Blend\", \"Red\"");
     },
     1, 27, "/objects/0/material",
     "scene.json:1:27: unknown material \"Bleu\" (at /objects/0/material: expected one of "
     "\"Blend\", \"Red\")"},
};

class JsonErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(JsonErrors, ReportFileLineColumnAndPointer) {
    const ErrorCase& c = GetParam();
    try {
        JsonDocument doc = JsonDocument::Parse(c.text, FILE_NAME);
        c.read(doc.Root());
        FAIL() << c << ": no error";
    } catch (const SceneError& e) {
        EXPECT_EQ(e.File(), FILE_NAME) << c;
        EXPECT_EQ(e.Line(), c.line) << c << "\n" << e.what();
        EXPECT_EQ(e.Column(), c.column) << c << "\n" << e.what();
        if (c.what.empty()) {
            // Nesting: the pointer of the 257th array, at the 257th "[".
            std::string pointer;
            for (int depth = 1; depth < JSON_MAX_DEPTH + 1; ++depth) pointer += "/0";
            EXPECT_EQ(e.Pointer(), pointer) << c;
            EXPECT_EQ(std::string(e.what()).rfind("scene.json:1:257: nesting too deep (at /0/0", 0),
                      0u)
                << e.what();
        } else if (c.parserText) {
            const std::string what = e.what();
            const std::string end =
                " (at " + (c.pointer.empty() ? "the top level" : c.pointer) + ")";
            EXPECT_EQ(e.Pointer(), c.pointer) << c;
            EXPECT_EQ(what.rfind(c.what, 0), 0u) << c << "\n" << what;
            EXPECT_TRUE(what.ends_with(end)) << c << "\n" << what;
        } else {
            EXPECT_EQ(e.Pointer(), c.pointer) << c;
            EXPECT_EQ(std::string(e.what()), c.what) << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonErrors, ::testing::ValuesIn(ERROR_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A small scene in the shape the renderer reads, with values of every kind.
const char* const SCENE = R"({
  "camera": {"position": [0, -200, 80], "fov": 45, "width": 640},
  "lights": [{"multiplier": 1.5}],
  "objects": [
    {"shape": "plane", "visible": true},
    {"shape": "sphere", "radius": 20, "material": null}
  ]
})";

class JsonReading : public ::testing::Test {
protected:
    JsonDocument doc = JsonDocument::Parse(SCENE, FILE_NAME);
    const JsonValue& root = doc.Root();
};

TEST_F(JsonReading, TypedValuesAndDefaults) {
    const JsonValue& camera = root.Get("camera");
    EXPECT_EQ(camera.Get("position").GetPoint3(), Point3(0, -200, 80));
    EXPECT_EQ(camera.Get("fov").GetFloat(), 45.0f);
    EXPECT_EQ(camera.Get("width").GetInt(), 640);
    EXPECT_EQ(camera.IntOr("height", 480), 480);
    EXPECT_EQ(camera.Point3Or("target", Point3(1, 2, 3)), Point3(1, 2, 3));
    EXPECT_EQ(camera.Point3Or("position", Point3()), Point3(0, -200, 80));
    EXPECT_EQ(root.Get("lights").GetArray()[0].FloatOr("multiplier", 1.0f), 1.5f);
    EXPECT_EQ(root.Get("lights").GetArray()[0].ColorOr("color", Color(1, 1, 1)), Color(1, 1, 1));
    const auto& objects = root.Get("objects").GetArray();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].Get("shape").GetString(), "plane");
    EXPECT_TRUE(objects[0].Get("visible").GetBool());
    EXPECT_EQ(objects[1].Get("material").Type(), JsonType::NULL_VALUE);
    EXPECT_EQ(objects[1].Find("colour"), nullptr);
    EXPECT_NO_THROW(objects[1].CheckKeys({"shape", "radius", "material"}));
}

TEST_F(JsonReading, MembersInFileOrderWithPlacesAndPointers) {
    const auto& members = root.GetMembers();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].Key(), "camera");
    EXPECT_EQ(members[1].Key(), "lights");
    EXPECT_EQ(members[2].Key(), "objects");

    struct Place {
        const JsonValue* value;
        std::string pointer;
        int line, column;
    } places[] = {
        {&root, "", 1, 1},
        {&root.Get("camera").Get("fov"), "/camera/fov", 2, 48},
        {&root.Get("objects"), "/objects", 4, 14},
        {&root.Get("objects").GetArray()[1].Get("radius"), "/objects/1/radius", 6, 35},
        {&root.Get("camera").Get("position").GetArray()[2], "/camera/position/2", 2, 36},
    };
    for (const Place& p : places) {
        EXPECT_EQ(p.value->Pointer(), p.pointer) << *p.value;
        EXPECT_EQ(p.value->Line(), p.line) << *p.value;
        EXPECT_EQ(p.value->Column(), p.column) << *p.value;
    }
}

TEST_F(JsonReading, ValuesStayValidWhenTheDocumentMoves) {
    JsonDocument moved = std::move(doc);
    EXPECT_EQ(moved.Root().Get("objects").GetArray()[1].Get("radius").Pointer(),
              "/objects/1/radius");
    EXPECT_EQ(moved.File(), FILE_NAME);
}

TEST(JsonLoad, ReadsAFileAndReportsOneItCannotRead) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    const std::string path = folder.Path("scene.json");
    std::ofstream(path) << "{\"fov\": 30}";
    EXPECT_EQ(JsonDocument::Load(path).Root().Get("fov").GetFloat(), 30.0f);

    struct Case {
        std::string path;
        int err;
    } cases[] = {{folder.Path("missing.json"), ENOENT}, {folder.Path(""), EISDIR}};
    for (const Case& c : cases) {
        try {
            JsonDocument::Load(c.path);
            ADD_FAILURE() << c.path << ": no error";
        } catch (const SceneError& e) {
            ADD_FAILURE() << "not a place in a scene: " << e.what();
        } catch (const AppError& e) {
            EXPECT_EQ(std::string(e.what()),
                      c.path + ": cannot read the file: " + ErrnoText(c.err));
        }
    }
}

TEST(JsonLoad, SyntaxErrorsNameTheFileRead) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    const std::string path = folder.Path("broken.json");
    std::ofstream(path) << "{\n\n   ]";
    try {
        JsonDocument::Load(path);
        FAIL() << "no error";
    } catch (const SceneError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(path + ":3:4: syntax error", 0), 0u) << e.what();
    }
}

// A document cost about 127 times its text (each value 150 bytes and more, a line table, a key
// set per object), so a 190 MB scene filled the machine. Each text here is measured whole,
// parse included.
TEST(JsonCost, IsASmallMultipleOfTheText) {
    std::string numbers = "[";
    for (int i = 0; i < 100000; ++i) numbers += i ? ",0" : "0";
    numbers += "]";
    std::string gizmos = "{\"gizmos\": [\n";
    for (int i = 0; i < 2000; ++i)
        gizmos += std::string(i ? ",\n" : "") + "{\"name\": \"VelSphere" +
                  std::to_string(100000 + i) +
                  "\", \"type\": \"VelSphere\", \"position\": [12.5, -3, 40], \"params\": " +
                  "{\"Start Radius\": 10, \"End Radius\": 30}}";
    gizmos += "\n]}";
    struct Text {
        const char* name;
        const std::string& text;
        double bound; // heap held at once, in bytes per byte of text
    };
    for (const Text& t : {Text{"one-digit numbers", numbers, 17}, Text{"gizmos", gizmos, 4}}) {
        std::size_t peak = 0;
        {
            std::string text = t.text;
            AllocationWatch watch;
            JsonDocument doc = JsonDocument::Parse(std::move(text), FILE_NAME);
            peak = watch.Peak();
        }
        EXPECT_LE(static_cast<double>(peak), t.bound * static_cast<double>(t.text.size()))
            << t.name << ": " << peak << " bytes for " << t.text.size();
    }
}

} // namespace
