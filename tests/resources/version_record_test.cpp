#include "host/library/version_resource.h"
#include "module/dll_main.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionRecord, SaysVersionOnePointTwoInUsEnglishUnicode) {
    VersionInfo info;
    ASSERT_TRUE(GetModuleVersionInfo(GetModuleHandleFromAddress(&moduleInstance), info));
    const WORD expected[4] = {1, 2, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(info.fileVersion[i], expected[i]) << info;
        EXPECT_EQ(info.productVersion[i], expected[i]) << info;
    }
    EXPECT_EQ(info.language, 0x0409) << info;
    EXPECT_EQ(info.codePage, 1200) << info;
    const struct {
        const char* key;
        const char* value;
    } texts[] = {{"FileDescription", "Velorin"}, {"ProductVersion", "1, 2, 0, 0"}};
    for (const auto& t : texts) {
        const std::string* value = info.Text(t.key);
        ASSERT_NE(value, nullptr) << t.key << " missing from " << info;
        EXPECT_EQ(*value, t.value) << t.key;
    }
}

} // namespace
