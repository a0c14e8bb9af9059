// The IntelliFlo pumps on the bus: their configurations (45 bytes each, the short reply 30), their
// status (15 bytes, from the pump itself or from the controller) and their speed and flow slots.
#include <algorithm>

#include "common/qmmsg.h"
#include "drivers/pooldrv/pentaircontroller.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr std::uint8_t kRunning = 10;
constexpr std::uint8_t kStopped = 4;
constexpr int kNone = 255;

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

}  // namespace

// The type is in the top bits of the configuration's first byte, and the order of the tests
// matters: 0xC0 counts as VS, 0x46 as VSF, 0x06 as VF and 0 as no pump.
int CPentairController::PumpKind(int pump) const {
    if (pump < 0 || pump >= kPumps) return kNoPump;
    const std::uint8_t kind = m_equipment.pumps[static_cast<std::size_t>(pump * kPumpConfigSize)];
    if (kind & 0x80) return kVS;
    if (kind & 0x40) return kVSF;
    return (kind & 0x3F) ? kVF : kNoPump;
}

// A stored configuration is not enough: the pump must also be within the family's count, which is
// 0 for SunTouch.
bool CPentairController::PumpPresent(int pump) const { return PumpKind(pump) != kNoPump && pump < Family().pumps; }

void CPentairController::OnPumpStatus(int pump, const std::uint8_t* status, int n) {
    if (pump < 0 || pump >= kPumps) {
        AssertWrap("pentairpumps", __LINE__);
        return;
    }
    if (Short("pump status", n, kPumpStatusSize)) return;
    std::copy_n(status, kPumpStatusSize, m_equipment.pumpStatus.begin() + pump * kPumpStatusSize);
    // Status from any source puts off the next status query for this pump.
    m_pumpPolls[static_cast<std::size_t>(pump)].Restart();
    Trace(status[0] == kRunning ? ". Pump %d  Running" : status[0] == kStopped ? ". Pump %d  Stopped" : ". Pump %d  Unknown", pump + 1);
    // Bits 0, 1 and 7 of byte 9 raise the alarm, as does a byte 10 of 2 or more; a byte 10 of 1
    // does not.
    const bool alarm = (status[9] & 0x83) || status[10] > 1;
    if (alarm) Trace(". Alarm");
    m_pumpAlarms[static_cast<std::size_t>(pump)] = alarm;
    AlarmSummary();
}

void CPentairController::OnPumpConfig(const std::uint8_t* data, int n, bool extended) {
    const int length = extended ? kPumpConfigSize : kPumpShortConfig;
    // One byte more than the configuration, for the pump number in front.
    if (Short("pump configuration", n, length + 1)) return;
    const int number = data[0];
    if (number < 1 || number > kPumps) {
        AssertWrap("pentairpumps", __LINE__);
        return;
    }
    const int pump = number - 1;
    auto config = m_equipment.pumps.begin() + pump * kPumpConfigSize;
    std::copy_n(data + 1, length, config);
    // A short reply fills 30 of the 45 bytes; the rest is zeroed so that nothing of an earlier
    // long reply remains.
    std::fill(config + length, config + kPumpConfigSize, 0);
    // The question is answered, so polling moves on to the next pump.
    m_pumpFlags[static_cast<std::size_t>(pump)] = 0;
    if (extended) m_bExtendedPumps = true;
    const std::uint8_t kind = data[1];
    if (kind & 0x80) Trace(". pump %d = IntelliFlo VS", number);
    else if (kind & 0x40) Trace(". pump %d = IntelliFlo VSF", number);
    else if (kind & 0x3F) Trace(". pump %d = IntelliFlo VF", number);
    // The test on 0x80 matches PumpKind, where that bit makes the pump a VS whatever 0x40 says.
    if (!extended && (kind & 0x40) && !(kind & 0x80)) {
        // Only the long reply holds a VSF pump's speed slots.
        m_bExtendedPumps = true;
        // Undoes the clearing above, so the next turn asks this pump again, now with the long
        // query, whose reply does not come back here.
        m_pumpFlags[static_cast<std::size_t>(pump)] = kDue;
    }
    const int bit = 1 << pump;
    // PumpPresent reads the stored configuration, so this must follow the copy.
    m_equipment.pumpsPresent = PumpPresent(pump) ? m_equipment.pumpsPresent | bit : m_equipment.pumpsPresent & ~bit;
    if (number == 2) Progress(15, "Loading Pumps");
}

int CPentairController::GetPumpAssignments(CQMMSG* msg) {
    if (!msg) return 0;
    for (int pump = 0; pump < kPumps; ++pump) {
        const std::uint8_t* config = m_equipment.pumps.data() + pump * kPumpConfigSize;
        const int kind = PumpKind(pump);
        // Bit 7 marks VS and bit 6 VSF, with the low six bits taken from byte 4; VF uses byte 0. A
        // VS pump with 6 in byte 4 gives 0x86.
        msg->PutBYTE(Byte(kind == kVS ? (config[4] & 0x3F) | 0x80 : kind == kVSF ? (config[4] & 0x3F) | 0x40 : config[0] & 0x3F));
    }
    return 1;
}

int CPentairController::GetPumpStatus(int pump, CQMMSG* msg) {
    // All checks come before the first Put, so a refused call leaves the message untouched.
    if (!msg || pump < 0 || pump >= kPumps || !PumpPresent(pump)) return 0;
    const int kind = PumpKind(pump);
    const std::uint8_t* config = m_equipment.pumps.data() + pump * kPumpConfigSize;
    const std::uint8_t* status = m_equipment.pumpStatus.data() + pump * kPumpStatusSize;
    const int running = status[0] == kRunning ? 1 : status[0] == kStopped ? 0 : kNone;
    // An unknown state, 255, is not treated as stopped, so its readings are passed on.
    const bool stopped = running == 0;
    msg->PutInt(kind);
    msg->PutInt(running);
    msg->PutInt(stopped ? 0 : status[3] * 256 + status[4]);
    msg->PutInt(stopped ? 0 : status[5] * 256 + status[6]);
    msg->PutInt(status[9] * 256 + status[10]);
    msg->PutInt(kind == kVS ? kNone : stopped ? 0 : status[7]);
    msg->PutInt(kind == kVS || kind == kVSF ? kNone : status[8]);
    for (int slot = 0; slot < 8; ++slot) {
        const bool speed = kind == kVS || (kind == kVSF && (config[3] & (1 << slot)));
        // A speed is split: high byte beside the slot's first byte, low byte in a block from 21.
        // For slot 2, 11 in byte 9 and 184 in byte 23 give 11 * 256 + 184 = 3000. A flow is the
        // single byte 9.
        const int value = speed ? config[5 + 2 * slot] * 256 + config[21 + slot] : config[5 + 2 * slot];
        msg->PutInt(config[4 + 2 * slot]);
        msg->PutInt(value);
        msg->PutInt(speed ? 1 : 0);
    }
    return 1;
}

int CPentairController::SetPumpFlow(int pump, int slot, int value, int isSpeed) {
    if (pump < 0 || pump >= kPumps || slot < 0 || slot >= 8) return 0;
    std::uint8_t* config = m_equipment.pumps.data() + pump * kPumpConfigSize;
    if (isSpeed) {
        // The same split as in GetPumpStatus: 3000 is stored as 11 and 184.
        config[5 + 2 * slot] = Byte(value >> 8);
        config[21 + slot] = Byte(value);
    } else {
        config[5 + 2 * slot] = Byte(value);
    }
    // A VSF slot can hold either kind, and its bit in byte 3 tells which; slot 2 uses 0x04.
    // Without this update GetPumpStatus would decode the new value wrongly.
    if (PumpKind(pump) == kVSF) config[3] = isSpeed ? Byte(config[3] | (1 << slot)) : Byte(config[3] & ~(1 << slot));
    SendPumpConfig(pump);
    return 1;
}

void CPentairController::SendPumpConfig(int pump) {
    // The whole stored configuration goes out, not just the changed slot: 46 data bytes in the
    // long form and 31 in the short, both within AddByte's limit.
    auto command = Command(m_bExtendedPumps ? 155 : 152, 1, {Byte(pump + 1)});
    const std::uint8_t* config = m_equipment.pumps.data() + pump * kPumpConfigSize;
    for (int i = 0; i < (m_bExtendedPumps ? kPumpConfigSize : kPumpShortConfig); ++i) command->AddByte(config[i]);
    m_sender.QueueControl(std::move(command));
}
