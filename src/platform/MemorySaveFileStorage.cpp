/*
 * Mimics a disk folder with a map from path to bytes. Paths are compared as plain text, and the
 * contents are copied in and out, so later changes to a caller's buffer do not reach the stored
 * file.
 */
#include "platform/MemorySaveFileStorage.h"

namespace blendrix {

bool MemorySaveFileStorage::Read(const std::string& path, std::size_t maxBytes,
                                 std::vector<uint8_t>& data, std::string& error) {
    auto it = files.find(path);
    if (it == files.end()) {
        error = path + " does not exist";
        return false;
    }
    if (it->second.size() > maxBytes) {
        error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    data = it->second;
    return true;
}

bool MemorySaveFileStorage::Write(const std::string& path, const std::vector<uint8_t>& data,
                                  std::string& /*error*/) {
    files[path] = data;
    return true;
}

bool MemorySaveFileStorage::Rename(const std::string& from, const std::string& to,
                                   std::string& error) {
    auto it = files.find(from);
    if (it == files.end()) {
        error = from + " does not exist";
        return false;
    }
    // The bytes are taken out and the old entry erased before the target is set, so renaming a
    // file to its own name keeps it. An existing target is overwritten.
    std::vector<uint8_t> moved = std::move(it->second);
    files.erase(it);
    files[to] = std::move(moved);
    return true;
}

bool MemorySaveFileStorage::Remove(const std::string& path, std::string& /*error*/) {
    // Erasing an absent path does nothing, and that still counts as success.
    files.erase(path);
    return true;
}

}  // namespace blendrix
