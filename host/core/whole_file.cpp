#include "host/core/whole_file.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

IOResult Fail(std::string* error, const std::string& path, int err) {
    if (error) *error = path + ": " + std::system_category().message(err);
    return IO_ERROR;
}

// Closes the descriptor on every path out, keeping the first error seen.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    /// Closes now; 0 or the errno of a failed close (which can report a lost write).
    int Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

} // namespace

IOResult ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes,
                       std::string* error, std::size_t limit) {
    auto cannotRead = [&](int err) {
        if (error) *error = path + ": cannot read the file: " + std::system_category().message(err);
        return IO_ERROR;
    };
    auto tooLarge = [&] {
        if (error) *error = path + ": too large (limit " + std::to_string(limit) + " bytes)";
        return IO_ERROR;
    };
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) return cannotRead(errno);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return cannotRead(errno);
    if (S_ISDIR(info.st_mode)) return cannotRead(EISDIR);
    if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > limit) return tooLarge();

    // The size is only a hint: the file may change while it is read, and a device or a pipe
    // has none, so read to the end or to one byte past the limit.
    std::vector<unsigned char> contents;
    contents.reserve(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0);
    unsigned char block[65536];
    for (;;) {
        std::size_t left = limit - contents.size(); // never more than the limit so far
        ssize_t got = ::read(file.Get(), block, left < sizeof block ? left + 1 : sizeof block);
        if (got < 0) {
            if (errno == EINTR) continue;
            return cannotRead(errno);
        }
        if (got == 0) break;
        contents.insert(contents.end(), block, block + got);
        if (contents.size() > limit) return tooLarge();
    }
    bytes = std::move(contents);
    return IO_OK;
}

IOResult WriteWholeFile(const std::string& path, std::span<const unsigned char> bytes,
                        std::string* error) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.Get() < 0) return Fail(error, path, errno);
    if (int err = WriteAll(file.Get(), bytes)) return Fail(error, path, err);
    if (::fsync(file.Get()) != 0) return Fail(error, path, errno);
    if (int err = file.Close()) return Fail(error, path, err);
    return IO_OK;
}

int WriteAll(int fd, std::span<const unsigned char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(put);
    }
    return 0;
}
