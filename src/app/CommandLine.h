#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace blendrix {

// What the player or a script asked for on the command line.
struct Options {
    bool help = false;
    bool headless = false;
    std::string dataDir;  // empty: the platform's per-user folder
    std::optional<uint64_t> seed;
    std::string script;      // headless: a file, or "-" for standard input
    std::string screenshot;  // save the last of `frames` frames as PNG
    int frames = 1;
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;    // --window was set: it wins over the stored window
    std::string remoteConfig;    // where remote tuning comes from: http(s) address or file
    std::string scene = "game";  // "game" or "demo"
    std::string leaderboard;     // "local", "refuse" or "offline"; empty: $BLENDRIX_LEADERBOARD
    std::string ads;             // ad network settings: KEY=VALUE,... or a JSON file
    std::string services;        // the game services' address; empty: $BLENDRIX_SERVICES
    std::vector<std::string> prefsArgs;  // `prefs ...` subcommand, without the word itself
    bool prefsCommand = false;
    bool notificationsCommand = false;     // `notifications`: list the reminder schedule
    bool eventsCommand = false;            // `events`: print the analytics file
    bool galleryCommand = false;           // `gallery OUTDIR ...`: a picture of every screen
    std::vector<std::string> galleryArgs;  // its words, without "gallery"
    bool simCommand = false;               // `sim ...`: bots play runs on the board model
    std::vector<std::string> simArgs;      // its words, without "sim"
    // Not an option: set when the data folder cannot be locked. The game then reads the
    // folder and changes nothing there, as another game may be running on it.
    bool dataReadOnly = false;
};

// False with `error` set when the line cannot be understood.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
std::string UsageText();

}  // namespace blendrix
