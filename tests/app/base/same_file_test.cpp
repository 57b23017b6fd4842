#include "app/base/same_file.h"

#include "app/base/app_error.h"
#include "tests/app/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(SameFile, IsOneFileReachedByAnyName) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    std::ofstream(folder.Path("scene.json")) << "{}";
    std::ofstream(folder.Path("other.json")) << "{}";
    std::filesystem::create_hard_link(folder.Path("scene.json"), folder.Path("twin.json"));
    std::filesystem::create_symlink("scene.json", folder.Path("link.json"));
    std::filesystem::create_directory(folder.Path("sub"));

    struct Case {
        std::string a, b;
        bool same;
    };
    const Case cases[] = {
        {"scene.json", "scene.json", true},      {"scene.json", "sub/../scene.json", true},
        {"scene.json", "twin.json", true},       {"link.json", "scene.json", true},
        {"scene.json", "other.json", false},     {"scene.json", "missing.json", false},
        {"missing.json", "missing.json", false}, {"sub", "sub", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameFile(folder.Path(c.a), folder.Path(c.b)), c.same) << c.a << " and " << c.b;
    EXPECT_TRUE(IsSameFile("/dev/null", "/dev/null") == false) << "a device is no file to lose";

    try {
        RefuseOutputOverInput(folder.Path("link.json"), folder.Path("scene.json"));
        ADD_FAILURE() << "the input was not protected";
    } catch (const AppError& e) {
        EXPECT_EQ(e.what(), folder.Path("link.json") +
                                ": the output is the same file as the input " +
                                folder.Path("scene.json"));
    }
    EXPECT_NO_THROW(RefuseOutputOverInput(folder.Path("new.png"), folder.Path("scene.json")));
}

} // namespace
