// Writing a whole file so that readers only ever see the old contents or the complete new
// ones: a failed or interrupted write leaves no file behind and never damages an existing one.
#pragma once

#include <span>
#include <string>

/// Writes `bytes` to a new temporary file beside `path`, flushes it to the disk and renames it
/// over `path`. A symbolic link is followed: the file it names is replaced (or made), beside
/// itself, and the link stays. A file replaced passes its mode and, where the system allows,
/// its owner and group on to the new one; a hard link to it keeps the old contents. Throws
/// AppError naming `path` and the system's reason on failure, after removing the temporary
/// file; `path` is then as it was before the call. A `path` that is a device or a pipe
/// (/dev/stdout, a FIFO) is written into directly instead, and stays what it is.
void WriteFileAtomically(const std::string& path, std::span<const unsigned char> bytes);

/// Throws the AppError WriteFileAtomically would for a `path` it could not write at all (its
/// folder missing or refusing new files, a folder in its place), so that a caller finds out
/// before it spends time making the contents. Leaves nothing behind.
void CheckFileCanBeWritten(const std::string& path);
