// Errors the command-line host reports to its user: one line on standard error that names the
// file, the place in it and what went wrong, after which the program exits with code 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

/// A failure concerning a file as a whole: "FILE: message".
class AppError : public std::runtime_error {
public:
    AppError(const std::string& file, const std::string& message);

    const std::string& File() const { return file; }
    const std::string& Message() const { return message; }

protected:
    AppError(std::string file, std::string message, const std::string& text);

private:
    std::string file;
    std::string message;
};

/// The text of a system error number, as strerror gives it (but safe on any thread).
std::string ErrnoText(int err);

/// The largest scene the program reads. A JSON scene takes at most about 17 times its size in
/// memory, a typical one 3 to 4 times.
inline constexpr std::size_t MAX_INPUT_FILE_SIZE = std::size_t{256} << 20;

/// The whole contents of the file at `path`; throws AppError naming `path` and the reason
/// when it cannot be read, or "PATH: too large (limit N bytes)" past MAX_INPUT_FILE_SIZE (a
/// device or a pipe is read only so far).
std::vector<unsigned char> ReadInputFile(const std::string& path);

/// The rest of `in`, called `name` in messages, bounded as ReadInputFile is: throws
/// "NAME: too large (limit N bytes)" after reading at most one byte more than
/// MAX_INPUT_FILE_SIZE, and "NAME: cannot read the input" when the stream fails.
std::string ReadInputStream(std::istream& in, const std::string& name);

/// A fault at one place in a scene description. For a JSON scene it reads
/// "FILE:LINE:COLUMN: message (at POINTER: expected)", for a binary scene file
/// "FILE:OFFSET: message".
class SceneError : public AppError {
public:
    /// `line` and `column` count from 1; `pointer` is the JSON pointer of the value ("" for the
    /// whole document); `expected` says what would have been accepted and may be empty.
    static SceneError InJson(const std::string& file, int line, int column,
                             const std::string& pointer, const std::string& message,
                             const std::string& expected = {});
    /// `offset` is the byte offset of the fault from the start of the file.
    static SceneError InSceneFile(const std::string& file, std::uint64_t offset,
                                  const std::string& message);

    /// 0 for a binary scene file.
    int Line() const { return line; }
    int Column() const { return column; }
    const std::string& Pointer() const { return pointer; }
    const std::string& Expected() const { return expected; }
    std::uint64_t Offset() const { return offset; }

private:
    SceneError(const std::string& file, const std::string& message, const std::string& text);

    int line = 0;
    int column = 0;
    std::string pointer;
    std::string expected;
    std::uint64_t offset = 0;
};

std::ostream& operator<<(std::ostream& os, const AppError& e);
