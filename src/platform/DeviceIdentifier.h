#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace blendrix {

class SaveFileStorage;

// The identifier that scrambles the save files and names the player to analytics. It is
// derived from the operating system's machine id for this game alone, so the machine id
// itself never leaves the machine; where there is no machine id, it is a random id made
// once per install and kept in the data folder. Both have the machine-id form, 32
// hexadecimal digits.
class DeviceIdentifier {
public:
    static constexpr const char* INSTALL_ID_FILE = "device-id";
    static constexpr std::size_t ID_LENGTH = 32;
    // The game's own application id: the machine id hashed with it gives our id.
    static constexpr const char* APP_ID = "7fee02e29aef4b208a6fdcb9a2d90716";

    struct Keys {
        std::string current;  // what files are written with; empty: none can be kept
        // What earlier versions wrote with (the raw machine id), when it differs; only
        // ever used to read their files.
        std::string former;
    };
    // Where the machine id is found: the files earlier versions read, and the id this
    // game derives from it (empty when it cannot be derived).
    struct MachineSource {
        std::vector<std::string> files;
        std::function<std::string()> appSpecificId;
    };

    // systemd's file first, then the older D-Bus copy; libsystemd derives our id.
    static MachineSource System();
    // libsystemd's app-specific id of this machine for APP_ID; empty (with a warning)
    // when the machine has no usable id.
    static std::string MachineAppSpecificId();

    // The derived id when the machine has an id; else the install id in `storage`'s
    // folder, made and kept there when missing or damaged. An empty current key (with a
    // warning) when a new install id cannot be kept: a key that would not outlive the
    // session would leave files nobody can read.
    static Keys Resolve(const MachineSource& machine, SaveFileStorage& storage);

    // `text` without surrounding white space when it has the id form; else empty.
    static std::string Validate(std::string_view text);
    static std::string Generate();
};

}  // namespace blendrix
