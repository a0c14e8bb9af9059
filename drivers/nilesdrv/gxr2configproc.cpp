/*
 * Asks a GXR2 unit first for its zones and then for its source slots, and hands each answer to the
 * controller to apply. Each query sends one packet and blocks until the answer or the timeout. A
 * query without an answer ends the run with 0, so the source slots are never asked for when the
 * zones did not come.
 */
#include "drivers/nilesdrv/gxr2configproc.h"

#include "common/qmtime.h"
#include "drivers/nilesdrv/nilesics_eth.h"
#include "varkel/system/system.h"

namespace {
constexpr std::uint8_t kCmdConfig = 3;
constexpr std::uint8_t kZones = 1;
constexpr std::uint8_t kSourceSlots = 2;

// One query and its answer's payload; false when none came.
bool Query(CNilesGXR2_Ethernet& controller, const platform::SocketAddress& unit, std::uint8_t what,
           std::vector<std::uint8_t>& answer) {
    CGXR2Packet packet(kCmdConfig, 0, 0, unit);
    packet.Add(what);
    controller.SendPacket(packet);
    answer = controller.AwaitAnswer(kCmdConfig, unit, CGXR2ConfigProc::kAnswerMs);
    return !answer.empty();
}
}  // namespace

int CGXR2ConfigProc::RunConfigProc(platform::SocketHandle socket, const platform::SocketAddress& unit,
                                   CNilesGXR2_Ethernet& controller) {
    if (socket == platform::kNoSocket) return 0;
    QMSleep(kSettleMs);
    controller.ForgetUnitAddresses();
    controller.ConfigProgress(10, "Query Zone Config");
    std::vector<std::uint8_t> answer;
    if (!Query(controller, unit, kZones, answer)) return 0;
    controller.ConfigProgress(20, "Query Zone Config");
    // The answer still carries its 8-byte header, so an answer of 20 bytes leaves 12 to apply.
    const int zones = controller.ApplyZoneConfig(answer.data() + CGXR2Packet::kHeaderBytes,
                                                 static_cast<int>(answer.size()) - CGXR2Packet::kHeaderBytes);
    if (!Query(controller, unit, kSourceSlots, answer)) return 0;
    const int sources = controller.ApplySourceConfig(answer.data() + CGXR2Packet::kHeaderBytes,
                                                     static_cast<int>(answer.size()) - CGXR2Packet::kHeaderBytes);
    CSystem* system = CSystem::Instance();
    // Only a result of exactly 1 is announced to the system; another nonzero result still counts
    // as success in the return value.
    if (system && (zones == 1 || sources == 1)) {
        system->NotifyConfigChanged();
        system->NotifyInterfaceChanged();
    }
    return zones && sources ? 1 : 0;
}
