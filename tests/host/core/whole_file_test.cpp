// Whole files written and read back, failures that name the file, and the write loop that
// puts every byte out through short writes.
#include "host/core/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<unsigned char>;

class WholeFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) /
              ("whole_file_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(WholeFile, WritesAndReadsBackEveryByte) {
    Bytes bytes;
    for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<unsigned char>(i * 31 + 7));
    std::string path = (dir / "scene.vsc").string();
    std::string error;
    ASSERT_EQ(WriteWholeFile(path, bytes, &error), IO_OK) << error;
    Bytes back{1, 2, 3};
    ASSERT_EQ(ReadWholeFile(path, back, &error), IO_OK) << error;
    EXPECT_EQ(back, bytes);

    // Writing again truncates rather than leaving the longer tail behind.
    ASSERT_EQ(WriteWholeFile(path, Bytes{9}, &error), IO_OK) << error;
    ASSERT_EQ(ReadWholeFile(path, back, &error), IO_OK) << error;
    EXPECT_EQ(back, Bytes{9});

    ASSERT_EQ(WriteWholeFile(path, Bytes{}, &error), IO_OK) << error;
    ASSERT_EQ(ReadWholeFile(path, back, &error), IO_OK) << error;
    EXPECT_TRUE(back.empty());
}

TEST_F(WholeFile, FailuresSayWhichFileAndLeaveTheBufferAlone) {
    const std::string paths[] = {(dir / "missing.vsc").string(), dir.string()};
    for (const std::string& path : paths) {
        Bytes kept{4, 5};
        std::string error;
        EXPECT_EQ(ReadWholeFile(path, kept, &error), IO_ERROR) << path;
        EXPECT_EQ(kept, (Bytes{4, 5})) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    std::string error;
    std::string intoMissingDir = (dir / "no" / "such.vsc").string();
    EXPECT_EQ(WriteWholeFile(intoMissingDir, Bytes{1}, &error), IO_ERROR);
    EXPECT_NE(error.find(intoMissingDir), std::string::npos) << error;
}

// A pipe takes far less than this at once, so the loop must go on after short writes.
TEST(WriteAll, PutsOutEveryByteThroughShortWrites) {
    Bytes bytes;
    for (int i = 0; i < 1 << 20; ++i) bytes.push_back(static_cast<unsigned char>(i * 31 + 7));
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    Bytes received;
    std::thread reader([&] {
        unsigned char block[4096];
        ssize_t got;
        while ((got = ::read(ends[0], block, sizeof block)) > 0)
            received.insert(received.end(), block, block + got);
    });
    EXPECT_EQ(WriteAll(ends[1], bytes), 0);
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    EXPECT_EQ(received, bytes);
}

TEST(WriteAll, GivesTheErrnoOfTheWriteThatFailed) {
    int readOnly = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(readOnly, 0);
    EXPECT_EQ(WriteAll(readOnly, Bytes{1, 2}), EBADF);
    EXPECT_EQ(WriteAll(readOnly, Bytes{}), 0) << "nothing to write";
    ::close(readOnly);
}

} // namespace

namespace {

TEST(ReadWholeFileLimit, TakesTheLimitAndRefusesOneByteMore) {
    const std::string path = ::testing::TempDir() + "whole_file_limit_" + std::to_string(getpid());
    ASSERT_EQ(WriteWholeFile(path, std::vector<unsigned char>(1000, 'x')), IO_OK);
    std::vector<unsigned char> bytes{1};
    std::string error;
    EXPECT_EQ(ReadWholeFile(path, bytes, &error, 1000), IO_OK) << error;
    EXPECT_EQ(bytes.size(), 1000u);
    bytes = {1};
    EXPECT_EQ(ReadWholeFile(path, bytes, &error, 999), IO_ERROR);
    EXPECT_EQ(error, path + ": too large (limit 999 bytes)");
    EXPECT_EQ(bytes, std::vector<unsigned char>{1}) << "left as it was";
    std::filesystem::remove(path);
}

// A device has no size to check: it is read one byte past the limit and no further.
TEST(ReadWholeFileLimit, ADeviceIsReadOnlyToTheLimit) {
    std::vector<unsigned char> bytes;
    std::string error;
    EXPECT_EQ(ReadWholeFile("/dev/zero", bytes, &error, 100000), IO_ERROR);
    EXPECT_EQ(error, "/dev/zero: too large (limit 100000 bytes)");
    EXPECT_EQ(ReadWholeFile("/dev/null", bytes, &error, 0), IO_OK) << error;
    EXPECT_TRUE(bytes.empty());
}

} // namespace
