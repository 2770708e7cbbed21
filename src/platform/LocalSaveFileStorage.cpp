/*
 * Carries the save-file operations out on the local disk, through DataFile and the POSIX calls,
 * and works out the device's keys when they are first asked for. Write, Rename and Remove pass
 * through Refused first, so a read-only storage fails them with an error text while Exists and
 * Read go on working.
 */
#include "platform/LocalSaveFileStorage.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/DataFile.h"

namespace blendrix {

LocalSaveFileStorage::LocalSaveFileStorage(std::string folder,
                                           DeviceIdentifier::MachineSource machine, bool readOnly)
    : folder(std::move(folder)), machine(std::move(machine)), readOnly(readOnly) {}

// An empty current key is not final: the next call resolves again. Resolve receives this storage
// while `keys` may still be unset, so asking it for an identifier from in there would recurse
// without end.
const DeviceIdentifier::Keys& LocalSaveFileStorage::Keys() {
    if (!keys || keys->current.empty())
        keys = DeviceIdentifier::Resolve(machine, *this);
    return *keys;
}

std::string LocalSaveFileStorage::DeviceUniqueIdentifier() {
    return Keys().current;
}

std::string LocalSaveFileStorage::FormerDeviceIdentifier() {
    return Keys().former;
}

bool LocalSaveFileStorage::Refused(std::string& error) const {
    if (!readOnly)
        return false;
    error = "the data folder " + folder + " is read-only in this session";
    return true;
}

bool LocalSaveFileStorage::Exists(const std::string& path) {
    return DataFile::Exists(path);
}

bool LocalSaveFileStorage::Read(const std::string& path, std::size_t maxBytes,
                                std::vector<uint8_t>& data, std::string& error) {
    return DataFile::ReadAll(path, maxBytes, data, error);
}

bool LocalSaveFileStorage::Write(const std::string& path, const std::vector<uint8_t>& data,
                                 std::string& error) {
    if (Refused(error))
        return false;
    DataFile file = DataFile::CreateNew(path, error);
    if (!file.IsOpen())
        return false;
    std::size_t written = 0;
    // Each step runs only if the one before succeeded, so true means written, synced and closed.
    return file.WriteAll(data.data(), data.size(), written, error) && file.Sync(error) &&
           file.Close(error);
}

bool LocalSaveFileStorage::Rename(const std::string& from, const std::string& to,
                                  std::string& error) {
    if (Refused(error))
        return false;
    // rename replaces an existing `to` in one step, but only within one file system.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = "cannot rename " + from + " to " + to + ": " + std::strerror(errno);
        return false;
    }
    // The new name lasts only once the folder itself is synced.
    DataFile::SyncFolder(std::filesystem::path(to).parent_path().string());
    return true;
}

bool LocalSaveFileStorage::Remove(const std::string& path, std::string& error) {
    if (Refused(error))
        return false;
    // A file that is already gone counts as deleted, so a removal can be repeated.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        error = "cannot delete " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace blendrix
