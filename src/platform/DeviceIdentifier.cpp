/*
 * Settles which ids the save files are keyed with. Resolve takes the raw machine id from the first
 * usable file as the former key, then asks the source for an id derived from it as the current
 * one. When either step gives nothing, InstallId reads or makes a random id in the data folder.
 * Ids read from files or derived by the source pass through Validate, and an empty string stands
 * for "no id" throughout.
 */
#include "platform/DeviceIdentifier.h"

#ifndef __EMSCRIPTEN__
#include <systemd/sd-id128.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>

#include "engine/Log.h"
#include "platform/DataFile.h"
#include "platform/SaveFileStorage.h"

namespace blendrix {

namespace {
// An id file holds one line; anything much longer is not one.
constexpr std::size_t MAX_ID_FILE_BYTES = 256;

// The first usable id of `files`; empty when none has one.
std::string FirstMachineId(const std::vector<std::string>& files) {
    for (const std::string& path : files) {
        // A file that is not there is skipped silently; only one that exists but cannot be read or
        // used is worth a warning.
        if (!DataFile::Exists(path))
            continue;
        std::string text, error;
        // The system's own files may well be links (to /run, to the D-Bus copy).
        if (!DataFile::ReadAll(path, MAX_ID_FILE_BYTES, text, error, DataFile::Links::Follow)) {
            engine::Log::Warning("The machine id cannot be read (" + error +
                                 "); trying the next one");
            continue;
        }
        if (std::string id = DeviceIdentifier::Validate(text); !id.empty())
            return id;
        engine::Log::Warning("The machine id in " + path + " is not usable; trying the next one");
    }
    return {};
}

// The id kept in the data folder, made when missing or damaged; empty when none can be kept.
std::string InstallId(SaveFileStorage& storage) {
    const std::string path = storage.PersistentDataPath() + "/" + DeviceIdentifier::INSTALL_ID_FILE;
    if (storage.Exists(path)) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (storage.Read(path, MAX_ID_FILE_BYTES, bytes, error)) {
            const std::string id =
                DeviceIdentifier::Validate(std::string(bytes.begin(), bytes.end()));
            if (!id.empty())
                return id;
            engine::Log::Warning("The install id in " + path + " is damaged; making a new one");
        } else {
            engine::Log::Warning("The install id cannot be read (" + error + "); making a new one");
        }
    }
    const std::string id = DeviceIdentifier::Generate();
    const std::string text = id + "\n";
    const std::string temp = path + ".tmp";
    std::string error;
    // The new id goes under the temporary name first and is renamed only after a successful write,
    // so a failed write leaves the old file in place.
    if (!storage.Write(temp, std::vector<uint8_t>(text.begin(), text.end()), error) ||
        !storage.Rename(temp, path, error)) {
        engine::Log::Warning("No install id can be kept (" + error +
                             "); save files are off for this session");
        // Must follow the warning, because Remove is handed the same error string and may
        // overwrite the reason.
        storage.Remove(temp, error);
        return {};
    }
    return id;
}
}  // namespace

DeviceIdentifier::MachineSource DeviceIdentifier::System() {
    return {{"/etc/machine-id", "/var/lib/dbus/machine-id"}, &MachineAppSpecificId};
}

std::string DeviceIdentifier::MachineAppSpecificId() {
#ifdef __EMSCRIPTEN__
    return {};  // no machine behind a browser: the install's random id is used
#else
    sd_id128_t app{};
    sd_id128_t id{};
    int rc = sd_id128_from_string(APP_ID, &app);
    // Both calls return a negative errno on failure, hence strerror(-rc) below; the second runs
    // only when APP_ID parsed.
    if (rc >= 0)
        rc = sd_id128_get_machine_app_specific(app, &id);
    if (rc < 0) {
        engine::Log::Warning(std::string("No id can be derived from the machine id: ") +
                             std::strerror(-rc));
        return {};
    }
    // Room for 32 digits and the ending zero; the return copies the text into a string before this
    // buffer goes away.
    char text[SD_ID128_STRING_MAX];
    return sd_id128_to_string(id, text);
#endif
}

std::string DeviceIdentifier::Validate(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    // Counted after trimming: 32 digits and a newline pass, while the 36-character form with
    // dashes does not.
    if (text.size() != ID_LENGTH)
        return {};
    for (char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0)
            return {};
    }
    return std::string(text);
}

std::string DeviceIdentifier::Generate() {
    static constexpr char HEX[] = "0123456789abcdef";
    std::random_device rd;
    std::string id;
    while (id.size() < ID_LENGTH) {
        // Each draw gives eight digits, lowest four bits first, so four draws fill the 32.
        uint32_t bits = rd();
        for (int i = 0; i < 8 && id.size() < ID_LENGTH; ++i, bits >>= 4)
            id += HEX[bits & 0xF];
    }
    return id;
}

DeviceIdentifier::Keys DeviceIdentifier::Resolve(const MachineSource& machine,
                                                 SaveFileStorage& storage) {
    Keys keys;
    keys.former = FirstMachineId(machine.files);
    // The source is asked only when a raw id was found, and an unset function is skipped, as
    // calling it would throw.
    if (!keys.former.empty() && machine.appSpecificId)
        keys.current = Validate(machine.appSpecificId());
    if (keys.current.empty()) {
        if (!keys.former.empty())
            engine::Log::Warning(
                "The machine id gives no id of the game's own; using the install id");
        keys.current = InstallId(storage);
    }
    // Equal keys would only mean trying the same one twice. With an install id as current, the raw
    // machine id stays as former, so older files can still be read.
    if (keys.former == keys.current)
        keys.former.clear();
    return keys;
}

}  // namespace blendrix
