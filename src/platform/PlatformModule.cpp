/*
 * Opens a shared library that lies near the running binary and looks up its functions by name. The
 * first Entry call does the opening, later calls reuse the handle, and LastError returns the
 * latest failure's text. Nothing here closes the library, so the pointers handed out stay valid.
 */
#include "platform/PlatformModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/Log.h"

namespace blendrix {

namespace fs = std::filesystem;

namespace {
struct Opened {
    void* handle = nullptr;
    std::string error;
    std::mutex lock;  // the error text, read on worker threads too
};

Opened& State() {
    static Opened opened;
    return opened;
}

// Takes the first candidate that loads. Missing files are skipped silently; those that exist but
// fail to load add their reason to `tried`.
void Open(Opened& opened) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    std::string tried;
    for (const std::string& path : PlatformModule::Candidates(ec ? std::string() : exe.string())) {
        if (!fs::exists(path, ec))
            continue;
        // Its own symbols stay its own; what it needs of the game comes from the binary.
        opened.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (opened.handle != nullptr)
            return;
        // dlerror clears its message when read, so it is called once and the result kept.
        const char* why = dlerror();
        tried += (tried.empty() ? "" : "; ") + path + ": " + (why != nullptr ? why : "?");
    }
    opened.error = tried.empty() ? std::string(PlatformModule::FILE_NAME)
                                       .append(" not found beside ")
                                       .append(ec ? std::string("the binary") : exe.string())
                                 : tried;
    engine::Log::Error("cannot open the platform module: " + opened.error);
}
}  // namespace

// For "/opt/g/game" the first candidate lies in "/opt/g". An empty path gives none, and Open then
// reports the module as not found.
std::vector<std::string> PlatformModule::Candidates(const std::string& exePath) {
    if (exePath.empty())
        return {};
    const fs::path dir = fs::path(exePath).parent_path();
    return {(dir / FILE_NAME).string(),
            (dir / INSTALLED_RELATIVE / FILE_NAME).lexically_normal().string()};
}

void* PlatformModule::Entry(const char* name) {
    Opened& opened = State();
    static std::once_flag once;
    // A failed opening is not tried again: each later call returns null. The handle is written
    // only in here, so it can be read afterwards without the lock.
    std::call_once(once, [&] { Open(opened); });
    if (opened.handle == nullptr)
        return nullptr;
    void* entry = dlsym(opened.handle, name);
    if (entry == nullptr) {
        std::lock_guard<std::mutex> guard(opened.lock);
        opened.error = std::string("the platform module has no ") + name;
        engine::Log::Error(opened.error);
    }
    return entry;
}

std::string PlatformModule::LastError() {
    Opened& opened = State();
    std::lock_guard<std::mutex> guard(opened.lock);
    return opened.error;
}

}  // namespace blendrix
