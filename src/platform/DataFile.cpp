/*
 * Wraps a file descriptor that has one owner and is used for regular files only. Open is the
 * common path for reading and appending, and checks the type both before and after the open;
 * CreateNew always starts a fresh file. Each failure that carries a message puts it in `error` and
 * returns an object without a descriptor, or false. Both ReadAll forms combine opening, a size
 * check and a capped read, and hand over data only when all of it succeeded.
 */
#include "platform/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace blendrix {

namespace {
// Has to follow the failing call directly, because any later call may overwrite errno.
std::string Failure(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

std::string NotAFile(const std::string& path, mode_t mode) {
    if (S_ISLNK(mode))
        return path + " is a link; it is not followed";
    if (S_ISFIFO(mode))
        return path + " is a named pipe, not a file";
    if (S_ISDIR(mode))
        return path + " is a folder, not a file";
    return path + " is not a regular file";
}
}  // namespace

// The source gives up its descriptor, or its destructor would close the one now held here.
DataFile::DataFile(DataFile&& other) noexcept : fd(other.fd), path(std::move(other.path)) {
    other.fd = -1;
}

// The descriptor held so far is closed first, or it would leak. Without the self check, a
// self-move would close the descriptor and then keep its number.
DataFile& DataFile::operator=(DataFile&& other) noexcept {
    if (this != &other) {
        if (fd >= 0)
            ::close(fd);
        fd = other.fd;
        path = std::move(other.path);
        other.fd = -1;
    }
    return *this;
}

// A close error is lost here, so a writer that needs to know calls Close first.
DataFile::~DataFile() {
    if (fd >= 0)
        ::close(fd);
}

DataFile DataFile::Open(const std::string& path, int flags, std::string& error, Links links) {
    // Looked at before it is opened, so a pipe or a device is never opened at all; the
    // fstat below catches one swapped in between.
    struct stat info {};
    // lstat sees a link itself, stat sees what it leads to, so with Follow a link to a regular
    // file passes.
    const int looked =
        links == Links::Refuse ? ::lstat(path.c_str(), &info) : ::stat(path.c_str(), &info);
    if (looked == 0 && !S_ISREG(info.st_mode)) {
        error = NotAFile(path, info.st_mode);
        return {};
    }
    // A missing file is acceptable only if the open may create it: OpenToRead stops here, while
    // OpenToAppend goes on.
    if (looked != 0 && (errno != ENOENT || (flags & O_CREAT) == 0)) {
        error = Failure("cannot open", path);
        return {};
    }
    // If a pipe takes the name after the look, O_NONBLOCK keeps the open from waiting on it; reads
    // of a regular file are unaffected. O_CLOEXEC keeps the descriptor out of programs started
    // later.
    flags |= O_NONBLOCK | O_CLOEXEC;
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    const int opened = ::open(path.c_str(), flags, 0644);
    if (opened < 0) {
        error =
            errno == ELOOP ? path + " is a link; it is not followed" : Failure("cannot open", path);
        return {};
    }
    // Ownership is taken before the second check, so the early return closes the descriptor.
    DataFile file(opened, path);
    if (::fstat(opened, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = NotAFile(path, info.st_mode);
        return {};
    }
    return file;
}

DataFile DataFile::OpenToRead(const std::string& path, std::string& error, Links links) {
    return Open(path, O_RDONLY, error, links);
}

DataFile DataFile::OpenToAppend(const std::string& path, std::string& error) {
    // Read too: an appender looks at the last byte first.
    return Open(path, O_RDWR | O_APPEND | O_CREAT, error, Links::Refuse);
}

DataFile DataFile::CreateNew(const std::string& path, std::string& error) {
    // unlink removes a link itself and leaves its target alone. The old file is gone from this
    // name from here on, even if the create below fails.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        error = Failure("cannot replace", path);
        return {};
    }
    // Exclusive: should anything take the name again before this open, it fails
    // instead of writing into what was put there.
    const int opened =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (opened < 0) {
        error = Failure("cannot create", path);
        return {};
    }
    return DataFile(opened, path);
}

bool DataFile::ReadAll(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& data,
                       std::string& error, Links links) {
    DataFile file = OpenToRead(path, error, links);
    if (!file.IsOpen())
        return false;
    uint64_t size = 0;
    if (file.Size(size) && size > maxBytes) {
        error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    // One byte past the cap, in case the file grew since.
    std::vector<uint8_t> bytes;
    // With a cap of 65536 up to 65537 bytes are read: getting all 65537 proves the file too large,
    // while exactly 65536 is accepted.
    if (!file.ReadUpTo(maxBytes + 1, bytes, error))
        return false;
    if (bytes.size() > maxBytes) {
        error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    data = std::move(bytes);
    return true;
}

bool DataFile::ReadAll(const std::string& path, std::size_t maxBytes, std::string& text,
                       std::string& error, Links links) {
    std::vector<uint8_t> bytes;
    if (!ReadAll(path, maxBytes, bytes, error, links))
        return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

// lstat makes a dangling link count as existing, so a later open can report it rather than have it
// pass for a missing file.
bool DataFile::Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool DataFile::IsLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Syncing a file does not cover its directory entry, so a file just created or renamed needs its
// folder synced too. An empty name means the current folder.
bool DataFile::SyncFolder(const std::string& folder) {
    const int dir =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    const bool synced = ::fsync(dir) == 0;
    ::close(dir);
    return synced;
}

bool DataFile::Size(uint64_t& size) const {
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0)
        return false;
    size = static_cast<uint64_t>(info.st_size);
    return true;
}

bool DataFile::ReadUpTo(std::size_t limit, std::vector<uint8_t>& data, std::string& error) {
    data.clear();
    uint64_t size = 0;
    // Grown as bytes come, so a file that lies about its size costs no more than it holds.
    std::size_t chunk = Size(size) && size < limit ? static_cast<std::size_t>(size) + 1 : 65536;
    // For a file of 100 bytes and a limit of 65537, the first read asks for 101 bytes and gets
    // 100. The second gets 0, which ends the loop. A file with more to give stops at `limit`, and
    // this is not an error.
    while (data.size() < limit) {
        const std::size_t at = data.size();
        data.resize(std::min(limit, at + std::max<std::size_t>(chunk, 1)));
        const ssize_t n = ::read(fd, data.data() + at, data.size() - at);
        if (n < 0 && errno == EINTR) {
            // The buffer was enlarged before the read, so it is cut back; otherwise the zero bytes
            // would count as data.
            data.resize(at);
            continue;
        }
        if (n < 0) {
            data.resize(at);
            error = Failure("cannot read", path);
            return false;
        }
        data.resize(at + static_cast<std::size_t>(n));
        if (n == 0)
            break;
        chunk = 65536;
    }
    return true;
}

// `written` is correct on failure too, so the caller knows how much of the data reached the file.
bool DataFile::WriteAll(const void* bytes, std::size_t size, std::size_t& written,
                        std::string& error) {
    written = 0;
    const auto* p = static_cast<const uint8_t*>(bytes);
    while (written < size) {
        const ssize_t n = ::write(fd, p + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied for the message to be
            // meaningful.
            if (n == 0)
                errno = ENOSPC;
            error = Failure("cannot write", path);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// A successful write may still sit in the system's cache; only after this call may the caller
// count on the data being stored.
bool DataFile::Sync(std::string& error) {
    if (::fsync(fd) != 0) {
        error = Failure("cannot sync", path);
        return false;
    }
    return true;
}

bool DataFile::Close(std::string& error) {
    const int closing = fd;
    // Cleared before the close, so neither the destructor nor a second Close touches the number
    // again, even when closing fails. Closing an object that holds nothing succeeds.
    fd = -1;
    if (closing >= 0 && ::close(closing) != 0) {
        error = Failure("cannot close", path);
        return false;
    }
    return true;
}

}  // namespace blendrix
