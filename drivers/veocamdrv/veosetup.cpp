// The Veo Observer's hard reset over its UDP set-up protocol: a search broadcast that finds the
// camera (or adopts the one that answers, for a camera still at the network's own address), the
// address set-up that gives it its address, port and login again, and the searches that wait for
// it to come back. As with the camera's answers on TCP, its answers are waited for in real time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "drivers/veocamdrv/veocamera.h"
#include "varkel/system/qmloadipinfo.h"
#include "varkel/system/system.h"
#include "varkel/system/udp.h"

namespace {
constexpr std::uint32_t kSearchMs = 1000;
constexpr std::uint32_t kSearchPollMs = 50;
constexpr std::uint32_t kSetUpMs = 1000;
constexpr int kPings = 10;
constexpr std::uint32_t kPingMs = 100;
constexpr std::uint32_t kDefaultMask = 0x00FFFFFF;  // 255.255.255.0 in network order

using Clock = std::chrono::steady_clock;

// Waits a poll's time unless the worker is told to stop: false then.
bool Pause(const CVeoCamera& camera, std::uint32_t ms) {
    if (camera.CGeneralCommThread::ShutDownFlag()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return !camera.CGeneralCommThread::ShutDownFlag();
}

std::string Dotted(std::uint32_t address) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&address);
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    return text;
}
}  // namespace

int CVeoCamera::SetUpPort() { return SettingsPort("VeoSetupPort", kSetUpPort); }

std::uint32_t CVeoCamera::CameraAddress() const {
    platform::SocketAddress address;
    return CNetworkCommThread::GetSOCKADDR_IN(&address) ? address.address : 0;
}

bool CVeoCamera::Search(CUDP& udp) {
    const std::vector<std::uint8_t> search = veo::SearchDatagram();
    if (!udp.SendBroadcast(search.data(), static_cast<int>(search.size()), SetUpPort())) return false;
    std::uint32_t mask = 0, own = 0;
    const bool net = GetNetInfo(0, &mask, &own) != 0;
    const auto end = Clock::now() + std::chrono::milliseconds(kSearchMs);
    std::uint8_t datagram[veo::kSearchAnswerMax];
    while (Clock::now() < end) {
        const int n = udp.Receive(datagram, sizeof datagram);
        if (n <= 0) {
            if (!Pause(*this, kSearchPollMs)) return false;
            continue;
        }
        const veo::SearchAnswer answer = veo::ReadSearchAnswer(datagram, std::min<int>(n, sizeof datagram));
        if (!answer.ok) return false;
        Trace("Response From %s", Dotted(answer.address).c_str());
        const std::uint32_t camera = CameraAddress();
        // A camera still at the network's own address takes the first camera that answers.
        if (net && camera == (mask & own)) {
            // Its MAC too, so that the address set-up reaches it.
            m_mac = answer.mac;
            SetHouseAddress(Dotted(answer.address), answer.port);
            if (CSystem* system = CSystem::Instance()) {
                system->NotifyWrite();
                system->NotifyConfigChanged();
            }
            return true;
        }
        if (answer.address == camera) {
            m_mac = answer.mac;
            return true;
        }
    }
    return false;
}

bool CVeoCamera::SendSetUp() {
    CUDP udp;
    std::uint32_t mask = kDefaultMask, own = 0;
    GetNetInfo(0, &mask, &own);
    const std::vector<std::uint8_t> setUp = veo::SetUpDatagram(m_mac, CameraAddress(), mask, Port(), UserName(), Password());
    if (!udp.SendBroadcast(setUp.data(), static_cast<int>(setUp.size()), SetUpPort())) return false;
    const auto end = Clock::now() + std::chrono::milliseconds(kSetUpMs);
    std::uint8_t answer[veo::kSearchAnswerMax];
    while (Clock::now() < end) {
        if (const int n = udp.Receive(answer, sizeof answer); n > 0) return n == veo::kSetUpAnswer;
        if (!Pause(*this, kSearchPollMs)) return false;
    }
    // A camera busy taking its new address may not answer at all.
    return true;
}

bool CVeoCamera::HardReset() {
    Trace("Starting Hard Reset");
    CUDP udp;
    if (!Search(udp)) return false;
    Trace("Sending Config...");
    if (!SendSetUp()) {
        Trace("Error in SendConfig()");
        return false;
    }
    Trace("Send Config OK, waiting for ping");
    for (int i = 0; i < kPings; ++i) {
        if (Search(udp)) {
            Trace("Got Ping OK, reset complete");
            return true;
        }
        if (!Pause(*this, kPingMs)) return false;
    }
    Trace("Error Timeout waiting for ping");
    return false;
}
