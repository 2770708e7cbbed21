#pragma once

#include <optional>

#include "platform/DeviceIdentifier.h"
#include "platform/SaveFileStorage.h"

namespace blendrix {

// Save files in a folder on the local disk. Writes are synced before they return, and
// a rename is synced into the folder, so a crash leaves either the old or the new file.
class LocalSaveFileStorage final : public SaveFileStorage {
public:
    // `machine`: where the operating system keeps its machine id. A `readOnly` storage
    // reads the folder but changes nothing in it (another game may be using it).
    LocalSaveFileStorage(std::string folder, DeviceIdentifier::MachineSource machine,
                         bool readOnly = false);

    std::string PersistentDataPath() override { return folder; }
    std::string DeviceUniqueIdentifier() override;
    std::string FormerDeviceIdentifier() override;
    bool Exists(const std::string& path) override;
    bool Read(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& data,
              std::string& error) override;
    bool Write(const std::string& path, const std::vector<uint8_t>& data,
               std::string& error) override;
    bool Rename(const std::string& from, const std::string& to, std::string& error) override;
    bool Remove(const std::string& path, std::string& error) override;

private:
    const DeviceIdentifier::Keys& Keys();
    bool Refused(std::string& error) const;

    std::string folder;
    DeviceIdentifier::MachineSource machine;
    bool readOnly;
    std::optional<DeviceIdentifier::Keys> keys;  // resolved once a current key is known
};

}  // namespace blendrix
