#include "app/base/atomic_file.h"

#include "app/base/app_error.h"
#include "host/core/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tries a handful of names before giving up: a clash means another writer is racing us for the
// same target, or somebody planted names, and O_EXCL refuses them all the same.
constexpr int TEMP_NAME_ATTEMPTS = 16;
// As many links as the system itself follows before it says ELOOP.
constexpr int MAX_LINK_HOPS = 40;

std::string DirectoryPart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BasePart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates the temporary file exclusively (never through an existing file or link) with
// `mode` less the umask.
int CreateTemporary(const std::string& path, std::string& tempPath, mode_t mode) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    int err = 0;
    for (int attempt = 0; attempt < TEMP_NAME_ATTEMPTS; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%016llx.tmp",
                      static_cast<unsigned long long>(random()));
        tempPath = DirectoryPart(path) + "." + BasePart(path) + suffix;
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        err = errno;
        if (err != EEXIST) break;
    }
    errno = err;
    return -1;
}

// The file a write to `path` means: the end of the chain of symbolic links `path` starts,
// which may not exist yet. Replacing the link itself would leave the file it names untouched.
std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        std::error_code notALink;
        std::filesystem::path next = std::filesystem::read_symlink(current, notALink);
        if (notALink) return current;
        current = next.is_absolute() ? next.string() : DirectoryPart(current) + next.string();
    }
    throw AppError(path, "cannot write the file: " + ErrnoText(ELOOP));
}

// What the file being replaced was, given to its successor: the owner where the system
// allows it (any owner for root, a group of ours for others), then the mode, which a change
// of owner may have cut.
int TakeOverIdentity(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither owner nor group is ours to give: the file stays ours, as a new one would.
    }
    return ::fchmod(fd, old.st_mode & 07777) != 0 ? errno : 0;
}

// The state of the file at `target` (which `path` names), false when there is none. A folder is
// refused here: renaming a file over it would fail with a reason that depends on what the folder
// holds
// ("Directory not empty"), not the plain one.
bool ExistingFile(const std::string& path, const std::string& target, struct stat& existing) {
    if (::stat(target.c_str(), &existing) != 0) return false;
    if (S_ISDIR(existing.st_mode))
        throw AppError(path, "cannot write the file: " + ErrnoText(EISDIR));
    return true;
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

} // namespace

void WriteFileAtomically(const std::string& path, std::span<const unsigned char> bytes) {
    const std::string target = FollowLinks(path);
    struct stat old;
    bool replacing = ExistingFile(path, target, old);
    if (replacing && !S_ISREG(old.st_mode)) return WriteIntoStream(path, bytes);

    // A new file has the mode a plain create would give it; a successor starts private and
    // takes the old file's mode once its owner is settled, so that a private file's new
    // contents are never readable by others, not even while they are being written.
    std::string tempPath;
    int fd = CreateTemporary(target, tempPath, replacing ? 0600 : 0666);
    if (fd < 0) throw AppError(path, "cannot create the file: " + ErrnoText(errno));

    int err = WriteAll(fd, bytes);
    if (err == 0 && replacing) err = TakeOverIdentity(fd, old);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(tempPath.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tempPath.c_str());
        throw AppError(path, "cannot write the file: " + ErrnoText(err));
    }
}

void CheckFileCanBeWritten(const std::string& path) {
    const std::string target = FollowLinks(path);
    struct stat existing;
    // A device or pipe is opened only when written: opening a pipe now would wait for its
    // reader.
    if (ExistingFile(path, target, existing) && !S_ISREG(existing.st_mode)) return;
    std::string tempPath;
    int fd = CreateTemporary(target, tempPath, 0600);
    if (fd < 0) throw AppError(path, "cannot create the file: " + ErrnoText(errno));
    ::close(fd);
    ::unlink(tempPath.c_str());
}
