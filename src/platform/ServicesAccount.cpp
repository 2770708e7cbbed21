/*
 * Holds the player's id and token in memory behind a mutex and keeps a sealed copy in the
 * preferences. The constructor opens that copy; EnsureRegistered and Forget change only the memory
 * and set `changed`, and Persist writes the change out later. This lets a worker thread register
 * or forget a player without touching the preference store.
 */
#include "platform/ServicesAccount.h"

#include "engine/Log.h"
#include "platform/HttpClient.h"
#include "platform/PreferenceStore.h"
#include "platform/ServicesJson.h"
#include "platform/TokenSeal.h"

namespace blendrix {

namespace {

constexpr std::size_t ID_HEX = 32;
constexpr std::size_t TOKEN_HEX = 64;

bool LowerHex(const std::string& text, std::size_t length) {
    if (text.size() != length)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// "<id>.<token>", the one text that is sealed.
bool Split(const std::string& text, ServicesAccount::Credentials& out) {
    // Exactly 97 characters pass: 32 for the id, the dot, and 64 for the token. `out` is written
    // only once both parts have been checked.
    if (text.size() != ID_HEX + 1 + TOKEN_HEX || text[ID_HEX] != '.')
        return false;
    ServicesAccount::Credentials c{text.substr(0, ID_HEX), text.substr(ID_HEX + 1)};
    if (!LowerHex(c.playerId, ID_HEX) || !LowerHex(c.token, TOKEN_HEX))
        return false;
    out = std::move(c);
    return true;
}

}  // namespace

ServicesAccount::ServicesAccount(std::string url, std::string name, PreferenceStore& s,
                                 std::string id)
    : baseUrl(std::move(url)), playerName(std::move(name)), store(s), deviceId(std::move(id)) {
    const std::string sealed = store.GetString(PREFERENCE_KEY, "");
    if (sealed.empty())
        return;
    const auto opened = TokenSeal::Open(sealed, deviceId);
    if (!opened || !Split(*opened, credentials)) {
        engine::Log::Warning(
            "Game services: the stored player does not open on this machine; a new one "
            "registers");
        credentials = {};
    }
}

// Writes a last unsaved change, so the store must outlive the account.
ServicesAccount::~ServicesAccount() {
    Persist();
}

// Returns a copy taken under the lock, so id and token match even if another thread replaces the
// player right after.
ServicesAccount::Credentials ServicesAccount::Current() const {
    std::lock_guard lock(mutex);
    return credentials;
}

std::string ServicesAccount::AuthorizationHeader(const Credentials& c) {
    return "Authorization: Bearer " + c.playerId + "." + c.token;
}

bool ServicesAccount::EnsureRegistered(const std::atomic<bool>* cancel) {
    // Held through the whole request: a second caller waits here and then finds the new player
    // instead of registering another. `mutex` is taken only briefly, so Current does not wait for
    // the network.
    std::lock_guard one(registering);
    if (Current().Valid())
        return true;
    HttpClient::Limits limits;
    limits.maxBodyBytes = 16 * 1024;
    limits.maxRedirects = 0;
    HttpClient::Request request;
    request.method = "POST";
    request.url = baseUrl + "/v1/players";
    request.headers = {"Content-Type: application/json"};
    request.body = ServicesJson::Registration(playerName);
    const HttpClient::Response response = HttpClient(limits).Send(request, cancel);
    if (response.outcome == HttpClient::Outcome::Cancelled)
        return false;
    if (response.outcome != HttpClient::Outcome::Ok) {
        engine::Log::Warning("Game services: cannot register at " + baseUrl + ": " +
                             response.error);
        return false;
    }
    Credentials fresh;
    std::string id, token;
    // Joined and split again to hold the answer to the same form the constructor demands of the
    // stored text.
    if (!ServicesJson::ReadRegistration(response.body, id, token) ||
        !Split(id + "." + token, fresh)) {
        engine::Log::Warning("Game services: " + baseUrl + " answered the registration oddly");
        return false;
    }
    std::lock_guard lock(mutex);
    credentials = std::move(fresh);
    changed = true;
    return true;
}

void ServicesAccount::Forget(const Credentials& stale) {
    std::lock_guard lock(mutex);
    // Two requests sent with the same old player can both be rejected; the second must not wipe
    // the player registered in between.
    if (credentials.playerId != stale.playerId)
        return;  // already replaced
    engine::Log::Warning(
        "Game services: the server no longer knows this player; a new one "
        "registers");
    credentials = {};
    changed = true;
}

void ServicesAccount::Persist() {
    Credentials now;
    {
        std::lock_guard lock(mutex);
        if (!changed)
            return;
        // Cleared together with taking the copy: a change made while the copy is being sealed sets
        // the flag again and goes with the next Persist.
        changed = false;
        now = credentials;
    }
    if (!now.Valid()) {
        store.DeleteKey(PREFERENCE_KEY);
        return;
    }
    const std::string sealed = TokenSeal::Seal(now.playerId + "." + now.token, deviceId);
    if (sealed.empty()) {
        engine::Log::Warning("Game services: the player cannot be sealed; it lasts this session");
        return;
    }
    store.SetString(PREFERENCE_KEY, sealed);
}

}  // namespace blendrix
