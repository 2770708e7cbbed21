/*
 * Stands in for real sound by keeping a list of started voices and flipping their flags.
 * LoadFolder supplies the clips, Play appends a voice, and the other calls find it again by its
 * id.
 */
#include "engine/AudioBackend.h"

#include <set>

#include "engine/AudioFolder.h"
#include "engine/Log.h"
#include "engine/WavInfo.h"

namespace engine {

std::vector<AudioClip> RecordingAudio::LoadFolder(const std::string& folder) {
    std::vector<AudioClip> clips;
    for (const auto& [name, path] : AudioFolder::List(folder)) {
        const auto info = WavInfo::Read(path);
        if (!info) {
            Log::Warning("Sound " + path + " is not a PCM WAV file; left out");
            continue;
        }
        // The handle is the clip's index in this list, so skipped files leave no gaps.
        clips.push_back(AudioClip{name, info->Seconds(), static_cast<int>(clips.size())});
    }
    return clips;
}

int RecordingAudio::Play(const AudioClip& clip, float volume) {
    voices.push_back(Voice{clip.name, volume, false, false});
    // The size after adding is index + 1: the first voice is 1, and 0 stays free to mean none.
    return static_cast<int>(voices.size());
}

// Gives null for 0 or an unknown id, which makes Pause, Resume and Stop ignore it.
RecordingAudio::Voice* RecordingAudio::Find(int voice) {
    if (voice < 1 || voice > static_cast<int>(voices.size()))
        return nullptr;
    return &voices[static_cast<size_t>(voice - 1)];
}

void RecordingAudio::Pause(int voice) {
    if (Voice* v = Find(voice))
        v->paused = true;
}

void RecordingAudio::Resume(int voice) {
    if (Voice* v = Find(voice))
        v->paused = false;
}

void RecordingAudio::Stop(int voice) {
    if (Voice* v = Find(voice))
        v->stopped = true;
}

void RecordingAudio::StopAll() {
    for (Voice& v : voices)
        v.stopped = true;
}

bool RecordingAudio::Audible(int voice) const {
    if (voice < 1 || voice > static_cast<int>(voices.size()))
        return false;
    const Voice& v = voices[static_cast<size_t>(voice - 1)];
    // The global pause is kept apart from the voices' own flags, so lifting it leaves individually
    // paused voices paused.
    return !v.stopped && !v.paused && !globalPause;
}

}  // namespace engine
