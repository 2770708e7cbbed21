/*
 * Turns the argument list into a ServerCommand and fills its settings from options, files and
 * environment variables. An optional leading verb picks the kind; options and loose words may then
 * come in any order, and a repeated option keeps its later value. Only after that pass are the
 * word count, the certificate pair and the secrets checked. The first problem ends parsing with
 * false and may leave `out` partly filled, while --help ends it early with success, before those
 * last checks.
 */
#include "ServerCommandLine.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Secrets.h"

namespace blendrix::server {

namespace {

// The whole text must be a number within the limits. from_chars accepts no leading blank or plus
// sign, so "+5", " 5" and "5x" all fail. `out` may have changed even when the result is false.
bool ParseInt(const std::string& text, int64_t low, int64_t high, int64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && out >= low &&
           out <= high;
}

bool ParseAddress(const std::string& text, std::string& host, int& port) {
    // The last colon divides host and port, so "::1:8787" gives host "::1" and port 8787. An empty
    // host is refused. Port 0 passes here because --listen takes it for any free port.
    const auto colon = text.rfind(':');
    int64_t p = 0;
    if (colon == std::string::npos || colon == 0 || !ParseInt(text.substr(colon + 1), 0, 65535, p))
        return false;
    host = text.substr(0, colon);
    port = static_cast<int>(p);
    return true;
}

// "20/60" becomes a count of 20 in 60 seconds. Both parts start at 1 and the window ends at 86400
// seconds, one day; the rule stays untouched when either part fails.
bool ParseRate(const std::string& text, RateLimiter::Rule& rule) {
    const auto slash = text.find('/');
    int64_t count = 0, seconds = 0;
    if (slash == std::string::npos || !ParseInt(text.substr(0, slash), 1, 100000000, count) ||
        !ParseInt(text.substr(slash + 1), 1, 86400, seconds))
        return false;
    rule = {count, seconds};
    return true;
}

// A secret's first line, from a file: never from the command line, where `ps` shows it.
bool ReadSecretFile(const std::string& path, std::string& out) {
    std::ifstream in(path);
    if (!in)
        return false;
    std::getline(in, out);
    // A carriage return from a file with Windows line ends, or a trailing blank, would otherwise
    // become part of the secret and make it differ from the one meant.
    while (!out.empty() && (out.back() == '\r' || out.back() == ' '))
        out.pop_back();
    return true;
}

}  // namespace

std::string ServerUsage() {
    return "usage: blendrix-server [serve] [options]\n"
           "       blendrix-server config set KEY VALUE | unset KEY | list [--redis HOST:PORT]\n"
           "\n"
           "  --listen HOST:PORT          where to serve (default 127.0.0.1:8787; port 0: any)\n"
           "  --redis HOST:PORT           the Redis server (default 127.0.0.1:6379)\n"
           "  --cert FILE --key FILE      serve HTTPS with this PEM certificate chain and key\n"
           "  --workers N                 threads serving requests (default 16)\n"
           "  --queue N                   accepted connections waiting for one (default 64)\n"
           "  --rate N/SECONDS            writes per player (default 60/60)\n"
           "  --register-rate N/SECONDS   registrations per client address (default 20/60)\n"
           "  --event-shards N            event streams (default 1)\n"
           "  --operator-token-file FILE  the token GET /v1/stats/daily asks for\n"
           "  --no-fold                   leave the event folding to other servers\n"
           "\n"
           "Environment: BLENDRIX_OPERATOR_TOKEN (instead of the file), BLENDRIX_REDIS_PASSWORD\n"
           "or BLENDRIX_REDIS_PASSWORD_FILE (Redis AUTH).\n";
}

bool ParseServerCommand(const std::vector<std::string>& args, ServerCommand& out,
                        std::string& error) {
    std::size_t i = 0;
    // The word "serve" may be left out, since Serve is the default kind.
    if (i < args.size() && args[i] == "serve") {
        ++i;
    } else if (i < args.size() && args[i] == "config") {
        ++i;
        // Steps past the verb only if there is one; a missing verb reads as empty and ends in the
        // error below.
        const std::string verb = i < args.size() ? args[i++] : "";
        if (verb == "set")
            out.kind = ServerCommand::Kind::ConfigSet;
        else if (verb == "unset")
            out.kind = ServerCommand::Kind::ConfigUnset;
        else if (verb == "list")
            out.kind = ServerCommand::Kind::ConfigList;
        else {
            error = "config takes set, unset or list";
            return false;
        }
    }
    std::string operatorTokenFile;
    ServiceSettings& s = out.settings;
    bool optionsEnded = false;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` onto it, so the loop does not read it again as an
        // option. `a` still refers to the option's name, which the error texts use.
        const auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        // Empty text and a lone "-" count as words, as does everything after "--". That lets a
        // config value start with a dash: `config set KEY -- -5` gives the two words KEY and -5.
        if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
            out.words.push_back(a);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--help" || a == "-h") {
            out.kind = ServerCommand::Kind::Help;
            return true;
        } else if (a == "--listen") {
            if (!value(v))
                return false;
            if (!ParseAddress(v, s.host, s.port)) {
                error = "--listen takes HOST:PORT, not '" + v + "'";
                return false;
            }
        } else if (a == "--redis") {
            if (!value(v))
                return false;
            // Port 0 can be listened on but not connected to, so it is refused here though
            // ParseAddress lets it through.
            if (!ParseAddress(v, s.redis.host, s.redis.port) || s.redis.port == 0) {
                error = "--redis takes HOST:PORT, not '" + v + "'";
                return false;
            }
        } else if (a == "--cert") {
            if (!value(s.certFile))
                return false;
        } else if (a == "--key") {
            if (!value(s.keyFile))
                return false;
        } else if (a == "--workers" || a == "--queue" || a == "--event-shards") {
            // The three options share one range. The conditional below yields a reference to the
            // chosen setting, which is why it can stand on the left of the assignment.
            int64_t n = 0;
            if (!value(v))
                return false;
            if (!ParseInt(v, 1, 1024, n)) {
                error = a + " takes a number from 1 to 1024, not '" + v + "'";
                return false;
            }
            (a == "--workers" ? s.workers
             : a == "--queue" ? s.queued
                              : s.events.shards) = static_cast<int>(n);
        } else if (a == "--rate" || a == "--register-rate") {
            if (!value(v))
                return false;
            if (!ParseRate(v, a == "--rate" ? s.playerWrites : s.registrations)) {
                error = a + " takes COUNT/SECONDS, not '" + v + "'";
                return false;
            }
        } else if (a == "--operator-token-file") {
            if (!value(operatorTokenFile))
                return false;
        } else if (a == "--no-fold") {
            s.foldEvents = false;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // KEY and VALUE for set, KEY for unset, nothing for the other kinds. A mistyped first word
    // such as "sevre" therefore ends up as an unexpected word.
    const std::size_t wanted = out.kind == ServerCommand::Kind::ConfigSet     ? 2
                               : out.kind == ServerCommand::Kind::ConfigUnset ? 1
                                                                              : 0;
    if (out.words.size() != wanted) {
        error = out.kind == ServerCommand::Kind::ConfigSet ? "config set takes KEY VALUE"
                : out.kind == ServerCommand::Kind::ConfigUnset
                    ? "config unset takes KEY"
                    : "unexpected '" + (out.words.empty() ? std::string() : out.words[0]) + "'";
        return false;
    }
    // True when exactly one of the two is given; neither means plain HTTP.
    if (s.certFile.empty() != s.keyFile.empty()) {
        error = "--cert and --key go together";
        return false;
    }
    std::string token;
    // The file goes before the environment variable, which is not looked at once a file is named.
    if (!operatorTokenFile.empty()) {
        if (!ReadSecretFile(operatorTokenFile, token)) {
            error = "cannot read " + operatorTokenFile;
            return false;
        }
    } else if (const char* env = std::getenv("BLENDRIX_OPERATOR_TOKEN")) {
        token = env;
    }
    // An empty token is let through: it leaves the hash empty, and the service then keeps its
    // statistics closed.
    if (!token.empty() && token.size() < 16) {
        error = "the operator token is shorter than 16 characters";
        return false;
    }
    // Only the hash goes into the settings, so the service compares hashes and does not hold the
    // token itself.
    if (!token.empty())
        s.operatorTokenHash = Secrets::Sha256Hex(token);
    // Here too the file wins over the plain variable. With neither set the password stays as it
    // was, empty by default, and no AUTH is sent.
    if (const char* file = std::getenv("BLENDRIX_REDIS_PASSWORD_FILE")) {
        if (!ReadSecretFile(file, s.redis.password)) {
            error = std::string("cannot read ") + file;
            return false;
        }
    } else if (const char* env = std::getenv("BLENDRIX_REDIS_PASSWORD")) {
        s.redis.password = env;
    }
    return true;
}

}  // namespace blendrix::server
