/*
 * Does the file work for saves through POSIX calls, returning false with a readable reason when a
 * step fails. Read hands over a whole file or nothing, and Write returns true only after the data
 * is synced and the file closed. Write empties its target first, so replacing a save without
 * risking the old one takes a Write to another name and then a Rename over it.
 */
#include "platform/LocalSaveFileStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/DeviceIdentifier.h"

namespace blendrix {

namespace {
// Reads errno, so it must be called straight after the call that failed, before another one can
// change it.
std::string Failure(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Closes on every way out.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};
}  // namespace

LocalSaveFileStorage::LocalSaveFileStorage(std::string folder,
                                           std::vector<std::string> machineIdFiles)
    : folder(std::move(folder)), machineIdFiles(std::move(machineIdFiles)) {}

std::string LocalSaveFileStorage::DeviceUniqueIdentifier() {
    return DeviceIdentifier::Resolve(machineIdFiles, *this);
}

bool LocalSaveFileStorage::Exists(const std::string& path) {
    // With an error code exists returns false on failure, where the plain form would throw.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool LocalSaveFileStorage::Read(const std::string& path, std::size_t maxBytes,
                                std::vector<uint8_t>& data, std::string& error) {
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        error = Failure("cannot open", path);
        return false;
    }
    struct stat info {};
    // Opening a folder for reading succeeds, so the type has to be checked as well.
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + " is not a readable file";
        return false;
    }
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    // Read one byte past the cap, in case the file grew since fstat.
    std::vector<uint8_t> bytes(maxBytes + 1);
    std::size_t got = 0;
    // A read may return fewer bytes than asked for, so it repeats until the end of the file or a
    // full buffer. An interrupted call is simply tried again.
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = Failure("cannot read", path);
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // With a cap of 10 the buffer holds 11 bytes, so `got` reaches 11 only if the file is too
    // large.
    if (got > maxBytes) {
        error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    bytes.resize(got);
    // `data` is touched only here, so a failed read leaves the caller's bytes as they were.
    data = std::move(bytes);
    return true;
}

bool LocalSaveFileStorage::Write(const std::string& path, const std::vector<uint8_t>& data,
                                 std::string& error) {
    Fd file{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (file.fd < 0) {
        error = Failure("cannot create", path);
        return false;
    }
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(file.fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure too, otherwise the loop could spin without progress. `data`
        // that is empty skips the loop and leaves an empty file.
        if (n <= 0) {
            error = Failure("cannot write", path);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(file.fd) != 0) {
        error = Failure("cannot sync", path);
        return false;
    }
    // Taken out of `file` first, so its destructor does not close the number again; another thread
    // may have been given it by then. The close is done by hand because it can still report a
    // write error.
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) {
        error = Failure("cannot close", path);
        return false;
    }
    return true;
}

bool LocalSaveFileStorage::Rename(const std::string& from, const std::string& to,
                                  std::string& error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = Failure("cannot rename " + from + " to", to);
        return false;
    }
    // The new name lasts only once the folder itself is synced.
    const std::string dir = std::filesystem::path(to).parent_path().string();
    // A bare name such as "save.dat" has an empty parent, which means the current folder.
    Fd folderFd{::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folderFd.fd >= 0)
        ::fsync(folderFd.fd);
    return true;
}

bool LocalSaveFileStorage::Remove(const std::string& path, std::string& error) {
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        error = Failure("cannot delete", path);
        return false;
    }
    return true;
}

}  // namespace blendrix
