#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace blendrix {

class SaveFileStorage;

// The identifier that scrambles the save files: the operating system's machine id, or
// where there is none a random id made once per install and kept in the data folder.
// Both have the machine-id form, 32 hexadecimal digits.
class DeviceIdentifier {
public:
    static constexpr const char* INSTALL_ID_FILE = "device-id";
    static constexpr std::size_t ID_LENGTH = 32;

    // systemd's file first, then the older D-Bus copy.
    static std::vector<std::string> MachineIdFiles();

    // The first valid id of `machineIdFiles`; else the install id in `storage`'s folder,
    // made and kept there when missing or damaged. Empty (with a warning) when a new
    // install id cannot be kept: a key that would not outlive the session would leave
    // files nobody can read.
    static std::string Resolve(const std::vector<std::string>& machineIdFiles,
                               SaveFileStorage& storage);

    // `text` without surrounding white space when it has the id form; else empty.
    static std::string Validate(std::string_view text);
    static std::string Generate();
};

}  // namespace blendrix
