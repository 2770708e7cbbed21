/*
 * Finds a stable hexadecimal id for this installation, or makes one. Resolve tries the given
 * machine id files in order, then the id kept in the storage folder, and passes each text it could
 * read through Validate. If none fits, Generate supplies a random id, which is returned only after
 * it has been stored, so that the next run can find the same one.
 */
#include "platform/DeviceIdentifier.h"

#include <cctype>
#include <fstream>
#include <random>

#include "engine/Log.h"
#include "platform/SaveFileStorage.h"

namespace blendrix {

namespace {
// An id file holds one line; anything much longer is not one.
constexpr std::size_t MAX_ID_FILE_BYTES = 256;

// False when the file is not there; `text` holds at most MAX_ID_FILE_BYTES + 1 bytes.
bool ReadSmallFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // One byte more than the limit is asked for, so an overlong file shows as 257 bytes instead of
    // passing for a 256-byte one. gcount then cuts the buffer to what was really read.
    text.assign(MAX_ID_FILE_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}
}  // namespace

std::vector<std::string> DeviceIdentifier::MachineIdFiles() {
    return {"/etc/machine-id", "/var/lib/dbus/machine-id"};
}

std::string DeviceIdentifier::Validate(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    // Checked after trimming, so the 33 bytes that Resolve stores, 32 digits and a newline, come
    // back as a valid id.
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
        // Each draw gives up to eight digits, lowest four bits first, so four draws fill the id. A
        // value ending in 0x1F adds 'f', then '1'.
        uint32_t bits = rd();
        for (int i = 0; i < 8 && id.size() < ID_LENGTH; ++i, bits >>= 4)
            id += HEX[bits & 0xF];
    }
    return id;
}

std::string DeviceIdentifier::Resolve(const std::vector<std::string>& machineIdFiles,
                                      SaveFileStorage& storage) {
    for (const std::string& path : machineIdFiles) {
        std::string text;
        if (!ReadSmallFile(path, text))
            continue;
        if (std::string id = Validate(text); !id.empty())
            return id;
        engine::Log::Warning("The machine id in " + path + " is not usable; trying the next one");
    }

    const std::string path = storage.PersistentDataPath() + "/" + INSTALL_ID_FILE;
    if (storage.Exists(path)) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (storage.Read(path, MAX_ID_FILE_BYTES, bytes, error)) {
            if (std::string id = Validate(std::string(bytes.begin(), bytes.end())); !id.empty())
                return id;
            engine::Log::Warning("The install id in " + path + " is damaged; making a new one");
        } else {
            engine::Log::Warning("The install id cannot be read (" + error + "); making a new one");
        }
    }
    const std::string id = Generate();
    const std::string text = id + "\n";
    const std::string temp = path + ".tmp";
    std::string error;
    // Writing under a temporary name keeps a failed write away from the real file. Rename runs
    // only if Write succeeded, so error holds the reason of whichever step failed; Remove may
    // reuse it because the warning is already out.
    if (!storage.Write(temp, std::vector<uint8_t>(text.begin(), text.end()), error) ||
        !storage.Rename(temp, path, error)) {
        engine::Log::Warning("No install id can be kept (" + error +
                             "); save files are off for this session");
        storage.Remove(temp, error);
        return {};
    }
    return id;
}

}  // namespace blendrix
