#include "app/base/atomic_file.h"

#include "app/base/app_error.h"
#include "host/core/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tries a handful of names before giving up: a clash means another writer is racing us for the
// same target, or somebody planted names, and O_EXCL refuses them all the same.
constexpr int TEMP_NAME_ATTEMPTS = 16;

std::string DirectoryPart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BasePart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates the temporary file exclusively (never through an existing file or link) with the
// usual 0666 less the umask, the mode a plain create of `path` would have given.
int CreateTemporary(const std::string& path, std::string& tempPath) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    int err = 0;
    for (int attempt = 0; attempt < TEMP_NAME_ATTEMPTS; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%016llx.tmp",
                      static_cast<unsigned long long>(random()));
        tempPath = DirectoryPart(path) + "." + BasePart(path) + suffix;
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        err = errno;
        if (err != EEXIST) break;
    }
    errno = err;
    return -1;
}

// A device or pipe (/dev/stdout, /dev/null, a FIFO) is written into as it is: renaming a file
// over it would replace the device node itself, and there is no partial file to fear.
void WriteIntoStream(const std::string& path, std::span<const unsigned char> bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw AppError(path, "cannot open the file: " + ErrnoText(errno));
    int err = WriteAll(fd, bytes);
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) throw AppError(path, "cannot write the file: " + ErrnoText(err));
}

// TRUE for a device or pipe, which is written into; FALSE for a file or nothing yet. A folder
// is refused here: renaming a file over it would fail with a reason that depends on what the
// folder holds ("Directory not empty"), not the plain one.
bool IsStream(const std::string& path) {
    struct stat existing;
    if (::stat(path.c_str(), &existing) != 0) return false;
    if (S_ISDIR(existing.st_mode))
        throw AppError(path, "cannot write the file: " + ErrnoText(EISDIR));
    return !S_ISREG(existing.st_mode);
}

} // namespace

void WriteFileAtomically(const std::string& path, std::span<const unsigned char> bytes) {
    if (IsStream(path)) return WriteIntoStream(path, bytes);

    std::string tempPath;
    int fd = CreateTemporary(path, tempPath);
    if (fd < 0) throw AppError(path, "cannot create the file: " + ErrnoText(errno));

    int err = WriteAll(fd, bytes);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(tempPath.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tempPath.c_str());
        throw AppError(path, "cannot write the file: " + ErrnoText(err));
    }
}

void CheckFileCanBeWritten(const std::string& path) {
    // A device or pipe is opened only when written: opening a pipe now would wait for its
    // reader.
    if (IsStream(path)) return;
    std::string tempPath;
    int fd = CreateTemporary(path, tempPath);
    if (fd < 0) throw AppError(path, "cannot create the file: " + ErrnoText(errno));
    ::close(fd);
    ::unlink(tempPath.c_str());
}
