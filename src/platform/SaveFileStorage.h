#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace blendrix {

// File access in the app's private data folder and the device's identifier: what the
// save files need from the platform. Paths are the folder (PersistentDataPath) + "/" +
// a file name. Every operation reports failure as false with `error` set; none throws.
class SaveFileStorage {
public:
    virtual ~SaveFileStorage() = default;

    // The data folder, without a trailing "/".
    virtual std::string PersistentDataPath() = 0;
    // A stable identifier of this device or install; empty when there is none.
    virtual std::string DeviceUniqueIdentifier() = 0;
    // The identifier earlier versions used, where it differs: only for reading their files.
    virtual std::string FormerDeviceIdentifier() { return {}; }

    // Whether anything has the name, a link included.
    virtual bool Exists(const std::string& path) = 0;
    // The whole regular file; a file larger than `maxBytes`, a link or a pipe is refused
    // unread.
    virtual bool Read(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& data,
                      std::string& error) = 0;
    // Writes a new file under the name (whatever had it before is replaced, a link never
    // written through) and returns only once its bytes are on the disk, so a later
    // Rename cannot expose a half-written file.
    virtual bool Write(const std::string& path, const std::vector<uint8_t>& data,
                       std::string& error) = 0;
    // Replaces `to` in one step where it exists.
    virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
    // Deleting a file that is not there is no error.
    virtual bool Remove(const std::string& path, std::string& error) = 0;
};

}  // namespace blendrix
