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

    virtual bool Exists(const std::string& path) = 0;
    // The whole file; a file larger than `maxBytes` is refused unread.
    virtual bool Read(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& data,
                      std::string& error) = 0;
    // Creates or replaces the file and returns only once its bytes are on the disk, so
    // a later Rename cannot expose a half-written file.
    virtual bool Write(const std::string& path, const std::vector<uint8_t>& data,
                       std::string& error) = 0;
    // Replaces `to` in one step where it exists.
    virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
    // Deleting a file that is not there is no error.
    virtual bool Remove(const std::string& path, std::string& error) = 0;
};

}  // namespace blendrix
