// The answers to the touch player's data requests: the fixed, minimal content its interface
// needs (server status, player status, home menu, menu status, date, firmware).
#include <cstdio>

#include "drivers/logitechdrv/jsonclient.h"
#include "drivers/logitechdrv/squeezebox.h"
#include "drivers/logitechdrv/squeezeboxserver.h"
#include "platform/clock.h"
#include "varkel/runtime/timeserver.h"

namespace {

CJSONObject Text(const std::string& text) { return CJSONObject::Text(text); }
CJSONObject Number(std::int64_t n) { return CJSONObject::Number(n); }

std::string MACText(const std::array<std::uint8_t, 6>& mac) {
    char text[24];
    std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

std::string UUIDText(const std::array<std::uint8_t, 16>& uuid) {
    std::string text;
    char pair[3];
    for (std::uint8_t b : uuid) {
        std::snprintf(pair, sizeof pair, "%02x", b);
        text += pair;
    }
    return text;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Whether an element after the command contains the text.
bool HasElement(const CJSONObject& commands, const char* part) {
    for (int i = 1; i < commands.Size(); ++i)
        if (Contains(commands.KeyValue(i).TextValue(), part)) return true;
    return false;
}

CJSONObject ServerStatus(const std::vector<CSqueezeBox::JSONView>& players, const std::string& serverUUID) {
    CJSONObject loop = CJSONObject::Array();
    for (const CSqueezeBox::JSONView& player : players)
        loop.Append(CJSONObject::Object()
                        .Add("seq_no", Text(std::to_string(player.sequence)))
                        .Add("playerid", Text(MACText(player.mac)))
                        .Add("displaytype", Text("none"))
                        .Add("connected", Number(player.connected ? 1 : 0))
                        .Add("name", Text(player.name))
                        .Add("uuid", Text(UUIDText(player.uuid)))
                        .Add("isplayer", Number(1))
                        .Add("canpoweroff", Number(1))
                        .Add("power", Text("1")));
    return CJSONObject::Object()
        .Add("other player count", Number(0))
        .Add("info total albums", Text("0"))
        .Add("player count", Number(static_cast<std::int64_t>(players.size())))
        .Add("version", Text("7.5.1"))
        .Add("players_loop", std::move(loop))
        .Add("uuid", Text(serverUUID))
        .Add("sn player count", Number(0))
        .Add("info total artists", Text("0"))
        .Add("info total songs", Text("0"))
        .Add("info total genres", Text("0"));
}

CJSONObject PlayerStatus(const CSqueezeBox::JSONView& player) {
    CJSONObject presets = CJSONObject::Array();
    for (int i = 0; i < 10; ++i) presets.Append(Number(0));
    CJSONObject actions = CJSONObject::Object()
                              .Add("params", CJSONObject::Object().Add("context", Text("playlist")).Add("menu", Text("track")))
                              .Add("itemsParams", Text("params"))
                              .Add("window", CJSONObject::Object().Add("isContextMenu", Number(1)))
                              .Add("cmd", CJSONObject::Array().Append(Text("contextmenu")))
                              .Add("player", Number(0));
    return CJSONObject::Object()
        .Add("seq_noe", Number(player.sequence))
        .Add("mixer volume", Number(0))
        .Add("player_name", Text(player.name))
        .Add("playlist tracks", Number(0))
        .Add("player_connected", Number(player.connected ? 1 : 0))
        .Add("time", Number(0))
        .Add("mode", Text("stop"))
        .Add("alarm_state", Text("none"))
        .Add("preset_loop", std::move(presets))
        .Add("power", Number(1))
        .Add("playlist mode", Text("off"))
        .Add("playlist repeat", Number(0))
        .Add("base", CJSONObject::Object().Add("actions", std::move(actions)))
        .Add("count", Number(0))
        .Add("alarm_next", Number(0))
        .Add("signalStrength", Number(100))
        .Add("playlist shuffle", Number(0))
        .Add("player_ip", Text(player.address))
        .Add("playlist_timestamp", CJSONObject::Real(static_cast<double>(platform::TickCount())));
}

CJSONObject HomeMenu() {
    return CJSONObject::Object()
        .Add("count", Number(1))
        .Add("item_loop", CJSONObject::Array().Append(CJSONObject::Object()
                                                          .Add("text", Text("KEVA"))
                                                          .Add("weight", Number(11))
                                                          .Add("id", Text("myMusic"))
                                                          .Add("isANode", Number(1))
                                                          .Add("node", Text("home"))));
}

CJSONObject MenuStatus(const CSqueezeBox::JSONView& player) {
    CJSONObject power = CJSONObject::Object()
                            .Add("actions", CJSONObject::Object().Add("do", CJSONObject::Object()
                                                                                .Add("cmd", CJSONObject::Array().Append(Text("power")).Append(Number(0)))
                                                                                .Add("player", Number(0))))
                            .Add("text", Text("Turn Off Receiver"))
                            .Add("weight", Number(100))
                            .Add("id", Text("playerpower"))
                            .Add("node", Text("home"));
    return CJSONObject::Array()
        .Append(Text("menustatus"))
        .Append(CJSONObject::Array().Append(std::move(power)))
        .Append(Text("add"))
        .Append(Text(MACText(player.mac)));
}

// Seconds since 1970 of the controller's present time moved on by its zone.
std::int64_t DateEpoch() {
    CQMTime now = CTimeServer::LocalTime();
    now.AddHours(CTimeServer::TimeZone());
    return platform::EpochMsFromSystemTime(now.GetSystemTime()) / 1000;
}

}  // namespace

void CJSONClient::Answer(const CJSONObject& message) {
    const CJSONObject data = message.KeyValue(1);
    if (message.Size() <= 2 || data.ElementType() != CJSONObject::kObject || data.Size() <= 1) return;
    CJSONObject answer = CJSONObject::Object()
                             .Add("data", AnswerData(data.KeyValue(0)))
                             .Add("id", message.KeyValue(0))
                             .Add("channel", data.KeyValue(1))
                             .Add("ext", CJSONObject::Object().Add("priority", Text("")));
    const std::string json = CJSONObject::Array().Append(std::move(answer)).Write();
    // Sent whole even when the peer is slow to read.
    platform::SetSocketNonBlocking(m_socket, false);
    SendChunk(json);
    if (!IsFinished()) platform::SetSocketNonBlocking(m_socket, true);
}

CJSONObject CJSONClient::AnswerData(const CJSONObject& requestArray) {
    const CJSONObject commands = requestArray.KeyValue(1);
    const std::string command = commands.KeyValue(0).TextValue();
    const std::string playerId = requestArray.KeyValue(0).TextValue();
    const auto player = [&] { return m_server.PlayerView(playerId, m_peer).value_or(CSqueezeBox::JSONView()); };
    CJSONObject data = CJSONObject::Object();
    if (Contains(command, "serverstatus")) return ServerStatus(m_server.PlayerViews(), m_server.UUID());
    if (Contains(command, "firmwareupgrade"))
        return data.Add("relativeFirmwareUrl", Text("/firmware/none.bin")).Add("firmwareUpgrade", Number(0));
    if (Contains(command, "menustatus")) return MenuStatus(player());
    if (Contains(command, "menu")) return HasElement(commands, "direct:1") ? HomeMenu() : data;
    if (Contains(command, "status")) return HasElement(commands, "menu:menu") ? PlayerStatus(player()) : data;
    if (Contains(command, "date")) return data.Add("date", Text("0000-00-00T00:00:00+00:00")).Add("date_epoch", Number(DateEpoch()));
    return data;
}
