#pragma once

#include <map>

#include "platform/SaveFileStorage.h"

namespace blendrix {

// Save files kept in memory only: the storage of tests and of runs without a data
// folder, and the fallback when the data folder cannot be used.
class MemorySaveFileStorage : public SaveFileStorage {
public:
    // `deviceId` may be empty, to play a device without an identifier; `formerId` plays
    // the key an earlier version wrote with.
    explicit MemorySaveFileStorage(std::string deviceId, std::string formerId = {})
        : deviceId(std::move(deviceId)), formerId(std::move(formerId)) {}

    std::string PersistentDataPath() override { return "memory"; }
    std::string DeviceUniqueIdentifier() override { return deviceId; }
    std::string FormerDeviceIdentifier() override { return formerId; }
    bool Exists(const std::string& path) override { return files.count(path) > 0; }
    bool Read(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& data,
              std::string& error) override;
    bool Write(const std::string& path, const std::vector<uint8_t>& data,
               std::string& error) override;
    bool Rename(const std::string& from, const std::string& to, std::string& error) override;
    bool Remove(const std::string& path, std::string& error) override;

    // Every file by path, for tests.
    std::map<std::string, std::vector<uint8_t>> files;

private:
    std::string deviceId;
    std::string formerId;
};

}  // namespace blendrix
