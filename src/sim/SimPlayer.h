#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/Gamemode.h"
#include "board/ModelRun.h"
#include "engine/Random.h"
#include "sim/Bot.h"
#include "sim/SimRemote.h"

namespace blendrix {

class AdTally;

// How the bots play: the mode, their pace, boosters and the second chance, and a limit.
struct SimRules {
    Gamemode mode = Gamemode::Classic;
    float shotsPerSecond = 1;  // at most; a shot also waits for the board to be still
    bool boosters = true;
    bool takeContinue = false;  // play on after the first loss, as after watching the video
    double maxMinutes = 60;     // a run still going after this much play is stopped
    int diamonds;               // the player's balance at the start of each run
    // The ad-break chart's cooldowns, worked out beside the remote one for every run.
    std::vector<float> cooldowns;
    SimRules();
};

// What one run came to.
struct RunRecord {
    BotKind bot = BotKind::Random;
    Gamemode mode = Gamemode::Classic;
    uint64_t seed = 0;
    size_t group = 0;  // which remote values (SimRemote::Sweep's order)
    int score = 0;
    RunTally tally;
    double seconds = 0;          // real seconds of play, compliments included
    int complimentDiamonds = 0;  // the compliments' rewards (claimed, no video)
    int compliments = 0;
    bool continueOffered = false;  // the (first) loss would offer the second chance
    bool continued = false;
    bool capped = false;  // stopped at SimRules::maxMinutes
    int adBreaks = 0;     // with the remote cooldown, in a run restored at launch
    int interstitials = 0;
    std::vector<int> adBreaksAt;  // with each of SimRules::cooldowns
    int DiamondsEarned() const { return tally.diamondsWon + complimentDiamonds; }
};

// Plays one bot's run on the model at the bot's pace, as a player at the game would: the
// tap that starts it, a shot when the board is still and the pace allows, a booster by
// the bots' rule, the compliment claimed a second after it shows. It can write the
// headless driver's commands that play the same run in the game (`--seed` with the run's
// seed, a data folder past the first-launch guide); a run that continues after its first
// loss is written up to that loss, since the second chance comes through a video.
class SimPlayer : public ModelRunListener {
public:
    SimPlayer(const SimRules& rules, const SimRemote& remote, BotKind bot, uint64_t seed);
    ~SimPlayer() override;

    RunRecord Play(std::string* script = nullptr);
    const ModelRun& Model() const { return model; }

    // A player's beats: from a booster's tap to the pick, between two picks, and from a
    // compliment showing to its claim.
    static constexpr int PICK_FRAMES = 30;
    static constexpr int SECOND_PICK_FRAMES = 18;
    static constexpr int CLAIM_FRAMES = 60;

private:
    void OnFrame(float unscaledDelta) override;
    void OnChainEnd(bool playing, bool complimentDue) override;
    void OnBoosterUsed(BoosterKind kind) override;

    void Wait(int frames);
    void Command(const std::string& line);
    void Claim();
    void Do(const BotMove& move);
    void TakeContinue();

    SimRules rules;
    SimRemote remote;
    RunRecord record;
    engine::Random random;
    ModelRun model;
    std::unique_ptr<Bot> bot;
    std::unique_ptr<AdTally> ads;
    std::string* script = nullptr;
    int pendingFrames = 0;  // waited since the last command written
    int64_t nextShotFrame = 0;
    int64_t claimFrame = -1;  // a compliment shows: its claim is due then
    int reward = 0;
    int praise = -1;  // the last praise shown in this launch
};

}  // namespace blendrix
