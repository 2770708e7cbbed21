#pragma once

#include <memory>
#include <string>

namespace blendrix {

// One game process per data folder: two would write the same preferences and each
// would undo the other's progress. The lock is an advisory lock on a file in the
// folder, so it goes with the process however that ends.
class InstanceLock {
public:
    static constexpr const char* FILE_NAME = "blendrix.lock";

    // Null with `error` set when another process holds the folder (`busy` true) or the
    // lock file cannot be made or is not a file (`busy` false): the game then cannot know
    // whether another one runs, and goes on without changing the folder.
    static std::unique_ptr<InstanceLock> Acquire(const std::string& dataDir, bool& busy,
                                                 std::string& error);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int fd) : fd(fd) {}
    int fd;
};

}  // namespace blendrix
