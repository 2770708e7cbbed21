#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace blendrix {

struct LeaderboardScores;

// The game services' JSON in one place: the requests the drivers send, the answers they
// read, and the leaderboard's kept scores. Answers are remote data: anything missing or
// of the wrong type reads as nothing, never as a crash.
struct ServicesJson {
    struct KeptScore {
        int64_t best = 0;     // the best the server has taken
        int64_t pending = 0;  // a better one still to post; 0: none
        double seconds = 0;   // the pending score's run length
    };

    static std::string Registration(const std::string& name);
    // False when the answer holds no player id and token of the right form.
    static bool ReadRegistration(const std::string& body, std::string& id, std::string& token);
    static std::string Score(const std::string& mode, int64_t score, double seconds);
    // The all-time best a score's answer reports; 0 when it reports none.
    static int64_t ReadBest(const std::string& body);
    // A board's rows and the player's own row; rows that are no rows are counted in
    // `leftOut`. False when the answer is no board.
    static bool ReadBoard(const std::string& body, const std::string& ownRowId, std::size_t maxRows,
                          LeaderboardScores& out, std::size_t& leftOut);
    // The service's own words for a refusal, else `otherwise`.
    static std::string ErrorMessage(const std::string& body, const std::string& otherwise);
    static std::string Batch(const std::string& id, const std::vector<std::string>& lines);

    static std::string WriteKept(const std::string& owner,
                                 const std::map<std::string, KeptScore>& kept);
    // False for a damaged text; the modes it has no (good) entry for are left out.
    static bool ReadKept(const std::string& text, const std::vector<std::string>& modes,
                         std::string& owner, std::map<std::string, KeptScore>& kept);
};

}  // namespace blendrix
