// Running the built velorin program the way a user does, in a folder of its own, with its
// standard input given and its standard output and error kept apart.
#pragma once

#include "tests/app/temp_folder.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::ostream& operator<<(std::ostream& os, const ProgramRun& run) {
    return os << "exit code " << run.exitCode << "\n--- standard output:\n"
              << run.out << "--- standard error:\n"
              << run.err;
}

/// `text` as one word for the shell.
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFileText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// The program with `arguments` (shell words, quoted by the caller), run in `folder` with the
/// file `inputPath` (relative to the folder, or absolute: a device) as its standard input.
inline ProgramRun RunVelorinReading(const TempFolder& folder, const std::string& arguments,
                                    const std::string& inputPath) {
    std::string command = "cd " + ShellQuoted(folder.Path("")) + " && " +
                          ShellQuoted(VELORIN_PROGRAM_PATH) + " " + arguments + " < " +
                          ShellQuoted(inputPath) + " > .stdout 2> .stderr";
    int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFileText(folder.Path(".stdout"));
    run.err = ReadFileText(folder.Path(".stderr"));
    return run;
}

/// The program with `arguments` run in `folder` with `input` as its standard input.
inline ProgramRun RunVelorin(const TempFolder& folder, const std::string& arguments,
                             const std::string& input = "") {
    WriteFileText(folder.Path(".stdin"), input);
    return RunVelorinReading(folder, arguments, ".stdin");
}

/// The path of an example scene in the source tree.
inline std::string ExamplePath(const std::string& name) {
    return std::string(VELORIN_SOURCE_DIR) + "/examples/" + name;
}
