/*
 * Checks the sound effects from both ends: how AudioSystem creates, ages, pauses and drops them,
 * and whether the sound assets themselves are fit to play. Effects are scene objects under one
 * "sfx" parent, and a recording backend keeps their voices, so tests compare the list of live
 * objects with what would be heard. A voice appears or ends when a frame runs, which is why many
 * checks follow Frames(1). The asset test needs no engine and reads the WAV data directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/AudioBackend.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/WavInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/SoundName.h"
#include "platform/Haptics.h"
#include "platform/MemoryPreferenceStore.h"
#include "services/AudioSystem.h"
#include "services/ButtonTapSound.h"
#include "services/sfxCtrl.h"
#include "support/EngineFixture.h"

using namespace blendrix;

namespace {

class AudioSystemTest : public EngineFixture {
protected:
    // The store is put in place before Init, so the audio system starts with this test's settings.
    AudioSystemTest() {
        GameData::UseStore(&store);
        AudioSystem::Init();
    }
    engine::RecordingAudio& audio() { return static_cast<engine::RecordingAudio&>(eng->audio()); }
    // Gives the system's own list, in the order the effects were started, so live()[0] is the
    // oldest one still alive.
    std::vector<engine::GameObject*>& live() { return AudioSystem::instance().sfxs; }
    float Length(const std::string& name) {
        return AudioSystem::instance().allMusic.at(name).length;
    }
    // Counts the logged lines that contain the text, so a test can also notice a message that was
    // repeated.
    int Warned(const std::string& needle) const {
        return static_cast<int>(std::count_if(logged.begin(), logged.end(), [&](const auto& l) {
            return l.find(needle) != std::string::npos;
        }));
    }

    MemoryPreferenceStore store;
};

TEST_F(AudioSystemTest, EachEffectIsOneObjectThatGoesAfterTwiceItsLengthOfGameTime) {
    ASSERT_NE(AudioSystem::instance().sfxGo, nullptr);
    EXPECT_EQ(AudioSystem::instance().sfxGo->name, "sfx");

    AudioSystem::playEffect(SoundName::DIAMOND_2);
    AudioSystem::playEffect(SoundName::WARNING_2, 0.8f);
    ASSERT_EQ(live().size(), 2u);
    EXPECT_EQ(live()[0]->transform().parent(), &AudioSystem::instance().sfxGo->transform());
    Frames(1);
    ASSERT_EQ(audio().voices.size(), 2u);
    // Voices are indexed from 0 here, whereas Audible counts from 1: voices[1] is the warning, and
    // Audible(1) asks about the diamond sound started first.
    EXPECT_EQ(audio().voices[1].clip, SoundName::WARNING_2);
    EXPECT_FLOAT_EQ(audio().voices[1].volume, 0.8f);
    auto* ctrl = live()[0]->GetComponent<sfxCtrl>();
    EXPECT_FLOAT_EQ(ctrl->totalTime, 2 * Length(SoundName::DIAMOND_2));

    // A frozen board keeps the effect alive (its sound plays through regardless).
    eng->time.timeScale = 0;
    // Three seconds pass without game time, so neither effect gets any older although its sound
    // carries on.
    Seconds(3);
    EXPECT_EQ(live().size(), 2u);
    EXPECT_TRUE(audio().Audible(1));

    eng->time.timeScale = 1;
    // The extra 0.05 s carries the age past the limit, since frames advance time in steps and need
    // not land on it exactly.
    Seconds(2 * Length(SoundName::DIAMOND_2) + 0.05);
    ASSERT_EQ(live().size(), 1u) << "Diamond2 is the shorter of the two";
    EXPECT_EQ(live()[0]->name, "sfx warning2");
    // The object is already gone, but its voice is released only when the next frame runs.
    Frames(1);
    EXPECT_FALSE(audio().Audible(1)) << "its voice ends with its object";
    Seconds(2 * Length(SoundName::WARNING_2));
    EXPECT_TRUE(live().empty());
    EXPECT_EQ(AudioSystem::instance().sfxGo->transform().children().size(), 0u);
}

TEST_F(AudioSystemTest, MuteCreatesNothingButLetsPlayingEffectsFinish) {
    AudioSystem::playEffect(SoundName::HAMMER);
    Frames(1);
    GameData::SetIsMute(true);
    // Counted after the hammer has started, so any object added by a muted call would show as a
    // difference.
    const size_t objects = scene().ObjectCount();
    for (const char* name : {"Shoot", "Spanner"})
        AudioSystem::playEffect(name);
    AudioSystem::PlayOneShotEffect(SoundName::SHOOT);
    AudioSystem::PauseSound();  // does nothing while muted
    Frames(1);
    EXPECT_EQ(scene().ObjectCount(), objects);
    EXPECT_EQ(live().size(), 1u);
    EXPECT_EQ(audio().played, std::vector<std::string>{SoundName::HAMMER});
    EXPECT_TRUE(audio().Audible(1)) << "muting does not cut the hammer already playing";
    // The hammer's own flag shows that the muted PauseSound left it alone, which the voice check
    // by itself would not tell.
    EXPECT_FALSE(live()[0]->GetComponent<sfxCtrl>()->isPause);
}

TEST_F(AudioSystemTest, AnUnknownNameIsLoggedAndPlaysNothing) {
    AudioSystem::playEffect("Trumpet");
    // The quotes are part of the search text, so the message has to name the missing effect in
    // quotes, and exactly once.
    EXPECT_EQ(Warned("\"Trumpet\""), 1);
    Frames(1);
    EXPECT_TRUE(live().empty());
    EXPECT_TRUE(audio().voices.empty());
    Frames(1);
    EXPECT_EQ(AudioSystem::instance().sfxGo->transform().children().size(), 0u);
}

TEST_F(AudioSystemTest, PauseSoundStopsTheAgeAndTheGlobalPauseIsSeparateFromIt) {
    AudioSystem::playEffect(SoundName::SCORE);
    Frames(1);
    AudioSystem::PauseSound();
    // Three lengths is well past the limit of two, so an effect that still aged while paused would
    // have been removed by now.
    Seconds(3 * Length(SoundName::SCORE));
    ASSERT_EQ(live().size(), 1u) << "a paused effect does not age";
    EXPECT_FALSE(audio().Audible(1));
    AudioSystem::ResumeSound();
    EXPECT_TRUE(audio().Audible(1));

    // The ad holds every sound, including one asked for while it shows.
    engine::AudioListener::SetPause(true);
    EXPECT_TRUE(engine::AudioListener::IsPaused());
    // Started during the global pause, this effect still gets its voice, the second one. It is
    // silent until the pause ends and is not lost.
    AudioSystem::playEffect(SoundName::SELECT);
    Frames(1);
    EXPECT_FALSE(audio().Audible(1));
    EXPECT_FALSE(audio().Audible(2));
    // The global pause must not be carried out by muting, or the player's own setting would change
    // with each ad.
    EXPECT_FALSE(GameData::GetIsMute());
    engine::AudioListener::SetPause(false);
    EXPECT_TRUE(audio().Audible(1));
    EXPECT_TRUE(audio().Audible(2));
}

TEST_F(AudioSystemTest, TheSfxParentGoesWithItsSceneAndComesBackInTheNext) {
    AudioSystem::playEffect(SoundName::PUT);
    eng->SetScene(std::make_unique<engine::Scene>("Next"));
    // The parent belonged to the replaced scene, so the system must forget it. A kept pointer
    // would refer to a destroyed object when the next effect is played.
    EXPECT_EQ(AudioSystem::instance().sfxGo, nullptr);
    EXPECT_TRUE(live().empty());
    AudioSystem::playEffect(SoundName::PUT);
    ASSERT_NE(AudioSystem::instance().sfxGo, nullptr);
    // The parent has to be made anew in the current scene, not merely be non-null.
    EXPECT_EQ(&AudioSystem::instance().sfxGo->scene(), &scene());
}

TEST_F(AudioSystemTest, ButtonTapSoundClicksOnThePressAndLeavesTheButtonItsClick) {
    engine::Canvas* canvas = engine::CreateCanvas(scene(), "canvas", 0);
    engine::Button* b =
        engine::CreateButton(scene(), "b", &canvas->transform(), engine::Color::White());
    auto* rt = b->GetComponent<engine::RectTransform>();
    // Anchored to the top left corner and moved 100 right and 100 down, the button lies under the
    // pointer position {100, 100} used below.
    rt->SetAnchors({0, 1});
    rt->anchoredPosition = {100, -100};
    rt->sizeDelta = {100, 100};
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    auto* tap = b->gameObject().AddComponent<ButtonTapSound>();
    Frames(1);

    // The tick count is shared by the whole process and may not start at 0, so the test compares
    // against this starting value.
    const int ticks = Haptics::TickCount();
    eng->input.QueuePointer(engine::PointerPhase::Down, {100, 100});
    Frames(1);
    EXPECT_EQ(audio().played, std::vector<std::string>{SoundName::BUTTON_2});
    EXPECT_EQ(Haptics::TickCount(), ticks + 1);
    // The sound and the tick come on the press while the button still holds it, and the click
    // follows on release. The tap component must not swallow the event.
    EXPECT_TRUE(b->IsPressed());
    eng->input.QueuePointer(engine::PointerPhase::Up, {100, 100});
    Frames(1);
    EXPECT_EQ(clicks, 1);

    // With the default sound and vibration both off, another press must leave both counts as they
    // were.
    tap->playSoundByDefault = false;
    GameData::SetIsViBrate(false);
    eng->input.QueuePointer(engine::PointerPhase::Down, {100, 100});
    Frames(1);
    EXPECT_EQ(audio().played.size(), 1u);
    EXPECT_EQ(Haptics::TickCount(), ticks + 1);
}

// Every effect has its own sound: a 16-bit 44.1 kHz WAV, short, audible, under -1 dBFS,
// starting from silence so the onset does not click.
TEST(AudioAssetsTest, EveryEffectNameHasASoundThatIsAudibleAndNotClipped) {
    for (const char* name : SoundName::ALL) {
        SCOPED_TRACE(name);
        const std::string path = AudioSystem::Folder() + "/" + name + ".wav";
        const auto info = engine::WavInfo::Read(path);
        ASSERT_TRUE(info.has_value()) << path;
        EXPECT_EQ(info->sampleRate, 44100);
        EXPECT_EQ(info->bitsPerSample, 16);
        EXPECT_GT(info->Seconds(), 0.05f);
        EXPECT_LT(info->Seconds(), 2.0f);

        std::ifstream in(path, std::ios::binary);
        in.seekg(info->dataOffset);
        // Each sample takes two bytes, so half the data size is the number of samples to read.
        std::vector<int16_t> samples(info->dataBytes / 2);
        in.read(reinterpret_cast<char*>(samples.data()),
                static_cast<std::streamsize>(samples.size() * 2));
        // A read that ends early sets the stream's fail state, so a header promising more data
        // than the file holds is caught here.
        ASSERT_TRUE(in) << "short data";
        double peak = 0;
        double energy = 0;
        for (int16_t s : samples) {
            // Dividing by 32768 maps the 16-bit range to -1 up to just under 1, so the figures
            // below are relative to full scale.
            peak = std::max(peak, std::fabs(s / 32768.0));
            energy += (s / 32768.0) * (s / 32768.0);
        }
        const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
        // A limit of -1 dB is about 0.891 of full scale, so the loudest sample must stay below
        // roughly 29200.
        EXPECT_LT(20 * std::log10(peak), -1.0) << "clips";
        // A level of -40 dB is an RMS of 0.01. A file of zeros gives minus infinity and fails
        // here, although it would pass the peak check.
        EXPECT_GT(20 * std::log10(rms), -40.0) << "all but silent";
        // The limit of 0.01 allows a first sample of at most 327 in either direction, small enough
        // that playback does not begin with a jump.
        EXPECT_LT(std::fabs(samples.front() / 32768.0), 0.01) << "starts with a click";
        EXPECT_LT(std::fabs(samples.back() / 32768.0), 0.01) << "ends with a click";
    }
}

}  // namespace
