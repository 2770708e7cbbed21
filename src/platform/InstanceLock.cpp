/*
 * Takes an exclusive flock on a file in the data folder and keeps the descriptor open as long as
 * the returned object lives, so the destructor's close is what gives the lock up. Acquire opens
 * the file, checks its type and then locks it; a step that fails returns null with `error` set.
 */
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace blendrix {

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& dataDir, bool& busy,
                                                    std::string& error) {
    busy = false;
    const std::string path = (std::filesystem::path(dataDir) / FILE_NAME).string();
    // Not followed through a link, and never blocking on a pipe put under the name.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "the lock file " + path + " is not a regular file";
        ::close(fd);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // LOCK_NB turns a lock held elsewhere into EWOULDBLOCK; another errno leaves `busy` false.
        // It is read here before close can overwrite it.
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
