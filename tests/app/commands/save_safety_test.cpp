// velorin save when the new file cannot be written: the folder refuses it, or the disk fills
// half-way. The save fails with exit code 1 and says which file and why, the file that was
// there keeps every byte, and nothing else is left in the folder.
#include "tests/app/program_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// The unprivileged account Debian provides: root may write anywhere, so a folder is shown to
// refuse a writer by running the program as somebody else.
constexpr uid_t NOBODY = 65534;
constexpr gid_t NOGROUP = 65534;

const std::string OLD_CONTENTS = "the scene saved yesterday";

struct Launch {
    ProgramRun run;
    int execErrno = 0; // why the program could not be started, 0 when it ran
};

// Runs the program in `folder` with `arguments`, after `restrict` has run in the child. The
// child reports a failed exec through a pipe that a successful exec closes.
Launch RunRestricted(const TempFolder& folder, const std::vector<std::string>& arguments,
                     const std::function<bool()>& restrict) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return {{}, errno};
    int out =
        ::open(folder.Path(".stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int err =
        ::open(folder.Path(".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::vector<std::string> words{VELORIN_PROGRAM_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    pid_t child = ::fork();
    if (child == 0) {
        int why = 0;
        if (::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0 ||
            ::chdir(folder.Path("").c_str()) != 0 || !restrict())
            why = errno ? errno : EPERM;
        else
            ::execv(argv[0], argv.data());
        if (!why) why = errno;
        (void)!::write(report[1], &why, sizeof why);
        ::_exit(127);
    }
    ::close(report[1]);
    ::close(out);
    ::close(err);
    Launch launch;
    if (::read(report[0], &launch.execErrno, sizeof launch.execErrno) != sizeof launch.execErrno)
        launch.execErrno = 0;
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    launch.run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    launch.run.out = ReadFileText(folder.Path(".stdout"));
    launch.run.err = ReadFileText(folder.Path(".stderr"));
    return launch;
}

std::set<std::string> EntriesOf(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

class SaveSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Made());
        std::filesystem::copy_file(ExamplePath("demo.json"), folder.Path("demo.json"));
        std::filesystem::create_directory(folder.Path("out"));
        WriteFileText(target, OLD_CONTENTS);
    }

    /// The failed save's report and the folder it left.
    void ExpectRefusedAndOldFileKept(const ProgramRun& run, const char* reason) {
        EXPECT_EQ(run.exitCode, 1) << run;
        EXPECT_NE(run.err.find("out/scene.vsc"), std::string::npos) << "names the file\n" << run;
        EXPECT_NE(run.err.find(reason), std::string::npos) << "says why\n" << run;
        EXPECT_EQ(ReadFileText(target), OLD_CONTENTS) << "the old file keeps every byte";
        EXPECT_EQ(EntriesOf(folder.Path("out")), std::set<std::string>{"scene.vsc"})
            << "no temporary file left behind";
    }

    TempFolder folder;
    const std::string target = folder.Path("out/scene.vsc");
    const std::vector<std::string> save{"save", "demo.json", "-o", "out/scene.vsc"};
};

TEST_F(SaveSafetyTest, IntoAFolderThatRefusesWritersKeepsTheOldFile) {
    std::function<bool()> restrict = [] { return true; };
    if (::geteuid() == 0) {
        // The unprivileged user must reach the program and the scene, but not write the folder.
        ::chmod(folder.Path("").c_str(), 0755);
        ::chmod(folder.Path("out").c_str(), 0755);
        restrict = [] {
            return ::setgroups(0, nullptr) == 0 && ::setgid(NOGROUP) == 0 && ::setuid(NOBODY) == 0;
        };
    } else {
        ::chmod(folder.Path("out").c_str(), 0555);
    }
    Launch launch = RunRestricted(folder, save, restrict);
    ::chmod(folder.Path("out").c_str(), 0755);
    if (launch.execErrno != 0)
        GTEST_SKIP() << "cannot run the program as a user the folder refuses: "
                     << std::strerror(launch.execErrno);
    ExpectRefusedAndOldFileKept(launch.run, std::strerror(EACCES));
}

// A file-size limit makes write() fail part-way through the new file for root too, the way a
// full disk does; the signal that limit sends first must not end the program there.
TEST_F(SaveSafetyTest, WhenTheDiskFillsHalfWayKeepsTheOldFile) {
    Launch launch = RunRestricted(folder, save, [] {
        rlimit small{};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 1024;
        return ::signal(SIGXFSZ, SIG_DFL) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    });
    ASSERT_EQ(launch.execErrno, 0) << std::strerror(launch.execErrno);
    ExpectRefusedAndOldFileKept(launch.run, std::strerror(EFBIG));
}

} // namespace
