// Whole files in and out through POSIX descriptors: a file read to its end, a file written
// and flushed to the disk, and the write loop that puts every byte out.
#pragma once

#include "host/core/io_result.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// Replaces `bytes` with the contents of the file at `path`. On failure `bytes` is left as it
/// was and `*error` (when not null) says why: "PATH: cannot read the file: REASON", or "PATH:
/// too large (limit N bytes)" for a file of more than `limit` bytes. A file that says it is
/// larger is refused unread; a device or a pipe is read only to one byte past the limit.
IOResult ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes,
                       std::string* error = nullptr, std::size_t limit = SIZE_MAX);

/// Creates or truncates the file at `path` and writes `bytes` to it, flushed to the disk before
/// returning, so that renaming it over another file afterwards never exposes a partial file.
IOResult WriteWholeFile(const std::string& path, std::span<const unsigned char> bytes,
                        std::string* error = nullptr);

/// Writes all of `bytes` to the descriptor `fd`, going on after short and interrupted writes;
/// 0, or the errno of the write that failed.
int WriteAll(int fd, std::span<const unsigned char> bytes);
