#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace blendrix {

// One open file of the data folder. Anyone may have put a link, a named pipe, a folder or
// a huge file under one of our names, so every way in refuses what is not a regular file
// without blocking on it, and refuses a link unless told to follow it (a skin shipped as
// a link). Errors come back as text naming the path; nothing throws.
class DataFile {
public:
    enum class Links { Refuse, Follow };

    DataFile() = default;
    DataFile(DataFile&& other) noexcept;
    DataFile& operator=(DataFile&& other) noexcept;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    ~DataFile();

    // An existing regular file, for reading.
    static DataFile OpenToRead(const std::string& path, std::string& error,
                               Links links = Links::Refuse);
    // A regular file for appending, created when missing.
    static DataFile OpenToAppend(const std::string& path, std::string& error);
    // A fresh empty file under `path`. Whatever had the name before (a stray file of an
    // earlier crash, a planted link) is unlinked, never written through.
    static DataFile CreateNew(const std::string& path, std::string& error);

    // The whole file when it is at most `maxBytes` long; a longer one is refused unread.
    static bool ReadAll(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& data,
                        std::string& error, Links links = Links::Refuse);
    static bool ReadAll(const std::string& path, std::size_t maxBytes, std::string& text,
                        std::string& error, Links links = Links::Refuse);
    // Whether the name exists at all, a dangling link included.
    static bool Exists(const std::string& path);
    static bool IsLink(const std::string& path);
    // Makes the folder's entries (a rename, a new file) last past a power cut.
    static bool SyncFolder(const std::string& folder);

    bool IsOpen() const { return fd >= 0; }
    int Descriptor() const { return fd; }
    // The size now; false when it cannot be told.
    bool Size(uint64_t& size) const;
    // Up to `limit` bytes from where the file stands.
    bool ReadUpTo(std::size_t limit, std::vector<uint8_t>& data, std::string& error);
    // Every byte or false; `written` tells how many landed before a failure.
    bool WriteAll(const void* data, std::size_t size, std::size_t& written, std::string& error);
    bool Sync(std::string& error);
    // Closes now, reporting what close says (a delayed write error, on some file systems).
    bool Close(std::string& error);

private:
    DataFile(int fd, std::string path) : fd(fd), path(std::move(path)) {}
    static DataFile Open(const std::string& path, int flags, std::string& error, Links links);

    int fd = -1;
    std::string path;
};

}  // namespace blendrix
