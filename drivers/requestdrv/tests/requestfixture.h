// A core with the F.Series link on the simulated server: its control port on a loopback TCP
// port, its roll call answered on loopback, its web interface on a loopback web server; zone
// components that record what the link hands them, and panel clients.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "drivers/requestdrv/requestinterface.h"
#include "drivers/requestdrv/requestzone.h"
#include "drivers/requestdrv/sim/requestserver.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace qmtest {

// A zone component as the link sees it: the frames it was handed (with the commands still queued
// when each came) and its connect notices.
class CRecordingZone : public CSystemComponent, public CBridgeClient, public CRequestZone {
public:
    CRecordingZone(int zoneByte, CRequestInterface*& link) : CSystemComponent(nullptr), m_nZone(zoneByte), m_link(link) {}
    int ZoneByte() const override { return m_nZone; }
    void OnLinkConnected() override { ++connects; }
    void ProcessMessage(const std::uint8_t* frame, int length) override {
        std::lock_guard<std::mutex> lock(m_lock);
        m_frames.emplace_back(reinterpret_cast<const char*>(frame), static_cast<std::size_t>(length));
        queuedAtFrame = m_link ? m_link->NQueuedCommands() : -1;
    }
    std::vector<std::string> Frames() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_frames;
    }

    std::atomic<int> connects{0};
    std::atomic<int> queuedAtFrame{-1};

private:
    int m_nZone;
    CRequestInterface*& m_link;
    std::mutex m_lock;
    std::vector<std::string> m_frames;
};

// A free UDP port on loopback for the link's reply socket.
inline int FreeDatagramPort() {
    platform::SocketHandle socket = platform::OpenDatagramSocket();
    platform::SocketAddress bound;
    int port = 0;
    if (platform::BindSocket(socket, platform::MakeSocketAddress(127, 0, 0, 1, 0)) &&
        platform::SocketLocalAddress(socket, bound))
        port = platform::HostPort(bound);
    platform::CloseSocketHandle(socket);
    return port;
}

class RequestFixture : public PluginCoreTest {
protected:
    static constexpr std::int16_t kSink = 300;
    static constexpr const char* kName = "Den Server";

    void SetUp() override {
        ASSERT_TRUE(wire.IsOpen());
        ASSERT_TRUE(rollCall.IsOpen());
        ASSERT_TRUE(library.http.Listening());
        replyPort = FreeDatagramPort();
        ASSERT_GT(replyPort, 0);
        rollCall.SetReplyPort(replyPort);
        CServerHost::AddClient(&panel);
        CServerHost::AddClient(&second);
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        SetThreadPauseHook(nullptr, nullptr);
        StopCore();
        CServerHost::RemoveClient(&panel);
        CServerHost::RemoveClient(&second);
    }
    std::string House(const std::string& choice = "", const std::string& broadcast = "127.0.0.1") {
        return R"({ "trace": true, "links": [ { "name": "ReQuest", "interface": 23, )" + choice +
               R"("tcp": { "host": "127.0.0.1", "port": )" + std::to_string(wire.Port()) +
               R"( }, "settings": { "WebPort": ")" + std::to_string(library.Port()) + R"(", "RollCallPort": ")" +
               std::to_string(rollCall.Port()) + R"(", "ReplyPort": ")" + std::to_string(replyPort) +
               R"(", "BroadcastAddress": ")" + broadcast + R"(" } } ])" +
               (components.empty() ? "" : R"(, "components": )" + components) + " }";
    }
    // The house with its zones (zone bytes) attached; the link runs in steps when told.
    bool Load(std::vector<int> zones = {}, bool run = true, const std::string& choice = "") {
        if (!LoadHouse(QM_REQUESTDRV, House(choice))) return false;
        link = dynamic_cast<CRequestInterface*>(system->LinkByName("ReQuest"));
        if (!link) return false;
        for (int zone : zones) {
            auto* component = new CRecordingZone(zone, link);
            system->AddComponent(component, 3);
            link->AddClient(component);
            recorders.push_back(component);
        }
        if (run) system->StartStepping();
        return true;
    }
    // Connected and the server found by its roll call.
    bool Started() {
        return PassUntil([&] { return !link->ServerName().empty(); });
    }
    std::string Received() {
        auto lock = wire.Lock();
        return control.received;
    }

    // Frames from the server, handed to both zones and taken.
    void Frames(const std::string& frames, int n = 1) {
        const int before = TraceCount("rx: ");
        ASSERT_TRUE(wire.Send(frames));
        ASSERT_TRUE(CommUntil([&] { return TraceCount("rx: ") >= before + 2 * n; }));
    }
    // The test thread's pauses (a roll call's wait, a query's retry wait) on the fake clock: each
    // lets a little real time pass for the peers, and moves the clock by advanceMs.
    void PauseOnFakeClock(std::uint32_t advanceMs) {
        pauseAdvanceMs = advanceMs;
        SetThreadPauseHook(
            [](void* self) {
                auto* fixture = static_cast<RequestFixture*>(self);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                fixture->clock.Advance(fixture->pauseAdvanceMs);
            },
            this);
    }

    std::vector<std::vector<std::uint8_t>> Records(std::int16_t id, CServerClient& client) {
        std::vector<std::vector<std::uint8_t>> found;
        for (const auto& bytes : client.Received())
            if (reinterpret_cast<const QMT_HEADER*>(bytes.data())->nMessageID == id) found.push_back(bytes);
        return found;
    }
    static std::vector<std::string> Texts(const CDBQuery& query) {
        std::vector<std::string> texts;
        for (int i = 0; i < query.NData(); ++i) texts.push_back(query.Data(i)->Text());
        return texts;
    }
    // The scripted library: two artists (one with a UTF-8 name) with their albums and tracks, and
    // playlists with the server's own play-queue copy.
    void FillLibrary() {
        library.artists = {
            {"Abba", "Abba", {{"Arrival", "Arrival", 501, {{11, "Dancing Queen", 230}, {12, "Knowing Me", 242}}},
                              {"Voulez", "Voulez-Vous", 502, {{13, "Chiquitita", 326}}}}},
            {"Bjork", "Bj\xC3\xB6rk", {{"Debut", "Debut", 503, {{21, "Human Behaviour", 252}}}}},
        };
        library.playlists = {{"P1", "Party", {11, 21}}, {"P2", "nowplaying_unshuffled_", {12}},
                             {"P3", "nowplaying_unshuffled_2", {13}}};
    }

    // The house's components, as its JSON list (none when empty).
    std::string components;
    RequestWebLibrary library;
    RequestControlPort control{&library.zones};
    DeviceWire wire{control, DeviceWire::Transport::kTcp, 0};
    RollCallResponder rollCall{1, 3, {{std::string("ARQName: ") + kName + "\nCtrlPort: 3663\nHDAddress: 127.0.0.1\n"}}};
    int replyPort = 0;
    std::atomic<std::uint32_t> pauseAdvanceMs{0};
    CServerClient panel{7};
    CServerClient second{8};
    CRequestInterface* link = nullptr;
    std::vector<CRecordingZone*> recorders;
};

}  // namespace qmtest
