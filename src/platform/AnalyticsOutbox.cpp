/*
 * Cuts whole lines from the head of the analytics files into batches, and removes them once a
 * batch has been accepted. Next picks the file, reads its head through ReadHead and records the
 * batch in a marker file; Taken later drops that many bytes from the same file and deletes the
 * marker. Until then, Next rebuilds the marked batch instead of starting another. A file is
 * recognised by device and inode rather than by name, because it can be renamed between the two
 * calls.
 */
#include "platform/AnalyticsOutbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <sstream>

#include "engine/Log.h"
#include "platform/FileAnalytics.h"

namespace blendrix {

namespace {

// A descriptor that closes with its scope.
class Fd {
public:
    explicit Fd(int fd) : fd(fd) {}
    ~Fd() {
        if (fd >= 0)
            close(fd);
    }
    // A copy would close the same descriptor a second time, by when the number may belong to
    // another file.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

// Only a regular file is read: a link or a pipe in the data folder is not followed.
int OpenRegular(const std::string& file, struct stat& info) {
    // O_NONBLOCK keeps the open from waiting for a writer if the name is a pipe. The type is then
    // checked on the descriptor itself, so the answer is about the file really opened.
    const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

// 32 digits of 4 bits each; ReadMarker rejects an id of any other length.
std::string NewBatchId() {
    std::random_device random;
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i)
        id += digits[random() % 16];
    return id;
}

// write may take only part of the data, so the loop goes on from where it stopped. A result of 0
// counts as failure, or the loop could spin for ever.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// `path` is declared first and so is initialised first; the other two are built from it because
// `p` has been moved from by then.
AnalyticsOutbox::AnalyticsOutbox(std::string p)
    : path(std::move(p)),
      olderPath(FileAnalytics::OlderFilePath(path)),
      markerPath(path + ".sending") {}

void AnalyticsOutbox::Warn(const std::string& message) {
    if (warned)
        return;
    warned = true;
    engine::Log::Warning("Analytics upload: " + message);
}

// Returns false only when the file cannot be opened; a file without a finished line gives true and
// an empty batch. `batch.bytes` moves on only at a newline, so an unfinished tail stays out. With
// "a\nbc" the batch holds "a" and 2 bytes; when `whole` is set, "bc" is added and the count
// becomes 4.
bool AnalyticsOutbox::ReadHead(const std::string& file, bool whole, uint64_t limit, Batch& batch) {
    struct stat info {};
    Fd fd(OpenRegular(file, info));
    if (fd.get() < 0)
        return false;
    batch.path = file;
    batch.device = static_cast<uint64_t>(info.st_dev);
    batch.inode = static_cast<uint64_t>(info.st_ino);
    std::string line;
    bool overlong = false;
    char buffer[16 * 1024];
    uint64_t offset = 0;
    for (;;) {
        const ssize_t n = read(fd.get(), buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i) {
            ++offset;
            if (buffer[i] != '\n') {
                // A line of exactly MAX_LINE_BYTES is kept. One byte more marks it overlong, and
                // the rest is dropped unread into memory, so `line` stays bounded.
                if (line.size() < MAX_LINE_BYTES)
                    line += buffer[i];
                else
                    overlong = true;
                continue;
            }
            if (overlong)
                ++batch.leftOut;
            else if (!line.empty())
                batch.lines.push_back(std::move(line));
            // Blank and overlong lines count here too, so Taken removes them. A batch can
            // therefore have no lines and still not be Empty().
            batch.bytes = offset;
            line.clear();
            overlong = false;
            // The line cap stops at once, but the byte cap below is tested only after a full
            // buffer, so a batch can run somewhat past MAX_BATCH_BYTES.
            if (offset >= limit || batch.lines.size() >= MAX_BATCH_LINES)
                return true;
        }
        // A batch is cut at a line's end; an overlong line is read to its end to skip it.
        if (batch.bytes >= MAX_BATCH_BYTES && !overlong)
            return true;
    }
    // The older file is complete: its last line goes even without a newline. In the current
    // file such a line is the start of the next append.
    if (whole && offset > batch.bytes && offset <= limit) {
        if (!overlong && !line.empty())
            batch.lines.push_back(std::move(line));
        else if (overlong)
            ++batch.leftOut;
        batch.bytes = offset;
    }
    return true;
}

bool AnalyticsOutbox::ReadMarker(Batch& batch) const {
    struct stat info {};
    Fd fd(OpenRegular(markerPath, info));
    if (fd.get() < 0 || info.st_size > 4096)
        return false;
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    if (read(fd.get(), text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return false;
    // "<id> <device> <inode> <bytes>"
    std::istringstream in(text);
    std::string id;
    uint64_t device = 0, inode = 0, bytes = 0;
    if (!(in >> id >> device >> inode >> bytes) || id.size() != 32)
        return false;
    batch.id = id;
    batch.device = device;
    batch.inode = inode;
    batch.bytes = bytes;
    return true;
}

// The marker is written aside, synced and then renamed, so a reader finds a complete one or none.
// A failure is not reported: the batch still goes out, but a later Next cannot repeat it under the
// same id.
void AnalyticsOutbox::WriteMarker(const Batch& batch) const {
    const std::string text = batch.id + " " + std::to_string(batch.device) + " " +
                             std::to_string(batch.inode) + " " + std::to_string(batch.bytes) + "\n";
    const std::string tmp = markerPath + ".tmp";
    unlink(tmp.c_str());
    Fd fd(open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0 || !WriteAll(fd.get(), text.data(), text.size()) || fsync(fd.get()) != 0 ||
        rename(tmp.c_str(), markerPath.c_str()) != 0)
        unlink(tmp.c_str());
}

AnalyticsOutbox::Batch AnalyticsOutbox::Next() {
    struct stat info {};
    const bool olderFirst =
        lstat(olderPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    // An empty older file does not count, otherwise it would hide the lines of the current one.
    const std::string& head = olderFirst ? olderPath : path;
    Batch batch;
    Batch marked;
    // The batch last sent, again: the same id over the same lines, while its file stands.
    if (ReadMarker(marked) && lstat(head.c_str(), &info) == 0 &&
        static_cast<uint64_t>(info.st_dev) == marked.device &&
        static_cast<uint64_t>(info.st_ino) == marked.inode &&
        static_cast<uint64_t>(info.st_size) >= marked.bytes && marked.bytes > 0) {
        // `whole` is true here whichever file it is, since the marked batch may end in the older
        // file's unterminated last line. The limit still holds: if the file has grown beyond that
        // line, the byte counts differ and a new batch is cut.
        if (ReadHead(head, true, marked.bytes, batch) && batch.bytes == marked.bytes &&
            batch.inode == marked.inode) {
            batch.id = marked.id;
            return batch;
        }
        // ReadHead may have filled in lines before the comparison failed, and they must not leak
        // into the new batch.
        batch = {};
    }
    // Removed before a new batch is cut, so a stale id cannot survive if writing the new marker
    // fails.
    unlink(markerPath.c_str());
    if (!ReadHead(head, olderFirst, UINT64_MAX, batch)) {
        // A file that does not exist yet is normal and stays silent.
        if (lstat(head.c_str(), &info) == 0)
            Warn(head + " is not a regular file; it is not uploaded");
        return {};
    }
    if (batch.Empty())
        return {};
    batch.id = NewBatchId();
    WriteMarker(batch);
    return batch;
}

void AnalyticsOutbox::Taken(const Batch& batch) {
    // The file may have moved since (the current one became the older): find it by its inode.
    std::string file;
    struct stat info {};
    const std::string* candidates[] = {&batch.path, &path, &olderPath};
    for (const std::string* candidate : candidates) {
        // On a match `info` describes the chosen file, and its size is used below.
        if (lstat(candidate->c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<uint64_t>(info.st_dev) == batch.device &&
            static_cast<uint64_t>(info.st_ino) == batch.inode) {
            file = *candidate;
            break;
        }
    }
    if (!file.empty()) {
        // Only the older file is deleted when fully sent; the current one is replaced by an empty
        // file instead. If 300 of 1000 bytes were sent, the last 700 are copied. The replacement
        // has a new inode, so a descriptor opened earlier for appending would still write to the
        // old file.
        if (file == olderPath && static_cast<uint64_t>(info.st_size) <= batch.bytes) {
            unlink(file.c_str());
        } else {
            // The rest of the file under a new name, then in its place: a crash leaves either
            // the old file or the new one, never half of one.
            Fd source(OpenRegular(file, info));
            const std::string tmp = file + ".tmp";
            unlink(tmp.c_str());
            Fd target(
                open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
            bool ok = source.get() >= 0 && target.get() >= 0 &&
                      lseek(source.get(), static_cast<off_t>(batch.bytes), SEEK_SET) >= 0;
            char buffer[16 * 1024];
            while (ok) {
                const ssize_t n = read(source.get(), buffer, sizeof buffer);
                if (n < 0)
                    ok = false;
                if (n <= 0)
                    break;
                ok = WriteAll(target.get(), buffer, static_cast<std::size_t>(n));
            }
            ok = ok && fsync(target.get()) == 0 && rename(tmp.c_str(), file.c_str()) == 0;
            if (!ok) {
                unlink(tmp.c_str());
                Warn("cannot take sent lines out of " + file + "; they may be sent again");
            }
        }
    }
    // Done last: after a crash before the file is changed, the marker still matches and the same
    // batch is repeated under its id.
    unlink(markerPath.c_str());
}

}  // namespace blendrix
