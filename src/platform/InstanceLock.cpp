/*
 * Opens or creates the lock file and takes an exclusive flock on it without waiting; the open
 * descriptor carries the lock, and the destructor's close gives it up.
 */
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace blendrix {

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& dataDir, bool& busy,
                                                    std::string& error) {
    busy = false;
    const std::string path = (std::filesystem::path(dataDir) / FILE_NAME).string();
    // Close-on-exec keeps a program started from the game from inheriting the descriptor and
    // holding the lock after the game ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        busy = errno == EWOULDBLOCK;
        error = busy ? "the game is already running on the data folder " + dataDir
                     : "cannot lock " + path + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() {
    ::close(fd);
}

}  // namespace blendrix
