// The touch player's JSON connection against the touch-interface simulator: the requests' framing,
// the Bayeux replies and the streamed answers to the data requests and their subscriptions.
#include <gtest/gtest.h>

#include <regex>

#include "drivers/logitechdrv/jsonclient.h"
#include "drivers/logitechdrv/sim/touchclient.h"
#include "drivers/logitechdrv/tests/squeezeboxfixture.h"
#include "varkel/runtime/timeserver.h"

namespace {

using qmtest::TouchClient;
using Json = TouchClient::Json;

// Beside the fixture's two players: the touch model "Kitchen" at 127.0.0.4, where its interface
// runs (the client of index 2), and a SoundBridge "Porch" at 127.0.0.5; the house's zone is UTC+5.
class JSONClientTest : public qmtest::SqueezeBoxTest {
protected:
    static constexpr const char* kKitchenId = "00:04:20:aa:bb:cc";

    std::string House() const override {
        const std::string p = std::to_string(serverPort);
        return R"({"address": "127.0.0.1", "timeZone": 5, "components": [
            {"name": "Lounge", "type": 5010, "tcp": {"host": "127.0.0.2", "port": )" + p + "}, " + Settings() + R"(},
            {"name": "Study", "type": 5009, "tcp": {"host": "127.0.0.3", "port": )" + p + "}, " + Settings() + R"(},
            {"name": "Kitchen", "type": 5023, "play": "Music\\song.mp3", "tcp": {"host": "127.0.0.4", "port": )" + p + "}, " + Settings() + R"(},
            {"name": "Porch", "type": 5008, "tcp": {"host": "127.0.0.5", "port": )" + p + "}, " + Settings() + "}]}";
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SqueezeBoxTest::SetUp());
        kitchen = Component<CSqueezeBox>("Kitchen");
        ASSERT_TRUE(kitchen);
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void TearDown() override {
        CTimeServer::Reset();
        SqueezeBoxTest::TearDown();
    }

    // One request, its response's array.
    static Json Ask(TouchClient& client, const Json& messages) {
        client.Post(messages);
        const auto response = client.ReadResponse();
        return response ? response->json : Json();
    }
    static std::string Handshake(TouchClient& client) {
        const Json replies = Ask(client, Json::array({TouchClient::Handshake(kKitchenId)}));
        return replies.size() == 1 ? replies[0].value("clientId", "") : "";
    }
    // Handshake and connect: the connection streams from then on.
    static std::string Stream(TouchClient& client) {
        const std::string id = Handshake(client);
        client.Post(Json::array({TouchClient::Connect(id)}));
        const auto header = client.ReadStreamHeader();
        EXPECT_TRUE(header && header->find("Transfer-Encoding: chunked\r\n") != std::string::npos);
        EXPECT_TRUE(client.ReadChunk());
        return id;
    }
    static std::vector<std::string> Keys(const Json& object) {
        std::vector<std::string> keys;
        if (!object.is_object()) return keys;
        for (auto member = object.begin(); member != object.end(); ++member) keys.push_back(member.key());
        return keys;
    }
    // The answer's data, from the chunk the streaming client reads.
    static Json AnswerData(TouchClient& stream) {
        const auto chunk = stream.ReadChunk();
        return chunk && chunk->size() == 1 ? (*chunk)[0]["data"] : Json();
    }

    CSqueezeBox* kitchen = nullptr;
};

TEST_F(JSONClientTest, TheBayeuxMessagesAreAnsweredWithTheirMembersInOrder) {
    TouchClient client(2, jsonPort);
    ASSERT_TRUE(client.IsOpen());
    // Before a handshake the client id is the number 32767; a handshake without a MAC gets nothing.
    Json replies = Ask(client, Json::array({TouchClient::HandshakeWithoutMAC(), TouchClient::Subscribe("x", "/slim/serverstatus")}));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], (Json{{"clientId", 32767}, {"channel", "/meta/subscribe"}, {"subscription", "/slim/serverstatus"}, {"successful", true}}));
    EXPECT_EQ(Keys(replies[0]), (std::vector<std::string>{"clientId", "channel", "subscription", "successful"}));

    const std::uint32_t tick = platform::TickCount();
    client.Post(Json::array({TouchClient::Handshake(kKitchenId), TouchClient::Reconnect("")}));
    const auto response = client.ReadResponse();
    ASSERT_TRUE(response);
    const std::regex header(
        "HTTP/1\\.1 200 OK\r\nServer: KEVA Controller\r\nCache-Control: no-cache\r\nPragma: no-cache\r\nContent-Length: ([0-9]+)\r\n"
        "Content-Type: application/json\r\nExpires: -1\r\nX-Time-To-Serv: [0-9]+\\.[0-9]{16}\r\n\r\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(response->header, match, header)) << response->header;
    EXPECT_EQ(std::stoul(match[1]), response->body.size());
    ASSERT_EQ(response->json.size(), 2u);
    const Json& handshake = response->json[0];
    EXPECT_EQ(Keys(handshake), (std::vector<std::string>{"clientId", "supportedConnectionTypes", "version", "channel", "advice", "successful"}));
    EXPECT_EQ(handshake["clientId"], std::to_string(tick));
    EXPECT_EQ(handshake["supportedConnectionTypes"], (Json{"long-polling", "streaming"}));
    EXPECT_EQ(handshake["advice"], (Json{{"interval", 5000}, {"reconnect", "retry"}}));
    EXPECT_EQ(Keys(handshake["advice"]), (std::vector<std::string>{"interval", "reconnect"}));
    const Json& reconnect = response->json[1];
    EXPECT_EQ(Keys(reconnect), (std::vector<std::string>{"timestamp", "error", "channel", "advice", "successful"}));
    EXPECT_EQ(reconnect["error"], "invalid clientId");
    EXPECT_EQ(reconnect["advice"], (Json{{"interval", 0}, {"reconnect", "handshake"}}));
    EXPECT_EQ(reconnect["successful"], false);

    // A connect: the stream's header, then every reply as a chunk.
    client.Post(Json::array({TouchClient::Connect(handshake["clientId"])}));
    const auto stream = client.ReadStreamHeader();
    ASSERT_TRUE(stream);
    EXPECT_TRUE(std::regex_match(*stream, std::regex("HTTP/1\\.1 200 OK\r\nServer: KEVA Controller\r\nCache-Control: no-cache\r\nPragma: no-cache\r\n"
                                                     "Transfer-Encoding: chunked\r\nContent-Type: application/json\r\nExpires: -1\r\n"
                                                     "X-Time-To-Serv: [0-9]+\\.[0-9]{16}\r\n\r\n")))
        << *stream;
    const auto connect = client.ReadChunk();
    ASSERT_TRUE(connect && connect->size() == 1);
    EXPECT_EQ(Keys((*connect)[0]), (std::vector<std::string>{"timestamp", "clientId", "channel", "successful"}));
    // The timestamp: the controller's time moved back by the house's zone.
    CQMTime gmt = CTimeServer::LocalTime();
    gmt.AddHours(-5);
    const std::string timestamp = (*connect)[0]["timestamp"];
    EXPECT_TRUE(std::regex_match(timestamp, std::regex("(Mon|Tue|Wed|Thu|Fri|Sat|Sun), [0-9]{1,2} [A-Z][a-z]{2} [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} GMT"))) << timestamp;
    char expected[32];
    std::snprintf(expected, sizeof expected, " %d %02d:%02d:", gmt.Year(), gmt.Hour(), gmt.Minute());
    EXPECT_NE(timestamp.find(expected), std::string::npos) << timestamp;
    // A further request on the streaming connection is a chunk too.
    client.Post(Json::array({TouchClient::HandshakeWithoutMAC()}));
    EXPECT_EQ(client.ReadChunk(), Json::array());
}

TEST_F(JSONClientTest, RequestsAreTakenWholeByTheirContentLength) {
    TouchClient client(2, jsonPort);
    // Split over three segments, and two in one segment.
    client.Post(Json::array({TouchClient::Subscribe("", "/a")}), 3);
    auto response = client.ReadResponse();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->json[0]["subscription"], "/a");
    client.PostTwo(Json::array({TouchClient::Subscribe("", "/b")}), Json::array({TouchClient::Subscribe("", "/c")}));
    response = client.ReadResponse();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->json[0]["subscription"], "/b");
    response = client.ReadResponse();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->json[0]["subscription"], "/c");
    // A body that is not JSON: an empty array, and the connection goes on.
    client.PostRaw("[{\"channel\":", "12");
    response = client.ReadResponse();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->body, "[]");
    EXPECT_TRUE(Traced("not JSON"));
    client.PostRaw("[]", "2");
    response = client.ReadResponse();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->body, "[]");

    // A missing, malformed or oversized Content-Length ends the connection.
    for (const std::optional<std::string>& length : {std::optional<std::string>(), std::optional<std::string>("12x"), std::optional<std::string>("-1"),
                                                     std::optional<std::string>("99999999999999999999999"), std::optional<std::string>("100000")}) {
        TouchClient bad(2, jsonPort);
        bad.PostRaw("[]", length);
        EXPECT_TRUE(bad.ClosedByServer()) << length.value_or("none");
        EXPECT_FALSE(bad.ReadResponse(0));
    }
    // A full buffer without a whole request.
    TouchClient flood(2, jsonPort);
    flood.SendRaw(std::string(CJSONClient::kBufferBytes, 'x'));
    EXPECT_TRUE(flood.ClosedByServer());
    EXPECT_TRUE(Traced("the receive buffer is full without a whole request"));
    // The good client is still served.
    client.PostRaw("[]", "2");
    EXPECT_TRUE(client.ReadResponse());
}

TEST_F(JSONClientTest, DataRequestsAreAnsweredOnTheStreamTheyName) {
    TouchClient stream(2, jsonPort), requests(2, jsonPort);
    const std::string id = Stream(stream);
    ASSERT_FALSE(id.empty());

    // The reply goes to the requester, the answer to the stream; the 5008 is never listed.
    Json replies = Ask(requests, Json::array({TouchClient::Request(7, id, "", Json{"serverstatus", 0, 50})}));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], (Json{{"clientId", 32767}, {"id", 7}, {"channel", "/slim/request"}, {"successful", true}}));
    const auto answer = stream.ReadChunk();
    ASSERT_TRUE(answer && answer->size() == 1);
    EXPECT_EQ(Keys((*answer)[0]), (std::vector<std::string>{"data", "id", "channel", "ext"}));
    EXPECT_EQ((*answer)[0]["id"], 7);
    EXPECT_EQ((*answer)[0]["channel"], "/" + id + "/slim/serverstatus");
    EXPECT_EQ((*answer)[0]["ext"], (Json{{"priority", ""}}));
    const Json& status = (*answer)[0]["data"];
    EXPECT_EQ(Keys(status), (std::vector<std::string>{"other player count", "info total albums", "player count", "version", "players_loop", "uuid",
                                                      "sn player count", "info total artists", "info total songs", "info total genres"}));
    EXPECT_EQ(status["player count"], 3);
    EXPECT_EQ(status["uuid"], lounge->Server()->UUID());
    ASSERT_EQ(status["players_loop"].size(), 3u);
    std::vector<std::string> names;
    for (const Json& player : status["players_loop"]) names.push_back(player["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"Lounge", "Study", "Kitchen"}));
    EXPECT_EQ(status["players_loop"][2],
              (Json{{"seq_no", "0"}, {"playerid", "00:00:00:00:00:00"}, {"displaytype", "none"}, {"connected", 0}, {"name", "Kitchen"},
                    {"uuid", std::string(32, '0')}, {"isplayer", 1}, {"canpoweroff", 1}, {"power", "1"}}));

    // The touch player's id: the first player without a MAC placed at its address adopts it; its
    // sequence number is kept.
    Ask(requests, Json::array({TouchClient::Request(8, id, kKitchenId, Json{"status", "-", 1, "menu:menu", "seq_no:5"})}));
    Json data = AnswerData(stream);
    EXPECT_EQ(kitchen->MAC(), (std::array<std::uint8_t, 6>{0x00, 0x04, 0x20, 0xAA, 0xBB, 0xCC}));
    EXPECT_EQ(lounge->MAC(), (std::array<std::uint8_t, 6>{}));
    EXPECT_EQ(data["player_name"], "Kitchen");
    EXPECT_EQ(data["seq_noe"], 5);
    EXPECT_EQ(data["player_ip"], "127.0.0.4:" + std::to_string(serverPort));
    EXPECT_EQ(data["preset_loop"], Json(std::vector<int>(10, 0)));
    EXPECT_EQ(data["base"]["actions"]["cmd"], Json{"contextmenu"});
    EXPECT_TRUE(data["playlist_timestamp"].is_number_float());
    EXPECT_EQ(Keys(data).front(), "seq_noe");
    EXPECT_EQ(Keys(data).back(), "playlist_timestamp");

    // The other commands, in their order of testing.
    CTimeServer::SetTimeZone(2);
    struct Case {
        Json commands;
        Json data;
    };
    CQMTime moved = CTimeServer::LocalTime();
    moved.AddHours(2);
    const std::int64_t epoch = platform::EpochMsFromSystemTime(moved.GetSystemTime()) / 1000;
    const Json menu{{"count", 1}, {"item_loop", {{{"text", "KEVA"}, {"weight", 11}, {"id", "myMusic"}, {"isANode", 1}, {"node", "home"}}}}};
    const Json menuStatus = Json::array(
        {"menustatus",
         Json::array({{{"actions", {{"do", {{"cmd", {"power", 0}}, {"player", 0}}}}}, {"text", "Turn Off Receiver"}, {"weight", 100}, {"id", "playerpower"}, {"node", "home"}}}),
         "add", kKitchenId});
    for (const Case& c : {Case{{"firmwareupgrade", "firmwareVersion:7.5"}, {{"relativeFirmwareUrl", "/firmware/none.bin"}, {"firmwareUpgrade", 0}}},
                          Case{{"menustatus"}, menuStatus}, Case{{"menu", 0, 100, "direct:1"}, menu}, Case{{"menu", 0, 100}, Json::object()},
                          Case{{"status", "-", 1}, Json::object()}, Case{{"date"}, {{"date", "0000-00-00T00:00:00+00:00"}, {"date_epoch", epoch}}}}) {
        Ask(requests, Json::array({TouchClient::Request(9, id, kKitchenId, c.commands)}));
        data = AnswerData(stream);
        EXPECT_EQ(data, c.data) << c.commands.dump();
        EXPECT_EQ(Keys(data), Keys(c.data)) << c.commands.dump();
    }

    // A request from another address gets its reply, but the stream is not given it.
    TouchClient elsewhere(3, jsonPort);
    replies = Ask(elsewhere, Json::array({TouchClient::Request(10, id, kKitchenId, Json{"serverstatus", 0, 50})}));
    EXPECT_EQ(replies.size(), 1u);
    // Nor is a request naming a client id nobody holds given to anyone.
    Ask(requests, Json::array({TouchClient::Request(11, "999", kKitchenId, Json{"serverstatus"})}));
    Ask(requests, Json::array({TouchClient::Request(12, id, kKitchenId, Json{"date"})}));
    const auto next = stream.ReadChunk();
    ASSERT_TRUE(next);
    EXPECT_EQ((*next)[0]["id"], 12);
    EXPECT_TRUE(Traced("from another address: not delivered"));
}

TEST_F(JSONClientTest, ASubscriptionIsAnsweredEveryIntervalAndAnIdenticalOneReplacesIt) {
    TouchClient stream(2, jsonPort), requests(2, jsonPort);
    const std::string id = Stream(stream);
    const Json subscription = Json::array({TouchClient::Request(3, id, kKitchenId, Json{"status", "-", 1, "menu:menu", "subscribe:10"})});
    Ask(requests, subscription);
    ASSERT_EQ(AnswerData(stream)["player_name"], "Kitchen");
    // The same subscription again: answered at once, and from then on once per interval.
    Ask(requests, subscription);
    ASSERT_EQ(AnswerData(stream)["player_name"], "Kitchen");
    Advance(5000);
    EXPECT_FALSE(stream.ReadChunk(300));
    Advance(6100);
    const auto repeated = stream.ReadChunk();
    ASSERT_TRUE(repeated);
    EXPECT_EQ((*repeated)[0]["id"], 3);
    EXPECT_FALSE(stream.ReadChunk(300));
    Advance(11100);
    EXPECT_TRUE(stream.ReadChunk());
    EXPECT_FALSE(stream.ReadChunk(300));
}

TEST_F(JSONClientTest, AQuietConnectionIsClosedAfterTwoMinutes) {
    TouchClient client(2, jsonPort);
    Handshake(client);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return lounge->Server()->NJSONClients() == 1; }, 5000));
    Advance(60000);
    EXPECT_FALSE(client.ClosedByServer(300));
    Advance(61000);
    EXPECT_TRUE(client.ClosedByServer());
    EXPECT_TRUE(Traced("No Activity"));
    // Closed clients are removed; a peer that hangs up is too.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return lounge->Server()->NJSONClients() == 0; }, 5000));
    {
        TouchClient gone(2, jsonPort);
        Handshake(gone);
        ASSERT_TRUE(qmtest::WaitUntil([&] { return lounge->Server()->NJSONClients() == 1; }, 5000));
    }
    EXPECT_TRUE(qmtest::WaitUntil([&] { return lounge->Server()->NJSONClients() == 0; }, 5000));
}

TEST_F(JSONClientTest, TheTouchPlayerPlaysWhileItsInterfaceFollowsTheStatus) {
    const std::array<std::uint8_t, 6> mac = {0x00, 0x04, 0x20, 0xAA, 0xBB, 0xCC};
    qmtest::SlimProtoPlayer player(2, serverPort, playerPort, 7, mac);
    ASSERT_TRUE(player.IsOpen());
    ASSERT_TRUE(player.Connect());
    ASSERT_TRUE(PassUntil([&] { return kitchen->HasControl(); }));
    EXPECT_EQ(kitchen->MAC(), mac);
    // The touch model's start-up: "setd" and "aude" follow the hello.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return player.Count("aude") == 1 && player.Count("setd") == 2; }, 5000));
    ASSERT_EQ(kitchen->MP3Source().PlaylistCommand(5008), 1);
    ASSERT_TRUE(RunUntil([&] { return player.DecodedSamples() > 44100; }, 30)) << TraceLog().substr(0, 6000);

    TouchClient stream(2, jsonPort), requests(2, jsonPort);
    const std::string id = Stream(stream);
    ASSERT_FALSE(id.empty());
    Ask(requests, Json::array({TouchClient::Request(1, id, kKitchenId, Json{"status", "-", 1, "menu:menu", "subscribe:30"})}));
    Json data = AnswerData(stream);
    EXPECT_EQ(data["player_name"], "Kitchen");
    EXPECT_EQ(data["player_connected"], 1);
    Ask(requests, Json::array({TouchClient::Request(2, id, kKitchenId, Json{"menu", 0, 100, "direct:1"})}));
    data = AnswerData(stream);
    ASSERT_EQ(data["item_loop"].size(), 1u);
    EXPECT_EQ(data["item_loop"][0]["text"], "KEVA");
    // The player goes on playing.
    const long decoded = player.DecodedSamples();
    EXPECT_TRUE(RunUntil([&] { return player.DecodedSamples() > decoded + 44100; }, 30));
    EXPECT_EQ(kitchen->State(), CSqueezeBox::kPlaying);
}

}  // namespace
