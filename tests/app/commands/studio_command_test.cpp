// velorin studio as a user starts and stops it: the address it prints, Ctrl-C ending it
// cleanly, and a port it cannot have.
#include "tests/app/program_run.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

/// A shell script that starts the studio on the demo in the background (with job control, so
/// that it hears SIGINT as from a terminal), as `$pid`, writing to `out`, and waits for its
/// address.
std::string StartStudio(const TempFolder& folder, const std::string& out,
                        const std::string& options = "") {
    return "set -m; cd " + ShellQuoted(folder.Path("")) + " || exit 1; " +
           ShellQuoted(VELORIN_PROGRAM_PATH) + " studio " + ShellQuoted(ExamplePath("demo.json")) +
           " " + options + " > " + out + " 2> err.txt & pid=$!; for i in $(seq 100); do grep -q " +
           "token= " + out + " && break; sleep 0.1; done; ";
}

/// Ends the studio of StartStudio: `signal`, then, after 10 s, SIGKILL; its exit code goes to
/// code.txt.
const char* const STOP_STUDIO = "for i in $(seq 100); do kill -0 $pid 2> /dev/null || break; "
                                "sleep 0.1; done; kill -KILL $pid 2> /dev/null; wait $pid; "
                                "echo $? > code.txt";

int RunScript(const std::string& script) {
    return std::system(("bash -c " + ShellQuoted(script)).c_str());
}

TEST(StudioCommand, PrintsItsAddressAndStopsCleanlyOnASignal) {
    for (const char* signal : {"INT", "TERM"}) {
        TempFolder folder;
        RunScript(StartStudio(folder, "out.txt") + "kill -" + signal + " $pid; " + STOP_STUDIO);
        EXPECT_EQ(ReadFileText(folder.Path("code.txt")), "0\n") << signal;
        const std::string out = ReadFileText(folder.Path("out.txt"));
        EXPECT_TRUE(
            std::regex_search(out, std::regex(R"(http://127\.0\.0\.1:\d+/\?token=[0-9a-f]{32})")))
            << out;
        EXPECT_NE(out.find("Velorin Studio stopped."), std::string::npos) << signal << out;
        EXPECT_EQ(ReadFileText(folder.Path("err.txt")), "") << signal;
    }
}

TEST(StudioCommand, RefusesAPortItCannotHave) {
    TempFolder folder;
    // The first studio holds the port while the second asks for it.
    RunScript(StartStudio(folder, "first.txt") +
              "port=$(grep -o '127.0.0.1:[0-9]*' first.txt | cut -d: -f2); " +
              ShellQuoted(VELORIN_PROGRAM_PATH) + " studio " +
              ShellQuoted(ExamplePath("demo.json")) +
              " --port $port > out.txt 2> second.txt; echo $? > second_code.txt; kill -INT $pid; " +
              STOP_STUDIO);
    EXPECT_EQ(ReadFileText(folder.Path("second_code.txt")), "1\n");
    EXPECT_EQ(ReadFileText(folder.Path("code.txt")), "0\n") << "the first one went on";
    EXPECT_NE(ReadFileText(folder.Path("second.txt")).find("cannot listen on 127.0.0.1:"),
              std::string::npos)
        << ReadFileText(folder.Path("second.txt"));
}

} // namespace
