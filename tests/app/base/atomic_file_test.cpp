#include "app/base/app_error.h"
#include "app/base/atomic_file.h"
#include "tests/app/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

std::vector<unsigned char> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.Made()); }
    TempFolder folder;
};

TEST_F(AtomicFileTest, CreatesAndReplacesWholeFilesLeavingNothingElse) {
    const std::string target = folder.Path("out.bin");
    WriteFileAtomically(target, Bytes("first version"));
    EXPECT_EQ(Contents(target), "first version");

    WriteFileAtomically(target, Bytes("second"));
    EXPECT_EQ(Contents(target), "second");
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"out.bin"});
}

TEST_F(AtomicFileTest, EmptyContentsMakeAnEmptyFile) {
    const std::string target = folder.Path("empty.bin");
    WriteFileAtomically(target, {});
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(std::filesystem::file_size(target), 0u);
}

// Failures the system really refuses, even to root: each must name the target and the reason,
// and leave the folder exactly as it was.
struct RefusedWrite {
    const char* name;
    const char* target; // inside the test folder
    int errnoValue;
};

std::ostream& operator<<(std::ostream& os, const RefusedWrite& c) {
    return os << c.name;
}

class RefusedWriteTest : public AtomicFileTest,
                         public ::testing::WithParamInterface<RefusedWrite> {};

// The early check refuses what the write would, in the same words.
TEST_P(RefusedWriteTest, ThrowsNamingTheFileAndLeavesNoFile) {
    const RefusedWrite& c = GetParam();
    std::filesystem::create_directory(folder.Path("existing_folder"));
    std::filesystem::create_directory(folder.Path("full_folder"));
    WriteText(folder.Path("full_folder/inside"), "kept");
    WriteText(folder.Path("plain_file"), "untouched");
    const std::set<std::string> before = folder.Entries();
    const std::string target = folder.Path(c.target);

    std::string messages[2];
    try {
        CheckFileCanBeWritten(target);
    } catch (const AppError& e) {
        EXPECT_EQ(e.File(), target) << c.name;
        messages[0] = e.what();
    }
    try {
        WriteFileAtomically(target, Bytes("new contents"));
    } catch (const AppError& e) {
        EXPECT_EQ(e.File(), target) << c.name;
        messages[1] = e.what();
    }
    for (const std::string& message : messages) {
        EXPECT_EQ(message.rfind(target + ": ", 0), 0u) << c.name << ": " << message;
        EXPECT_NE(message.find(ErrnoText(c.errnoValue)), std::string::npos)
            << c.name << ": " << message;
    }
    EXPECT_EQ(messages[0], messages[1]) << c.name;
    EXPECT_EQ(folder.Entries(), before) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("existing_folder"))) << c.name;
    EXPECT_EQ(Contents(folder.Path("full_folder/inside")), "kept") << c.name;
    EXPECT_EQ(Contents(folder.Path("plain_file")), "untouched") << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedWriteTest,
    ::testing::Values(RefusedWrite{"MissingFolder", "no_such_folder/out.bin", ENOENT},
                      RefusedWrite{"TargetIsAFolder", "existing_folder", EISDIR},
                      RefusedWrite{"TargetIsAFolderWithFiles", "full_folder", EISDIR},
                      RefusedWrite{"ParentIsAFile", "plain_file/out.bin", ENOTDIR}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicFileTest, TheEarlyCheckOfAWritableTargetLeavesNothing) {
    WriteText(folder.Path("old.bin"), "old");
    for (const char* name : {"new.bin", "old.bin"}) CheckFileCanBeWritten(folder.Path(name));
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"old.bin"});
    EXPECT_EQ(Contents(folder.Path("old.bin")), "old");
}

// A write that fails half-way, after the temporary file has been started: the file size limit
// makes write() fail with EFBIG for root too.
TEST_F(AtomicFileTest, FailureHalfWayKeepsTheOldFile) {
    const std::string target = folder.Path("scene.bin");
    WriteText(target, "old contents");

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    std::vector<unsigned char> big(4096, 'x');
    std::string message;
    try {
        WriteFileAtomically(target, big);
    } catch (const AppError& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_NE(message.find(target + ": "), std::string::npos) << message;
    EXPECT_NE(message.find(ErrnoText(EFBIG)), std::string::npos) << message;
    EXPECT_EQ(Contents(target), "old contents");
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"scene.bin"});
}

} // namespace

namespace {

// Renaming a new file over a FIFO (or /dev/stdout, or /dev/null) would replace the node
// itself; such a target is written into and stays what it was.
TEST_F(AtomicFileTest, APipeIsWrittenIntoAndStaysAPipe) {
    const std::string fifo = folder.Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << ErrnoText(errno);
    std::string received;
    std::thread reader([&] { received = Contents(fifo); });
    WriteFileAtomically(fifo, Bytes("through the pipe"));
    reader.join();
    EXPECT_EQ(received, "through the pipe");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"pipe"})) << "no temporary file left";
}

} // namespace

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Saving over a private file made it world-readable: the successor takes the old mode,
// whatever the umask says.
TEST_F(AtomicFileTest, AReplacedFileKeepsItsMode) {
    const mode_t savedMask = ::umask(022);
    for (mode_t mode : {0600, 0640, 0751, 0444, 02750}) {
        const std::string target = folder.Path("kept.bin");
        WriteText(target, "old");
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        WriteFileAtomically(target, Bytes("new"));
        EXPECT_EQ(Contents(target), "new");
        EXPECT_EQ(ModeOf(target), mode) << std::oct << "mode 0" << mode;
        std::filesystem::remove(target);
    }
    WriteFileAtomically(folder.Path("fresh.bin"), Bytes("new"));
    EXPECT_EQ(ModeOf(folder.Path("fresh.bin")), 0644u) << "a new file follows the umask";
    ::umask(savedMask);
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"fresh.bin"});
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsOwnerWhereAllowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
    const std::string target = folder.Path("owned.bin");
    WriteText(target, "old");
    ASSERT_EQ(::chown(target.c_str(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    WriteFileAtomically(target, Bytes("new"));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Replacing a symbolic link with a file left the file it names untouched: the write goes to
// the end of the link chain, made beside it, and the links stay.
TEST_F(AtomicFileTest, ALinkIsWrittenThroughToTheFileItNames) {
    std::filesystem::create_directories(folder.Path("real"));
    std::filesystem::create_directories(folder.Path("links"));
    WriteText(folder.Path("real/scene.vsc"), "old");
    ASSERT_EQ(::chmod(folder.Path("real/scene.vsc").c_str(), 0600), 0);
    std::filesystem::create_symlink("../real/scene.vsc", folder.Path("links/relative.vsc"));
    std::filesystem::create_symlink(folder.Path("links/relative.vsc"),
                                    folder.Path("links/chain.vsc"));
    std::filesystem::create_symlink("../real/new.vsc", folder.Path("links/dangling.vsc"));

    WriteFileAtomically(folder.Path("links/chain.vsc"), Bytes("through two links"));
    EXPECT_EQ(Contents(folder.Path("real/scene.vsc")), "through two links");
    EXPECT_EQ(ModeOf(folder.Path("real/scene.vsc")), 0600u);
    WriteFileAtomically(folder.Path("links/dangling.vsc"), Bytes("made where it points"));
    EXPECT_EQ(Contents(folder.Path("real/new.vsc")), "made where it points");

    for (const char* link : {"links/relative.vsc", "links/chain.vsc", "links/dangling.vsc"})
        EXPECT_TRUE(std::filesystem::is_symlink(folder.Path(link))) << link;
    std::set<std::string> real, links;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path("real")))
        real.insert(e.path().filename().string());
    for (const auto& e : std::filesystem::directory_iterator(folder.Path("links")))
        links.insert(e.path().filename().string());
    EXPECT_EQ(real, (std::set<std::string>{"new.vsc", "scene.vsc"})) << "no temporary file left";
    EXPECT_EQ(links, (std::set<std::string>{"chain.vsc", "dangling.vsc", "relative.vsc"}));
}

TEST_F(AtomicFileTest, ALoopOfLinksIsRefused) {
    std::filesystem::create_symlink("b", folder.Path("a"));
    std::filesystem::create_symlink("a", folder.Path("b"));
    for (bool early : {true, false}) {
        try {
            if (early)
                CheckFileCanBeWritten(folder.Path("a"));
            else
                WriteFileAtomically(folder.Path("a"), Bytes("never"));
            ADD_FAILURE() << "a loop was written through";
        } catch (const AppError& e) {
            EXPECT_EQ(e.what(), folder.Path("a") + ": cannot write the file: " + ErrnoText(ELOOP));
        }
    }
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"a", "b"}));
}

} // namespace
