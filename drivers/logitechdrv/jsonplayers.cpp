// The players as the touch player's JSON connection sees them: listed, found by the player id of
// a request (a touch player not yet known adopts a player without a MAC), and their sequence
// numbers kept.
#include <cctype>

#include "drivers/logitechdrv/squeezebox.h"
#include "drivers/logitechdrv/squeezeboxserver.h"

namespace {

constexpr std::size_t kPlayerIdLength = 17;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The six bytes of the hexadecimal pairs at 0, 3, ... 15; false when the text holds no such pairs.
bool ReadPlayerId(const std::string& text, std::uint8_t* mac) {
    if (text.size() < kPlayerIdLength) return false;
    for (int i = 0; i < 6; ++i) {
        const int high = HexDigit(text[static_cast<std::size_t>(i) * 3]);
        const int low = HexDigit(text[static_cast<std::size_t>(i) * 3 + 1]);
        if (high < 0 || low < 0) return false;
        mac[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return true;
}

}  // namespace

std::vector<CSqueezeBox::JSONView> CSqueezeBoxServer::PlayerViews() const {
    std::lock_guard<std::mutex> lock(m_playersLock);
    std::vector<CSqueezeBox::JSONView> views;
    for (const CSqueezeBox* player : m_players)
        if (player->IsListedForTouch()) views.push_back(player->JSONState());
    return views;
}

CSqueezeBox* CSqueezeBoxServer::FindPlayer(const std::string& playerId, const platform::SocketAddress& from) {
    std::uint8_t mac[6];
    if (!ReadPlayerId(playerId, mac)) return nullptr;
    // The player that knows the MAC comes first, so that no player without one adopts it.
    for (CSqueezeBox* player : m_players)
        if (player->IsListedForTouch() && player->HasMAC(mac)) return player;
    for (CSqueezeBox* player : m_players)
        if (player->IsListedForTouch() && player->AdoptPlayerId(mac, from)) return player;
    return nullptr;
}

std::optional<CSqueezeBox::JSONView> CSqueezeBoxServer::PlayerView(const std::string& playerId, const platform::SocketAddress& from) {
    std::lock_guard<std::mutex> lock(m_playersLock);
    CSqueezeBox* player = FindPlayer(playerId, from);
    if (!player) return std::nullopt;
    return player->JSONState();
}

void CSqueezeBoxServer::SetPlayerSequence(const std::string& playerId, const platform::SocketAddress& from, int sequence) {
    std::lock_guard<std::mutex> lock(m_playersLock);
    if (CSqueezeBox* player = FindPlayer(playerId, from)) player->SetJSONSequence(sequence);
}
