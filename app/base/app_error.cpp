#include "app/base/app_error.h"

#include "host/core/whole_file.h"

#include <algorithm>
#include <system_error>
#include <utility>

AppError::AppError(const std::string& file, const std::string& message)
    : AppError(file, message, file + ": " + message) {}

AppError::AppError(std::string file, std::string message, const std::string& text)
    : std::runtime_error(text), file(std::move(file)), message(std::move(message)) {}

std::string ErrnoText(int err) {
    return std::system_category().message(err);
}

std::vector<unsigned char> ReadInputFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    std::string error;
    if (ReadWholeFile(path, bytes, &error, MAX_INPUT_FILE_SIZE) != IO_OK) {
        // The host's text is "PATH: reason"; the reason is what this error adds.
        std::string_view reason = error;
        if (reason.starts_with(path + ": ")) reason.remove_prefix(path.size() + 2);
        throw AppError(path, std::string(reason));
    }
    return bytes;
}

std::string ReadInputStream(std::istream& in, const std::string& name) {
    std::string text;
    char block[65536];
    for (;;) {
        const std::size_t left = MAX_INPUT_FILE_SIZE + 1 - text.size();
        in.read(block, static_cast<std::streamsize>(std::min(left, sizeof block)));
        text.append(block, static_cast<std::size_t>(in.gcount()));
        if (text.size() > MAX_INPUT_FILE_SIZE)
            throw AppError(name,
                           "too large (limit " + std::to_string(MAX_INPUT_FILE_SIZE) + " bytes)");
        if (in.bad()) throw AppError(name, "cannot read the input");
        if (!in) return text;
    }
}

SceneError::SceneError(const std::string& file, const std::string& message, const std::string& text)
    : AppError(file, message, text) {}

SceneError SceneError::InJson(const std::string& file, int line, int column,
                              const std::string& pointer, const std::string& message,
                              const std::string& expected) {
    std::string text = file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                       message + " (at " + (pointer.empty() ? "the top level" : pointer);
    if (!expected.empty()) text += ": " + expected;
    text += ")";
    SceneError e(file, message, text);
    e.line = line;
    e.column = column;
    e.pointer = pointer;
    e.expected = expected;
    return e;
}

SceneError SceneError::InSceneFile(const std::string& file, std::uint64_t offset,
                                   const std::string& message) {
    SceneError e(file, message, file + ":" + std::to_string(offset) + ": " + message);
    e.offset = offset;
    return e;
}

std::ostream& operator<<(std::ostream& os, const AppError& e) {
    return os << e.what();
}
