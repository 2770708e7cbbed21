/*
 * Turns the words of the command line into Options, or into a sentence saying what is wrong with
 * them. ParseCommandLine looks at the first word for a subcommand: gallery and sim take all the
 * remaining words and return at once, while prefs, notifications and events go on into the shared
 * option loop. Rules that concern two options together are checked after the loop. Options are
 * filled in as they are read, so after a false return they may be half set. UsageText is written
 * by hand and has to follow changes to the options.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "platform/LeaderboardSettings.h"
#include "platform/ServicesSettings.h"

namespace blendrix {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // The whole text must be a number. "12a" stops at the "a" and fails, though out already holds
    // 12; an empty text, a leading space, a plus sign or a number too large for T fails and leaves
    // out alone.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    // "540x960" gives 540 and 960. "540x960x2" fails, since the text after the first x is "960x2"
    // and does not read as one number. The smallest size is 90 x 160 and each side may be 8192 at
    // most; w and h may have changed even when the answer is false.
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 90 &&
           h >= 160 && w <= 8192 && h <= 8192;
}
}  // namespace

std::string UsageText() {
    return "usage: blendrix [options]\n"
           "       blendrix prefs list | get KEY | set KEY VALUE | delete KEY [--data-dir DIR]\n"
           "       blendrix notifications [--data-dir DIR]   the reminders scheduled\n"
           "       blendrix events [--data-dir DIR]   print the recorded analytics events\n"
           "       blendrix gallery OUTDIR [--only NAME,...] [--jobs N] [--window WxH]\n"
           "                        a picture of every screen and effect, with index.html\n"
           "       blendrix sim [--runs N] [--bots B,...] [--mode M] [--set KEY=V1,V2,...]\n"
           "                    [--report DIR] [--script FILE] ...   bots play runs on the\n"
           "                        board model; `blendrix sim --help` for all its options\n"
           "options:\n"
           "  --headless            run without a window on a manual 60 fps clock\n"
           "  --script FILE         headless: commands to run, one a line ('-' for stdin)\n"
           "  --seed N              seed of the game's random source\n"
           "  --data-dir DIR        where the game keeps its data\n"
           "  --screenshot PATH     render --frames N frames and save the last as PNG\n"
           "  --frames N            frames to render before the screenshot (default 1);\n"
           "                        with --script, frames after the script's end\n"
           "  --window WxH          window size for this run (default: as last closed,\n"
           "                        else 540x960)\n"
           "  --remote-config SRC   remote tuning from an http(s) address or a JSON file\n"
           "                        (default: $BLENDRIX_REMOTE_CONFIG; none: built-in values)\n"
           "  --scene game|demo     which scene to open (default game)\n"
           "  --leaderboard MODE    local (default), refuse (sign-in fails) or offline\n"
           "                        (default: $BLENDRIX_LEADERBOARD)\n"
           "  --ads SETTINGS        the local ad network: KEY=VALUE,... or a JSON file\n"
           "                        (on top of <data dir>/ads.json; see README)\n"
           "  --services URL        the game services (blendrix-server): leaderboard, remote\n"
           "                        values from URL/v1/config, analytics uploads\n"
           "                        (default: $BLENDRIX_SERVICES; none: all stays local)\n"
           "  --help                this text\n";
}

// args starts after the program's name, so args[0] is the subcommand, if there is one.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error) {
    size_t i = 0;
    if (!args.empty() && args[0] == "prefs") {
        // A subcommand counts only as the first word: in "--headless prefs" the second word is
        // refused as an unknown option.
        out.prefsCommand = true;
        i = 1;
    } else if (!args.empty() && args[0] == "notifications") {
        out.notificationsCommand = true;
        i = 1;
    } else if (!args.empty() && args[0] == "events") {
        out.eventsCommand = true;
        i = 1;
    } else if (!args.empty() && args[0] == "gallery") {
        // The gallery reads its own words; it runs the game in processes of its own.
        out.galleryCommand = true;
        // Returns before the loop, so even --help after this word is passed on rather than read
        // here.
        out.galleryArgs.assign(args.begin() + 1, args.end());
        return true;
    } else if (!args.empty() && args[0] == "sim") {
        // The sim reads its own words; it plays on the board model, no game runs.
        out.simCommand = true;
        out.simArgs.assign(args.begin() + 1, args.end());
        return true;
    }
    // Moves i on to the value, and the loop's own step then passes it. The word is taken as it
    // stands, even with a leading dash, which is what lets "--script -" work.
    auto value = [&](const std::string& flag, std::string& into) {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return false;
        }
        into = args[++i];
        return true;
    };
    bool optionsEnded = false;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        // After the prefs subcommand, "-5" is a value; "--" makes every later word one.
        if (out.prefsCommand &&
            (optionsEnded || a.empty() || a[0] != '-' ||
             (!out.prefsArgs.empty() && a != "--" && a.rfind("--", 0) != 0 && a != "-h"))) {
            // In "prefs set KEY -5" the -5 lands here because words have already been collected;
            // as the first word after prefs it would be read as an option. Words starting with
            // "--" still count as options, so --data-dir works after the key and value.
            out.prefsArgs.push_back(a);
            continue;
        }
        if (out.prefsCommand && a == "--") {
            // Dropped the first time; a second "--" is kept as a value.
            optionsEnded = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            // Reading goes on, so a bad word after --help still makes the call fail.
            out.help = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--data-dir") {
            if (!value(a, out.dataDir))
                return false;
            if (out.dataDir.empty()) {
                error = "--data-dir needs a folder, not an empty name";
                return false;
            }
        } else if (a == "--script") {
            if (!value(a, out.script))
                return false;
        } else if (a == "--screenshot") {
            if (!value(a, out.screenshot))
                return false;
        } else if (a == "--seed") {
            // Read into an unsigned number of its own, so "-1" is refused and out.seed is not
            // touched by a bad word.
            uint64_t seed = 0;
            if (!value(a, v))
                return false;
            if (!ParseNumber(v, seed)) {
                error = "--seed takes a whole number, not '" + v + "'";
                return false;
            }
            out.seed = seed;
        } else if (a == "--frames") {
            if (!value(a, v))
                return false;
            if (!ParseNumber(v, out.frames) || out.frames < 1 || out.frames > 1000000) {
                error = "--frames takes a number from 1 to 1000000, not '" + v + "'";
                return false;
            }
        } else if (a == "--window") {
            if (!value(a, v))
                return false;
            if (!ParseSize(v, out.windowWidth, out.windowHeight)) {
                error = "--window takes WIDTHxHEIGHT (for example 540x960), not '" + v + "'";
                return false;
            }
            // Tells a size asked for from the default, even when the numbers are the same.
            out.windowGiven = true;
        } else if (a == "--remote-config") {
            if (!value(a, out.remoteConfig))
                return false;
        } else if (a == "--scene") {
            if (!value(a, out.scene))
                return false;
            if (out.scene != "game" && out.scene != "demo") {
                error = "--scene is 'game' or 'demo', not '" + out.scene + "'";
                return false;
            }
        } else if (a == "--ads") {
            if (!value(a, out.ads))
                return false;
        } else if (a == "--services") {
            if (!value(a, out.services))
                return false;
            // The check works on a copy: the option keeps the address as typed, and the error
            // quotes it that way.
            if (std::string url = out.services; !ServicesSettings::Normalize(url)) {
                error = "--services takes an http(s) address, not '" + out.services + "'";
                return false;
            }
        } else if (a == "--leaderboard") {
            // Needed just for the check; what is kept is the word itself, in out.leaderboard.
            LeaderboardMode mode;
            if (!value(a, out.leaderboard))
                return false;
            if (!LeaderboardSettings::ParseMode(out.leaderboard, mode)) {
                error = "--leaderboard is 'local', 'refuse' or 'offline', not '" + out.leaderboard +
                        "'";
                return false;
            }
        } else {
            // Stray words without a dash end up here too, also after notifications and events.
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Checked once all words are read, so the options may come in any order.
    if (!out.script.empty() && !out.headless && out.screenshot.empty()) {
        error = "--script needs --headless (or --screenshot, to picture where the script ends)";
        return false;
    }
    // This also refuses --script with both --headless and --screenshot, which the check above lets
    // through.
    if (!out.screenshot.empty() && out.headless) {
        error =
            "--screenshot draws through the renderer; leave out --headless "
            "(with no display set SDL_VIDEODRIVER=offscreen)";
        return false;
    }
    return true;
}

}  // namespace blendrix
