#pragma once

#include <vector>

#include "platform/SaveFileStorage.h"

namespace blendrix {

// Save files in a folder on the local disk. Writes are synced before they return, and
// a rename is synced into the folder, so a crash leaves either the old or the new file.
class LocalSaveFileStorage final : public SaveFileStorage {
public:
    // `machineIdFiles`: where the operating system keeps its machine id.
    LocalSaveFileStorage(std::string folder, std::vector<std::string> machineIdFiles);

    std::string PersistentDataPath() override { return folder; }
    std::string DeviceUniqueIdentifier() override;
    bool Exists(const std::string& path) override;
    bool Read(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& data,
              std::string& error) override;
    bool Write(const std::string& path, const std::vector<uint8_t>& data,
               std::string& error) override;
    bool Rename(const std::string& from, const std::string& to, std::string& error) override;
    bool Remove(const std::string& path, std::string& error) override;

private:
    std::string folder;
    std::vector<std::string> machineIdFiles;
};

}  // namespace blendrix
