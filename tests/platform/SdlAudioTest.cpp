/*
 * Plays a generated tone through SdlAudio and checks loading, volume, stopping and pausing by
 * asking SDL_mixer for the state of its channels. The fixture writes the sound file and remembers
 * SDL_AUDIODRIVER. Each test sets that variable before it builds an SdlAudio, since SDL picks the
 * driver when audio starts; the dummy driver needs no sound hardware.
 */
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/SdlAudio.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One second of a quiet 440 Hz tone, 16-bit mono PCM.
void WriteWav(const fs::path& path) {
    constexpr uint32_t rate = 22050;
    constexpr uint32_t samples = rate;
    std::ofstream out(path, std::ios::binary);
    // WAV numbers are little-endian and these helpers write the machine's own byte order, so they
    // need a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus 44100 of
    // samples make 44136.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format block: 16 bytes long, PCM, one channel, 22050 samples and 44100 bytes a second, 2
    // bytes a sample, 16 bits.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // 0.1254 is 2π × 440 / 22050, the phase step of one sample. The value goes through int16_t
    // because converting a negative double straight to an unsigned type is undefined.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(2000 * std::sin(i * 0.1254))));
}

class SdlAudioTest : public EngineFixture {
protected:
    SdlAudioTest()
        : dir(fs::temp_directory_path() / ("blendrix_audio_" + std::to_string(getpid()))) {
        fs::create_directories(dir / "sounds");
        WriteWav(dir / "sounds" / "pop.wav");
        const char* previous = std::getenv("SDL_AUDIODRIVER");
        savedDriver = previous ? previous : "";
        hadDriver = previous != nullptr;
    }
    ~SdlAudioTest() override {
        fs::remove_all(dir);
        if (hadDriver)
            setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    int Logged(const std::string& needle) const {
        int n = 0;
        for (const auto& line : logged)
            n += line.find(needle) != std::string::npos;
        return n;
    }

    fs::path dir;
    std::string savedDriver;
    // Tells an unset variable from one set to empty text, as savedDriver is empty in both cases.
    bool hadDriver = false;
};

TEST_F(SdlAudioTest, LoadsTheFolderAndPlaysClipsAtTheirVolume) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    ASSERT_TRUE(audio.Available());
    std::ofstream(dir / "sounds" / "notes.txt") << "not a sound";
    std::ofstream(dir / "sounds" / "broken.wav") << "RIFF junk";

    const std::vector<AudioClip> clips = audio.LoadFolder((dir / "sounds").string());
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].name, "pop");
    EXPECT_NEAR(clips[0].length, 1.0f, 0.01f);
    // Counted before the second load, which meets broken.wav again.
    EXPECT_EQ(Logged("broken.wav"), 1);
    EXPECT_EQ(audio.LoadFolder((dir / "sounds").string())[0].handle, clips[0].handle)
        << "a second load reuses the decoded clip";

    const int voice = audio.Play(clips[0], 0.5f);
    EXPECT_NE(voice, 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
    // A volume of -1 only asks. Voices are not channel numbers: Play keeps 0 for failure, while
    // the first channel is 0.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(audio.Play(AudioClip{"ghost", 1, 99}, 1), 0) << "a clip it never loaded";
    const int loud = audio.Play(clips[0], 3);  // loud as it gets, no louder
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME);

    audio.Stop(voice);
    EXPECT_EQ(Mix_Playing(0), 0);
    audio.Stop(voice);  // a voice that has ended is nothing to stop
    EXPECT_EQ(Mix_Playing(1), 1);
    audio.StopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Resuming a stopped voice must not start it again.
    audio.Resume(loud);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, TheGlobalPauseHoldsEveryVoiceAndKeepsOwnPauses) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    ASSERT_TRUE(audio.Available());
    const AudioClip clip = audio.LoadFolder((dir / "sounds").string()).at(0);
    const int held = audio.Play(clip, 1);
    const int running = audio.Play(clip, 1);
    audio.Pause(held);

    audio.SetGlobalPause(true);
    EXPECT_TRUE(audio.GlobalPaused());
    const int late = audio.Play(clip, 1);
    EXPECT_EQ(Mix_Paused(-1), 3) << "a sound started during an ad waits for its end";
    audio.Resume(held);  // its own pause lifts, the global one still holds it
    EXPECT_EQ(Mix_Paused(-1), 3);
    // Pausing during the global pause is remembered: of the three voices, only this one stays
    // paused afterwards.
    audio.Pause(held);

    audio.SetGlobalPause(false);
    EXPECT_EQ(Mix_Paused(-1), 1) << "what was paused on its own stays paused";
    EXPECT_NE(running, late);
    audio.StopAll();
}

TEST_F(SdlAudioTest, NoAudioDeviceIsSilence) {
    // No driver has this name, so audio cannot start, and the calls below must do nothing and log
    // a single line between them.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    EXPECT_FALSE(audio.Available());
    EXPECT_TRUE(audio.LoadFolder((dir / "sounds").string()).empty());
    EXPECT_EQ(audio.Play(AudioClip{"pop", 1, 0}, 1), 0);
    audio.SetGlobalPause(true);
    audio.StopAll();
    EXPECT_EQ(Logged("sound is off"), 1);
}

}  // namespace
