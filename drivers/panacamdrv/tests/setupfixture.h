#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "common/qmregistry.h"
#include "drivers/panacamdrv/sim/panasetuppeer.h"
#include "panacamfixture.h"

namespace qmtest {

// A camera on the loopback network that answers the set-up protocol, and whose web server comes
// up at the address the controller pushes into it. Broadcasts go to loopback on ports of the
// test's own.
class PanaSetUpTest : public PanaCamTest {
protected:
    static constexpr PanaSetupPeer::MAC kMAC = {0x00, 0x80, 0xF0, 0x12, 0x34, 0x56};

    void SetUp() override {
        requestPort = FreeUdpPort();
        answerPort = FreeUdpPort();
        httpPort = FreePort();
        ASSERT_TRUE(requestPort && answerPort && httpPort);
        CQMRegistry network(CQMString("Network"));
        ASSERT_TRUE(network.WriteString(CQMString("BroadcastAddress"), CQMString("127.0.0.1")));
        CQMRegistry cameras(CQMString("Cameras"));
        ASSERT_TRUE(cameras.WriteInt(CQMString("PanasonicRequestPort"), requestPort));
        ASSERT_TRUE(cameras.WriteInt(CQMString("PanasonicAnswerPort"), answerPort));
        peer = std::make_unique<PanaSetupPeer>(requestPort, answerPort, kMAC, "BB-HCM381A", httpPort);
        ASSERT_TRUE(peer->Listening());
        peer->OnAddress([this](const std::string&) {
            std::lock_guard<std::mutex> lock(m_simLock);
            if (m_bNeverUp || web) return;
            web = std::make_unique<PanaCameraSimulator>(static_cast<std::uint16_t>(httpPort), kUser, m_password);
            if (!m_held.empty()) web->Hold(m_held);
        });
    }
    void TearDown() override {
        PanaCamTest::TearDown();
        peer.reset();
    }
    // A core with the plug-in and a house without cameras.
    void StartEmpty() {
        ASSERT_TRUE(LoadHouse(QM_PANACAMDRV_PLUGIN, R"({ "components": [] })"));
        system->StartStepping();
    }
    // The camera comes up with that login, or never.
    void WebLogin(const std::string& password) {
        std::lock_guard<std::mutex> lock(m_simLock);
        m_password = password;
    }
    // The camera, once up, takes the requests for that page and never answers them.
    void HoldPage(const std::string& path) {
        std::lock_guard<std::mutex> lock(m_simLock);
        m_held = path;
    }
    void NeverUp() {
        std::lock_guard<std::mutex> lock(m_simLock);
        m_bNeverUp = true;
    }
    PanaCameraSimulator* Web() {
        std::lock_guard<std::mutex> lock(m_simLock);
        return web.get();
    }
    // The one camera the search finds, adopted.
    CPanaCamera* AdoptFound() {
        const std::vector<CDeviceConfig> found = system->SearchNewDevices(CPanaCamera::kSeries);
        EXPECT_EQ(found.size(), 1u);
        if (found.size() != 1) return nullptr;
        return dynamic_cast<CPanaCamera*>(system->AdoptDevice(found.front()));
    }
    static int FreeUdpPort() {
        const platform::SocketHandle probe = platform::OpenDatagramSocket();
        if (probe == platform::kNoSocket) return 0;
        platform::SocketAddress local;
        int port = 0;
        if (platform::BindSocket(probe, platform::MakeSocketAddress(127, 0, 0, 1, 0)) && platform::SocketLocalAddress(probe, local))
            port = platform::HostPort(local);
        platform::CloseSocketHandle(probe);
        return port;
    }
    std::vector<std::string> WebCommands() {
        std::vector<std::string> lines;
        if (PanaCameraSimulator* sim = Web())
            for (const PanaCameraSimulator::Command& command : sim->Commands()) lines.push_back(command.method + " " + command.path);
        return lines;
    }

    int requestPort = 0, answerPort = 0, httpPort = 0;
    std::unique_ptr<PanaSetupPeer> peer;

private:
    std::mutex m_simLock;
    std::string m_password = kPassword;
    std::string m_held;
    bool m_bNeverUp = false;
    std::unique_ptr<PanaCameraSimulator> web;
};

}  // namespace qmtest
