// The equipment configuration blocks: stored as the controller sends them, handed to the panel
// whole (GetEquipConfig) and taken back whole (SetEquipConfig), every changed block going to the
// controller with its own set action.
#include <algorithm>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/pooldrv/pentaircontroller.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/system/system.h"

namespace {

constexpr int kRemoteSize = 10;
constexpr int kRemotes = 4;
constexpr int kQuickTouchAt = kRemotes * kRemoteSize;
constexpr int kMacroSize = 14;
constexpr int kMacros = 10;

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

// A block on the panel's record: its length, then its bytes (padded to four, as record data is).
template <typename Block>
void PutBlock(CQMMSG& msg, const Block& block) {
    msg.PutInt(static_cast<int>(block.size()));
    msg.PutData(block.data(), static_cast<int>(block.size()));
}

// Reads a block of the panel's record into place; false when its length is not the block's.
template <typename Block>
bool GetBlock(CQMMSG& msg, Block& block, bool& changed) {
    std::int32_t told = 0;
    if (!msg.GetInt(&told) || told != static_cast<int>(block.size())) return false;
    Block bytes{};
    if (!msg.GetData(bytes.data(), told)) return false;
    changed = bytes != block;
    block = bytes;
    return true;
}

}  // namespace

void CPentairController::OnBlock(std::uint8_t action, const std::uint8_t* data, int n) {
    const auto take = [&](auto& block, int offset, int length, const char* what) {
        if (Short(what, n, offset + length)) return false;
        std::copy_n(data + offset, length, block.begin());
        return true;
    };
    auto& e = m_equipment;
    switch (action) {
    case 22: take(e.is10, 0, 16, "IS10 pump control"); return;
    case 29: take(e.valves, 0, 24, "valves"); return;
    case 30: take(e.highSpeed, 0, 8, "high-speed circuits"); return;
    case 32:
        if (Short("remote", n, 1 + kRemoteSize)) return;
        if (data[0] >= kRemotes) {
            AssertWrap("pentairblocks", __LINE__);
            return;
        }
        std::copy_n(data + 1, kRemoteSize, e.remotes.begin() + data[0] * kRemoteSize);
        return;
    case 33:
        if (!Short("QuickTouch", n, 4)) std::copy_n(data, 4, e.remotes.begin() + kQuickTouchAt);
        return;
    case 34:
        if (!take(e.sensors, 0, 3, "sensor configuration")) return;
        Trace(". Sensor Config: %s", static_cast<const char*>(CTraceServer::HEXString(data, 3)));
        SetCelsius(e.sensors[2] & 1);
        return;
    case 35: take(e.delays, 0, 2, "delays"); return;
    case 41:
        if (Short("macro", n, 1 + kMacroSize)) return;
        if (data[0] >= kMacros) {
            AssertWrap("pentairblocks", __LINE__);
            return;
        }
        std::copy_n(data + 1, kMacroSize, e.macros.begin() + data[0] * kMacroSize);
        return;
    default: return;
    }
}

int CPentairController::GetEquipConfig(CQMMSG* msg) {
    if (!msg) return 0;
    const auto& e = m_equipment;
    msg->PutInt(DeviceType());
    msg->PutInt(m_nMode);
    PutBlock(*msg, e.version);
    PutBlock(*msg, e.highSpeed);
    PutBlock(*msg, e.valves);
    PutBlock(*msg, e.remotes);
    PutBlock(*msg, e.sensors);
    PutBlock(*msg, e.delays);
    PutBlock(*msg, e.macros);
    PutBlock(*msg, m_settings);
    PutBlock(*msg, e.lightPositions);
    PutBlock(*msg, e.pumps);
    PutBlock(*msg, e.chlorinator);
    PutBlock(*msg, e.is10);
    return 1;
}

int CPentairController::SetEquipConfig(CQMMSG* msg) {
    if (!msg) return 0;
    auto& e = m_equipment;
    bool highSpeed = false, valves = false, remotes = false, sensors = false, delays = false, macros = false, settings = false,
         lights = false, pumps = false, is10 = false;
    std::int32_t word = 0;
    // Every block is read before anything is sent: a record wrong in any of them sends nothing.
    if (!GetBlock(*msg, e.highSpeed, highSpeed) || !GetBlock(*msg, e.valves, valves) || !GetBlock(*msg, e.remotes, remotes) ||
        !GetBlock(*msg, e.sensors, sensors) || !GetBlock(*msg, e.delays, delays) || !GetBlock(*msg, e.macros, macros) ||
        !GetBlock(*msg, m_settings, settings) || !GetBlock(*msg, e.lightPositions, lights) || !GetBlock(*msg, e.pumps, pumps) ||
        !GetBlock(*msg, e.is10, is10) || !msg->GetInt(&word))
        return 0;
    e.settings3 = m_settings[3];
    SetCelsius(e.sensors[2] & 1);
    for (int pump = 0; pump < kPumps; ++pump)
        e.pumpsPresent = PumpPresent(pump) ? e.pumpsPresent | (1 << pump) : e.pumpsPresent & ~(1 << pump);
    const auto send = [&](std::uint8_t action, std::initializer_list<std::uint8_t> head, const std::uint8_t* bytes, int n, int zeros = 0) {
        auto command = Command(action, 1, head);
        for (int i = 0; i < n; ++i) command->AddByte(bytes[i]);
        for (int i = 0; i < zeros; ++i) command->AddByte(0);
        m_sender.QueueControl(std::move(command));
    };
    if (highSpeed) send(158, {}, e.highSpeed.data(), 8, 8);
    if (valves)
        for (int i = 0; i < 4; ++i)
            if (i == 0 || (IsIntelliTouch() && e.valves[static_cast<std::size_t>(i)]))
                send(157, {Byte(i)}, e.valves.data() + 4 + 5 * i, 5);
    if (remotes) {
        for (int i = 0; i < (IsEasyTouch() ? 2 : kRemotes); ++i) send(160, {Byte(i)}, e.remotes.data() + i * kRemoteSize, kRemoteSize);
        send(161, {}, e.remotes.data() + kQuickTouchAt, 4);
    }
    if (sensors) send(162, {}, e.sensors.data(), 3);
    if (delays) send(163, {}, e.delays.data(), 2);
    if (macros)
        for (int i = 0; i < kMacros; ++i) send(169, {Byte(i)}, e.macros.data() + i * kMacroSize, kMacroSize);
    if (settings) send(168, {}, m_settings.data(), 10);
    if (lights) SendLightGroups();
    if (pumps)
        for (int pump = 0; pump < kPumps; ++pump) SendPumpConfig(pump);
    if (is10) send(150, {}, e.is10.data(), 16);
    if (highSpeed || sensors || macros || settings || pumps || is10)
        if (CSystem* system = CSystem::Instance()) system->NotifyInterfaceChanged();
    if (word != m_nEquipWord) {
        m_nEquipWord = word;
        if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    }
    return 1;
}
