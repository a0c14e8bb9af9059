// Finding the cameras on the local network: a search broadcast every 1500 ms for 10 seconds, and
// every answer with a right checksum and the tags a camera gives turned into a device to adopt.
#include <algorithm>
#include <cstdio>

#include "common/qmtime.h"
#include "drivers/panacamdrv/panacamera.h"
#include "drivers/panacamdrv/panacamports.h"
#include "drivers/panacamdrv/setuppacket.h"
#include "varkel/system/udp.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/system/system.h"

namespace {

using panasetup::MAC;

bool Known(const MAC& mac, const std::vector<CDeviceConfig>& found) {
    if (CSystem* system = CSystem::Instance())
        for (CSystemComponent* component : system->Components())
            if (auto* camera = dynamic_cast<CPanaCamera*>(component); camera && camera->CameraMAC() == mac) return true;
    return std::any_of(found.begin(), found.end(), [&](const CDeviceConfig& device) {
        return device.data.size() >= mac.size() && std::equal(mac.begin(), mac.end(), device.data.begin());
    });
}

// The device an answer names, when it holds every tag a camera's answer has.
std::optional<CDeviceConfig> DeviceOf(const panasetup::CPacket& answer) {
    using namespace panasetup;
    const auto kind = answer.Value(kKind, 1), mask = answer.Value(kMask, 4), address = answer.Value(kAddress, 4),
               port = answer.Value(kHttpPort, 2);
    const auto serial = answer.Text(kSerial), model = answer.Text(kModel);
    if (!kind || !mask || !address || !port || !serial || !model) return std::nullopt;
    char dotted[16];
    std::snprintf(dotted, sizeof dotted, "%d.%d.%d.%d", (*address)[0], (*address)[1], (*address)[2], (*address)[3]);
    CDeviceConfig device;
    device.type = CPanaCamera::kSeries;
    device.name = CQMString((*model + " at (" + dotted + ")").c_str());
    const MAC mac = answer.Camera();
    device.data.assign(mac.begin(), mac.end());
    device.data.insert(device.data.end(), address->begin(), address->end());
    device.data.insert(device.data.end(), port->begin(), port->end());
    return device;
}

}  // namespace

void CPanaCamera::FindNewDevices(std::vector<CDeviceConfig>& found) {
    CUDP sender;
    CUDP answers(PanaAnswerPort());
    const std::vector<std::uint8_t> search = panasetup::Build(SetUpHeader(panasetup::kSearch, 0), panasetup::SearchPayload());
    const CQMTimer searching;
    CQMTimer sinceBroadcast;
    std::uint8_t datagram[panasetup::kMaxDatagram];
    while (searching.Elapsed() < kSearchMs) {
        if (sinceBroadcast.Elapsed() > kBroadcastMs) {
            sender.SendBroadcast(search.data(), static_cast<int>(search.size()), PanaRequestPort());
            sinceBroadcast.Restart();
        }
        const int n = answers.Receive(datagram, sizeof datagram);
        if (const auto answer = panasetup::CPacket::Read(datagram, n)) {
            if (!Known(answer->Camera(), found))
                if (auto device = DeviceOf(*answer)) found.push_back(std::move(*device));
        }
        QMSleep(kPollMs);
    }
}

int CPanaCamera::LoadFrom(const CDeviceConfig& device) {
    if (device.data.size() < 12) return 0;
    {
        std::lock_guard<std::mutex> lock(m_macLock);
        std::copy(device.data.begin(), device.data.begin() + 6, m_mac.begin());
    }
    char address[16];
    std::snprintf(address, sizeof address, "%d.%d.%d.%d", device.data[6], device.data[7], device.data[8], device.data[9]);
    SetIP(address);
    SetPort((device.data[10] << 8) | device.data[11]);
    return 1;
}

int CPanaCamera::SetNetConfig(const std::string& host, int port) {
    if (host.empty() || port <= 0 || port > 65535) return 0;
    // The owner's new address stands over the saved one.
    SetHouseAddress(host, port);
    if (CameraMAC() == MAC{}) {
        m_nConfigState.store(kConfigured);
    } else {
        AskConfigThreadToStop();
        m_nConfigState.store(kPushAddress);
    }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    return 1;
}
