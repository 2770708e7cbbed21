/*
 * Builds a table of named sounds, each with a length, a peak level and a lambda that mixes the
 * sound into the Synth it is given. The helpers turn note numbers into small layered voices, and
 * the lambdas place those voices in time. Voices add up in one buffer, and Room comes last because
 * it echoes just what the buffer already holds. Position in the table matters too: main seeds each
 * Synth by counting recipes, so inserting one changes the random parts of those after it.
 */
#include "Recipes.h"

#include <cmath>

#include "Synth.h"

namespace synth {

namespace {

// Equal temperament around A4 = 440 Hz: twelve steps double the frequency, so Note(72) is 440 *
// 2^(3/12), about 523 Hz.
float Note(int midi) {
    return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

// Notes of C major; the merge chain climbs its pentatonic steps.
constexpr int F4 = 65, G4 = 67, A4 = 69, C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81, B5 = 83,
              C6 = 84, D6 = 86, E6 = 88, G6 = 91, A6 = 93, C7 = 96, E7 = 100;

// Gives Tone the same start and end pitch, so there is no glide. At the default decay a 0.4 s note
// has fallen to about 4% (e^-3.3) by its end; a shorter dur leaves more for the release fade to
// cut.
void Pluck(Synth& s, float at, int note, float amp, float decay = 0.12f, float dur = 0.4f) {
    s.Tone(at, dur, Note(note), Note(note), amp, 0.004f, decay, Synth::MALLET);
}

// The length follows from decay: four time constants leave under 2% of the level (e^-4). A decay
// of 0.14 therefore takes 0.56 s, which must fit in the recipe after `at`.
void Chime(Synth& s, float at, int note, float amp, float decay = 0.18f) {
    // High chimes take a gentler modulator, so their sidebands stay well inside the band.
    const bool high = Note(note) > 1000;
    // The 1000 Hz limit falls between B5 (about 988 Hz) and C6 (about 1047 Hz). B5 has its
    // modulator near 3457 Hz, while C6, at ratio 2, has it near 2093 Hz.
    s.Bell(at, Note(note), decay * 4, amp, high ? 2.0f : 3.5f, high ? 0.8f : 1.2f, decay);
    s.Tone(at, decay * 4, Note(note) * 2, Note(note) * 2, amp * 0.15f, 0.004f, decay * 0.6f);
}

// Applies Room itself, so a caller that adds voices afterwards leaves them dry, and a second Room
// would echo the first one's reflections.
void Merge(Synth& s, int note) {
    Pluck(s, 0, note, 0.8f, 0.11f, 0.38f);
    s.Tone(0.01f, 0.3f, Note(note + 12), Note(note + 12), 0.22f, 0.005f, 0.07f);
    s.Noise(0, 0.03f, 0.08f, 3000, 1500, 1.5f, 0.003f, 0.01f);
    s.Room(0.35f);
}

// Only the start times lie between `from` and `to`; each spark rings 0.18 s longer, so the recipe
// needs that much time after `to`.
void Sparkles(Synth& s, float from, float to, int count, float amp) {
    static const int notes[] = {C7, E7, G6, A6, E6, D6};
    for (int i = 0; i < count; ++i) {
        // Draws from the same generator as Noise, so changing `count` or moving this call alters
        // the random values that later voices get.
        const float at = from + (to - from) * s.Random01();
        s.Bell(at, Note(notes[i % 6]), 0.18f, amp * (0.5f + 0.5f * s.Random01()), 2.0f, 0.6f,
               0.05f);
    }
}

// Nothing is synthesised here; the lambdas run when a caller passes them a Synth. Finish rescales
// the result to the peak level, so amplitudes inside a recipe set only the balance between its
// voices.
std::vector<Recipe> Build() {
    std::vector<Recipe> r;
    // The voices stop at 0.14 s of 0.16 s, leaving the last 20 ms for the closing fade in Finish.
    r.push_back({"Shoot", 0.16f, -4, [](Synth& s) {
                     s.Noise(0, 0.14f, 0.9f, 700, 3500, 2.5f, 0.006f, 0.06f);
                     s.Tone(0, 0.12f, 330, 660, 0.35f, 0.005f, 0.05f);
                 }});
    r.push_back({"Put", 0.14f, -5, [](Synth& s) {
                     s.Tone(0, 0.12f, 240, 170, 0.9f, 0.003f, 0.03f, Synth::MALLET);
                     s.Noise(0, 0.03f, 0.25f, 1800, 900, 1.2f, 0.003f, 0.008f);
                 }});
    const int chain[] = {C5, D5, E5, G5, A5, C6};
    for (int i = 0; i < 6; ++i) {
        const int note = chain[i];
        // `note` is captured by value because the lambda outlives both the loop variable and the
        // local `chain` array. Names run from match_1 (C5) to match_6 (C6).
        r.push_back(
            {"match_" + std::to_string(i + 1), 0.42f, -3, [note](Synth& s) { Merge(s, note); }});
    }
    r.push_back({"Merge_Diamond", 0.7f, -3, [](Synth& s) {
                     Pluck(s, 0, E5, 0.6f, 0.12f);
                     Chime(s, 0.03f, B5, 0.5f, 0.12f);
                     Chime(s, 0.09f, E6, 0.45f, 0.12f);
                     Sparkles(s, 0.1f, 0.4f, 6, 0.25f);
                     s.Room(0.3f);
                 }});
    // Plucks start at 0, 0.07, 0.14 and 0.21 s, and the chime takes the next step at 0.28 s. It
    // lasts 0.56 s, ending at 0.84 s, just inside the buffer.
    r.push_back({"Achievement 2", 0.85f, -3, [](Synth& s) {
                     const int up[] = {C5, E5, G5, C6};
                     for (int i = 0; i < 4; ++i)
                         Pluck(s, 0.07f * static_cast<float>(i), up[i], 0.7f, 0.18f, 0.6f);
                     Chime(s, 0.28f, E6, 0.35f, 0.14f);
                     s.Room(0.35f);
                 }});
    r.push_back({"Big Bonus", 1.2f, -2, [](Synth& s) {
                     s.Tone(0, 0.32f, Note(G4), Note(G4), 0.35f, 0.02f, 0.4f, Synth::BRASS);
                     s.Tone(0, 0.32f, Note(C5), Note(C5), 0.35f, 0.02f, 0.4f, Synth::BRASS);
                     // The chord enters 20 ms after the two opening notes end, which separates the
                     // attacks. It stops at 1.14 s, leaving 60 ms for reflections.
                     for (int n : {C5, E5, G5})
                         s.Tone(0.34f, 0.8f, Note(n), Note(n), 0.3f, 0.025f, 0.35f, Synth::BRASS,
                                5.5f, 0.004f);
                     // SINE is the default, but it has to be written out here because the vibrato
                     // arguments come after it.
                     s.Tone(0.34f, 0.8f, Note(C6), Note(C6), 0.18f, 0.04f, 0.35f, Synth::SINE, 5.5f,
                            0.004f);
                     s.Room(0.3f);
                 }});
    r.push_back({"ConfettiCannons", 1.0f, -2, [](Synth& s) {
                     s.Tone(0, 0.18f, 150, 55, 0.9f, 0.003f, 0.05f);
                     s.Noise(0, 0.12f, 1.0f, 2500, 600, 0.9f, 0.003f, 0.03f);
                     for (int i = 0; i < 22; ++i) {
                         // Multiplying two random values crowds the pops towards the start: the
                         // product averages 0.25, so the mean time is about 0.28 s, with a range
                         // from 0.08 to just under 0.88 s. The factor (1 - at) also makes later
                         // pops quieter.
                         const float at = 0.08f + 0.8f * s.Random01() * s.Random01();
                         s.Noise(at, 0.02f, 0.35f * (1 - at), 4000 + 3000 * s.Random01(), 5000, 4.f,
                                 0.003f, 0.006f);
                     }
                     Sparkles(s, 0.1f, 0.7f, 10, 0.15f);
                 }});
    r.push_back({"Disappear", 0.4f, -4, [](Synth& s) {
                     s.Noise(0, 0.36f, 0.8f, 4000, 500, 2.f, 0.01f, 0.12f);
                     s.Tone(0, 0.3f, 900, 320, 0.35f, 0.006f, 0.1f);
                 }});
    // The last chime starts at 0.35 s and lasts 0.48 s, so it ends at 0.83 s. From C6 upwards the
    // run uses Chime's gentler modulator.
    r.push_back({"DisappearINF", 0.9f, -3, [](Synth& s) {
                     s.Noise(0, 0.5f, 0.5f, 600, 5000, 3.f, 0.02f, 0.25f);
                     const int up[] = {C5, E5, G5, C6, E6, G6};
                     for (int i = 0; i < 6; ++i)
                         Chime(s, 0.05f + 0.06f * static_cast<float>(i), up[i], 0.35f, 0.12f);
                     s.Room(0.4f);
                 }});
    r.push_back({"Diamond_Appear", 0.55f, -4, [](Synth& s) {
                     Chime(s, 0, G6, 0.5f, 0.08f);
                     Chime(s, 0.06f, C7, 0.45f, 0.08f);
                     Chime(s, 0.12f, E7, 0.4f, 0.1f);
                     s.Room(0.4f);
                 }});
    r.push_back({"Diamond2", 0.45f, -4, [](Synth& s) {
                     Chime(s, 0, G6, 0.6f, 0.09f);
                     Chime(s, 0.035f, C7, 0.4f, 0.08f);
                     s.Room(0.3f);
                 }});
    r.push_back({"BuyDiamond", 0.9f, -3, [](Synth& s) {
                     const int fall[] = {E7, C7, A6, G6, E6};
                     for (int i = 0; i < 5; ++i)
                         Chime(s, 0.06f * static_cast<float>(i), fall[i], 0.45f, 0.1f);
                     Sparkles(s, 0.05f, 0.5f, 8, 0.2f);
                     s.Room(0.4f);
                 }});
    // A decay of 0 holds each note level until its release fade. A pair takes 0.33 s and repeats
    // every 0.36 s, so the second ends at 0.69 s.
    r.push_back({"warning2", 0.75f, -8, [](Synth& s) {
                     for (int i = 0; i < 2; ++i) {
                         const float at = 0.36f * static_cast<float>(i);
                         s.Tone(at, 0.16f, Note(A4), Note(A4), 0.6f, 0.01f, 0, Synth::SOFT_SQUARE);
                         s.Tone(at + 0.17f, 0.16f, Note(F4), Note(F4), 0.6f, 0.01f, 0,
                                Synth::SOFT_SQUARE);
                     }
                 }});
    r.push_back({"ClockEnd", 1.1f, -3, [](Synth& s) {
                     // The modulator runs at 880 * 1.4 = 1232 Hz, which is no multiple of the
                     // note, so the partials clash like metal. The A4 bell below uses ratio 2 and
                     // stays harmonic.
                     s.Bell(0, Note(A5), 1.05f, 0.7f, 1.4f, 2.0f, 0.3f);
                     s.Bell(0, Note(A4), 1.05f, 0.35f, 2.0f, 1.0f, 0.35f);
                     s.Room(0.25f);
                 }});
    r.push_back({"Clock", 0.55f, -4, [](Synth& s) {
                     for (int i = 0; i < 2; ++i) {
                         const float at = 0.25f * static_cast<float>(i);
                         const float f = i == 0 ? 1500.f : 1100.f;
                         // Equal start and end frequencies keep the noise band still, one octave
                         // above the tone: 3000 Hz for the first tick and 2200 Hz for the second.
                         s.Noise(at, 0.03f, 0.6f, f * 2, f * 2, 6.f, 0.003f, 0.008f);
                         s.Tone(at, 0.06f, f, f, 0.4f, 0.003f, 0.012f, Synth::MALLET);
                     }
                 }});
    r.push_back({"areablaster", 0.9f, -2, [](Synth& s) {
                     s.Tone(0, 0.45f, 120, 45, 0.8f, 0.004f, 0.15f);
                     s.Noise(0, 0.7f, 0.8f, 300, 6000, 1.5f, 0.01f, 0.2f);
                     s.Tone(0.05f, 0.5f, 300, 1200, 0.2f, 0.02f, 0.2f, Synth::SOFT_SQUARE);
                     Sparkles(s, 0.2f, 0.6f, 6, 0.15f);
                 }});
    // A rise of seven semitones, a fifth. The second pluck ends at 0.39 s of 0.4 s, so most
    // reflections of its tail fall past the buffer and are dropped.
    r.push_back({"Booster_Choosed", 0.4f, -4, [](Synth& s) {
                     Pluck(s, 0, G5, 0.6f, 0.08f, 0.25f);
                     Pluck(s, 0.07f, D6, 0.6f, 0.12f, 0.32f);
                     s.Room(0.3f);
                 }});
    r.push_back({"Button2", 0.09f, -7, [](Synth& s) {
                     s.Tone(0, 0.08f, 950, 620, 0.8f, 0.003f, 0.018f);
                     s.Noise(0, 0.015f, 0.15f, 3000, 2000, 1.5f, 0.003f, 0.004f);
                 }});
    r.push_back({"Hammer", 0.4f, -2, [](Synth& s) {
                     s.Tone(0, 0.35f, 120, 48, 1.0f, 0.003f, 0.09f);
                     s.Noise(0, 0.08f, 0.6f, 900, 250, 0.8f, 0.003f, 0.025f);
                     s.Tone(0, 0.1f, 330, 300, 0.3f, 0.003f, 0.02f, Synth::MALLET);
                 }});
    r.push_back({"Spanner", 0.42f, -4, [](Synth& s) {
                     for (int i = 0; i < 7; ++i) {
                         const float at = 0.045f * static_cast<float>(i);
                         // Clicks grow from 0.6 to 0.9 over the seven steps. The last starts at
                         // 0.27 s and ends at 0.3 s, within the low tone that runs underneath.
                         const float amp = 0.6f + 0.05f * static_cast<float>(i);
                         s.Noise(at, 0.025f, amp, 2600, 2200, 5.f, 0.003f, 0.006f);
                         // The highest MALLET partial lands at 1870 * 9.8, about 18.3 kHz, just
                         // under the limit of about 19.8 kHz where Tone drops partials.
                         s.Tone(at, 0.03f, 1870, 1870, amp * 0.3f, 0.003f, 0.008f, Synth::MALLET);
                     }
                     s.Tone(0, 0.35f, 180, 150, 0.15f, 0.01f, 0.1f);
                 }});
    r.push_back({"Double", 0.42f, -4, [](Synth& s) {
                     Pluck(s, 0, C5, 0.6f, 0.08f, 0.25f);
                     Pluck(s, 0.09f, C6, 0.6f, 0.12f, 0.3f);
                     s.Room(0.3f);
                 }});
    r.push_back({"Select", 0.16f, -6, [](Synth& s) {
                     s.Tone(0, 0.14f, 1050, 1400, 0.7f, 0.004f, 0.035f, Synth::MALLET);
                 }});
    r.push_back({"Successful", 0.8f, -3, [](Synth& s) {
                     const int up[] = {G4, C5, E5, G5};
                     for (int i = 0; i < 4; ++i)
                         Pluck(s, 0.09f * static_cast<float>(i), up[i], 0.6f, 0.16f, 0.5f);
                     s.Room(0.35f);
                 }});
    r.push_back({"Notification Sound 12", 0.9f, -3, [](Synth& s) {
                     Chime(s, 0, C6, 0.55f, 0.16f);
                     Chime(s, 0.14f, G6, 0.5f, 0.18f);
                     s.Room(0.35f);
                 }});
    r.push_back({"TapToPlay", 0.45f, -4, [](Synth& s) {
                     s.Noise(0, 0.18f, 0.35f, 800, 3000, 2.f, 0.02f, 0.1f);
                     Pluck(s, 0.08f, G5, 0.6f, 0.1f, 0.3f);
                     Pluck(s, 0.08f, D6, 0.25f, 0.08f, 0.3f);
                     s.Room(0.3f);
                 }});
    // The fourth note would last until 1.2 s, but the buffer ends at 1.1 s. Its own release is
    // never reached, so the fade in Finish closes it.
    r.push_back({"Mystery", 1.1f, -3, [](Synth& s) {
                     const int up[] = {A4, C5, E5, A5};
                     for (int i = 0; i < 4; ++i)
                         s.Tone(0.1f * static_cast<float>(i), 0.9f, Note(up[i]), Note(up[i]), 0.3f,
                                0.03f, 0.35f, Synth::SINE, 5.f, 0.006f);
                     Sparkles(s, 0.3f, 0.8f, 8, 0.15f);
                     s.Room(0.45f);
                 }});
    r.push_back({"AdBreak", 0.95f, -4, [](Synth& s) {
                     s.Bell(0, Note(E5), 0.5f, 0.55f, 2.0f, 1.0f, 0.18f);
                     s.Bell(0.3f, Note(C5), 0.6f, 0.55f, 2.0f, 1.0f, 0.22f);
                     s.Room(0.3f);
                 }});
    r.push_back({"ButtonGameOver", 0.4f, -4, [](Synth& s) {
                     // The three notes share one start time and sum in the buffer, so each gets a
                     // lower level than a lone pluck elsewhere.
                     for (int n : {C5, E5, G5})
                         Pluck(s, 0, n, 0.35f, 0.1f, 0.35f);
                     s.Tone(0, 0.08f, 500, 900, 0.25f, 0.004f, 0.03f);
                     s.Room(0.3f);
                 }});
    r.push_back({"Score", 1.0f, -6, [](Synth& s) {
                     for (int i = 0; i < 14; ++i) {
                         const float at = 0.065f * static_cast<float>(i);
                         // Dividing by 24 gives quarter-tone steps. Fourteen ticks climb from 1200
                         // Hz to 1200 * 2^(13/24), about 1747 Hz, and the last ends near 0.9 s.
                         const float f = 1200.f * std::pow(2.f, static_cast<float>(i) / 24.f);
                         s.Tone(at, 0.05f, f, f, 0.6f, 0.003f, 0.012f, Synth::MALLET);
                     }
                 }});
    r.push_back({"Shine", 0.8f, -4, [](Synth& s) {
                     // The 80 ms attack lets the hiss swell in rather than strike, and the sweep's
                     // top of 8000 Hz stays below the 9000 Hz cap in Noise.
                     s.Noise(0, 0.6f, 0.2f, 3000, 8000, 4.f, 0.08f, 0.3f);
                     s.Tone(0, 0.7f, Note(E6), Note(E6), 0.12f, 0.05f, 0.25f);
                     Sparkles(s, 0, 0.55f, 14, 0.25f);
                     s.Room(0.4f);
                 }});
    return r;
}

}  // namespace

// The table is built on the first call and kept until the program exits, so callers may hold the
// reference. Initialisation of a local static is thread-safe.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> all = Build();
    return all;
}

}  // namespace synth
