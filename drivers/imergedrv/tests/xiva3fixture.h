// A core with the XiVA3 link on the simulated third-generation server, zone players that record
// what the link routes to them, an AV-mode input bound to the link, and panel clients.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/imergedrv/imergedbproc.h"
#include "drivers/imergedrv/imergemsinput.h"
#include "drivers/imergedrv/imergemsinterface.h"
#include "drivers/imergedrv/sim/xiva3server.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace qmtest {

// A zone player as the link sees it: what it was handed, and the modes it was given.
class CRecordingPlayer : public CSystemComponent, public CBridgeClient, public CImergeMSPlayer {
public:
    explicit CRecordingPlayer(Kind kind) : CSystemComponent(nullptr), m_kind(kind) {}
    Kind PlayerKind() const override { return m_kind; }
    void OnImergeMessage(int zone, int kind, char, const char* text, int length) override {
        std::lock_guard<std::mutex> lock(m_lock);
        m_messages.push_back(std::to_string(zone) + "/" + std::to_string(kind) + " " + std::string(text) + " (" +
                             std::to_string(length) + ")");
    }
    void OnImergeConnect() override { ++connects; }
    void SetModeOn(int on) override { modeOn = on; }
    void OnLinkModeChanged(int mode) override { linkMode = mode; }
    std::vector<std::string> Messages() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_messages;
    }

    std::atomic<int> connects{0};
    std::atomic<int> modeOn{-1};
    std::atomic<int> linkMode{-1};

private:
    Kind m_kind;
    std::mutex m_lock;
    std::vector<std::string> m_messages;
};

// Work run on the link's thread (where the fake clock holds still while the link waits).
class CCallProc : public CImergeProc {
public:
    explicit CCallProc(std::function<void()> work) : m_work(std::move(work)) {}
    int DoProc(CImergeInterface*, int) override {
        m_work();
        return 1;
    }

private:
    std::function<void()> m_work;
};

class XiVA3Fixture : public PluginCoreTest {
protected:
    static constexpr std::int16_t kSink = 300;
    using Kind = CImergeMSPlayer::Kind;

    void SetUp() override {
        ASSERT_TRUE(wire.IsOpen());
        CServerHost::AddClient(&panel);
        CServerHost::AddClient(&second);
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
        CServerHost::RemoveClient(&panel);
        CServerHost::RemoveClient(&second);
    }
    std::string House(int mode, const std::string& port) {
        return R"({ "trace": true, "links": [ { "name": "LYF", "interface": 51, "choice": )" + std::to_string(mode) +
               R"(, "tcp": { "host": "127.0.0.1")" + port +
               R"( }, "settings": { "ArtPort": ")" + std::to_string(server.art.Port()) + R"(" } } ],
          "components": [ { "name": "AV", "type": 17006, "settings": { "Link": "LYF" },
                            "points": [ { "name": "Audio", "id": 1 }, { "name": "Video", "id": 2 } ] })" +
               components + " ] }";
    }
    // The house loaded with the players (kind and zone) attached, and the link running.
    bool Load(int mode = CImergeMSInterface::kModeServer, std::vector<std::pair<Kind, int>> zones = {{Kind::kAudio, 1}, {Kind::kMovie, 1}}) {
        if (!LoadHouse(QM_IMERGEDRV, House(mode, R"(, "port": )" + std::to_string(wire.Port())))) return false;
        link = dynamic_cast<CImergeMSInterfaceTCP*>(system->LinkByName("LYF"));
        if (!link) return false;
        for (const auto& [kind, zone] : zones) {
            auto* player = new CRecordingPlayer(kind);
            player->SetDeviceNetID(zone);
            system->AddComponent(player, kind == Kind::kAudio ? 3 : 18);
            link->AddClient(player);
            players.push_back(player);
        }
        system->StartStepping();
        return true;
    }
    // Connected and every subscription answered.
    bool Started() {
        return PassUntil([&] { return link->CoverArt().IsRead() && link->NCommands() == 0; });
    }

    template <typename F>
    auto Server(F read) {
        auto lock = wire.Lock();
        return read();
    }
    std::vector<std::string> Bodies(const std::string& prefix = "") {
        return Server([&] { return server.Bodies(prefix); });
    }
    int Count(const std::string& prefix) {
        return Server([&] { return server.Count(prefix); });
    }
    int Records(std::int16_t id, CServerClient& client) {
        int n = 0;
        for (const auto& bytes : client.Received()) n += reinterpret_cast<const QMT_HEADER*>(bytes.data())->nMessageID == id;
        return n;
    }
    // Asks for a list and waits for its size to reach the panel: the list, or null.
    CImergeInterface::QueryPtr Browse(int type, int p1, int p2, CServerClient* client = nullptr) {
        CServerClient& asking = client ? *client : panel;
        const int before = Records(CDBQuery::kListReply, asking);
        link->HandleSortRequest(type, p1, p2, 0, &asking, kSink, 0);
        CImergeInterface::QueryPtr query = link->FindQuery(type, p1, p2);
        if (!PassUntil([&] { return Records(CDBQuery::kListReply, asking) > before; })) return nullptr;
        return query;
    }
    static std::vector<std::string> Texts(const CDBQuery& query) {
        std::vector<std::string> texts;
        for (int i = 0; i < query.NData(); ++i) texts.push_back(query.Data(i)->Text());
        return texts;
    }
    // A picture page of the art port that announces its length.
    static FakeHttpServer::Reply Picture(const std::string& bytes, int announced) {
        FakeHttpServer::Reply reply;
        reply.bytes = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(announced) + "\r\n\r\n" + bytes;
        reply.close = true;
        return reply;
    }
    CImergeMSInput* Input() { return Component<CImergeMSInput>("AV"); }
    std::pair<int, int> Points() {
        CImergeMSInput* input = Input();
        return {input->IOByDeviceID(1)->State(), input->IOByDeviceID(2)->State()};
    }

    // Further components of the house, each with its leading comma.
    std::string components;
    XiVA3Server server;
    DeviceWire wire{server, DeviceWire::Transport::kTcp, 0};
    CServerClient panel{7};
    CServerClient second{8};
    CImergeMSInterfaceTCP* link = nullptr;
    std::vector<CRecordingPlayer*> players;
};

}  // namespace qmtest
