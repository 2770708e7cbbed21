// The reminder schedule kept in the data folder, taken up by the scheduler driver.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "platform/FileNotificationScheduler.h"

using blendrix::FileNotificationScheduler;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = (std::filesystem::temp_directory_path() /
                                    ("blendrix-fuzz-noti-" + std::to_string(getpid())))
                                       .string();
    std::filesystem::create_directories(dir);
    const std::string file = FileNotificationScheduler::FilePath(dir);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::Log::SetEnabled(false);
    FileNotificationScheduler scheduler(dir, [] { return int64_t(1700000000); });
    // Whatever was read, what the game then plans is what the file holds afterwards.
    scheduler.Schedule({"Blendrix", "fuzz", 3, "bell", {0, 0.6f, 1, 1}});
    FileNotificationScheduler::Contents back;
    std::string error;
    if (FileNotificationScheduler::Read(file, back, error) !=
            FileNotificationScheduler::ReadResult::Read ||
        !(back == scheduler.Current()))
        __builtin_trap();
    return 0;
}
