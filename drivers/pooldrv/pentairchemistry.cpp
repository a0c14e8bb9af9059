// The water's equipment: the salt chlorinator (status 25), the pH/ORP controller (status 17, 18,
// 21, 22, 24, 26, 27 and its 42-byte block for the panels) and the heat pump's state and alarms.
#include <algorithm>
#include <cstdlib>

#include "common/qmmsg.h"
#include "drivers/pooldrv/pentaircontroller.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgChemDataChanged = 12505;

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }
// The high byte comes first: bytes 2 and 228 read as 2 * 256 + 228 = 740.
int Word(const std::uint8_t* at) { return at[0] * 256 + at[1]; }

}  // namespace

bool CPentairController::BodyRunning() const { return StatusInt(kPoolRunning) || StatusInt(kSpaRunning); }

void CPentairController::OnChlorinator(const std::uint8_t* data, int n) {
    if (Short("chlorinator", n, 6)) return;
    auto& block = m_equipment.chlorinator;
    // A reply longer than 22 bytes is cut, and a shorter one leaves the tail of the block as an
    // earlier reply set it.
    std::copy_n(data, std::min<int>(n, kChlorinatorSize), block.begin());
    m_equipment.chlorinatorEnabled = block[0] & 1;
    bool alarm = false;
    if (m_equipment.chlorinatorEnabled) {
        // With neither pool nor spa running, bit 0 of byte 4 and a clear bit 0 of byte 2 raise no
        // alarm, and the salt reading keeps its last value.
        if (BodyRunning()) {
            alarm = (block[4] & 0x01) || !(block[2] & 0x01);
            if (!alarm) RegisterStatus(kSalt, block[3], 1);
        }
        // Bits 1 to 6 raise the alarm with the water off too: byte 4 = 0x04 alarms at any time,
        // 0x01 only while a body runs.
        if (block[4] & 0x7E) alarm = true;
    }
    if (alarm) Trace(". SCG Alarm");
    m_bChlorinatorAlarm = alarm;
    AlarmSummary();
}

int CPentairController::GetSCGConfig(CQMMSG* msg) {
    if (!msg) return 0;
    const auto& block = m_equipment.chlorinator;
    // Byte 0 goes out whole and shifted, because its bit 0 is the enable flag: 101 is sent as 101
    // and again as 50. The mask on byte 5 takes off the top bit that SetSCGConfig adds.
    for (int value : {int{block[0]}, int{block[2]}, int{block[1]}, block[0] >> 1, int{block[3]}, int{block[4]}, block[5] & 0x7F}) msg->PutInt(value);
    return 1;
}

// Sends what the stored block holds, so a caller changes the block first.
void CPentairController::SendChlorinator() {
    const auto& block = m_equipment.chlorinator;
    Control(153, {block[0], block[1], block[5], 0, 0, 0, 0, 0, 0, 0});
}

int CPentairController::SetSCGEnable(int on) {
    std::uint8_t& flags = m_equipment.chlorinator[0];
    const std::uint8_t was = flags;
    // Only bit 0 changes; the value kept in the upper bits survives switching off and on.
    flags = on ? Byte(flags | 1) : Byte(flags & ~1);
    m_equipment.chlorinatorEnabled = flags & 1;
    if (flags != was)
        if (CSystem* system = CSystem::Instance()) system->NotifyInterfaceChanged();
    SendChlorinator();
    return 1;
}

int CPentairController::SetSCGConfig(CQMMSG* msg) {
    std::int32_t first = 0, second = 0, third = 0, fourth = 0;
    // All four numbers are read before the block is touched, so a short message changes nothing.
    if (!msg || !msg->GetInt(&first) || !msg->GetInt(&second) || !msg->GetInt(&third) || !msg->GetInt(&fourth)) return 0;
    auto& block = m_equipment.chlorinator;
    // The second number moves up one bit to leave room for the enable flag: 50 with the flag set
    // becomes 101. A negative first number leaves byte 1 alone, and a zero third number leaves
    // byte 5 alone.
    block[0] = Byte((static_cast<unsigned>(second) << 1) | (block[0] & 1u));
    if (first >= 0) block[1] = Byte(first);
    if (third) block[5] = fourth ? Byte(fourth | 0x80) : 0;
    SendChlorinator();
    return 1;
}

void CPentairController::RegisterReading(int id, int value, int& last, CQMTimer& notified) {
    const std::uint32_t since = notified.Elapsed();
    // A change of more than 1 is told after 30 seconds, and any value after 90. From 740, a
    // reading of 742 at 35 seconds is told, while 741 waits for the 90.
    const bool notify = (std::abs(value - last) > 1 && since >= kChemNotifyMs) || since >= kChemRenotifyMs;
    RegisterStatus(id, value, notify ? 1 : 0);
    if (!notify) return;
    // The comparison value moves only when a reading is told, so a slow drift of 1 at a time still
    // adds up to a notification.
    last = value;
    notified.Restart();
}

void CPentairController::OnChemistry(const std::uint8_t* data, int n) {
    // A reply of any other length holds nothing that can be trusted: nothing of it is taken.
    if (n != kChemSize) {
        Trace("WARNING: pH/ORP reply of %d bytes, ignored", n);
        AssertWrap("pentairchemistry", __LINE__);
        return;
    }
    auto& block = m_equipment.chem;
    // Without the chemistry bit in the settings the block is only stored for GetChemData: no
    // readings, alarms or messages follow.
    if (!HasChemistry()) {
        std::copy_n(data, kChemSize, block.begin());
        return;
    }
    const bool running = BodyRunning();
    // Zeros stand for still water; they fail the tests before RegisterReading, so the last real
    // readings stay registered.
    const int ph = running ? Word(data + 1) : 0, orp = running ? Word(data + 3) : 0;
    const int phSP = running ? Word(data + 5) : 0, orpSP = running ? Word(data + 7) : 0;
    const bool phDosing = running && !(data[35] & 0x30);
    // Below 0x40 means that bits 6 and 7 of byte 35 are both clear. Bit 4 of byte 36 blocks dosing
    // only together with bit 6 of the chlorinator's byte 4.
    const bool orpDosing = running && data[35] < 0x40 && !((data[36] & 0x10) && (m_equipment.chlorinator[4] & 0x40));
    Trace(phDosing ? ". pH %d, dosing" : ". pH %d", ph);
    Trace(orpDosing ? ". ORP %d, dosing" : ". ORP %d", orp);
    Trace(". pHSP %d, ORPSP %d", phSP, orpSP);
    if (ph > 399) RegisterReading(kPH, ph, m_nLastPH, m_phNotified);
    if (orp > 0) RegisterReading(kORP, orp, m_nLastORP, m_orpNotified);
    RegisterStatus(kPHDosing, phDosing ? 1 : 0, 1);
    RegisterStatus(kORPDosing, orpDosing ? 1 : 0, 1);
    // This must come before the copy, which would make both sides equal. Byte 0 is left out of the
    // comparison.
    if (!std::equal(data + 1, data + kChemSize, block.begin() + 1)) Trace("> StatusChanged");
    std::copy_n(data, kChemSize, block.begin());
    if (!(data[34] & 0x80)) {
        // The byte is signed: 246 reads as -10.
        const int saturation = static_cast<std::int8_t>(data[23]);
        if (saturation >= -99 && saturation <= 99) RegisterStatus(kSaturation, saturation, 1);
        // A zero tank level is not registered, so the previous level stays.
        if (data[21]) RegisterStatus(kTank1, data[21], 1);
        if (data[22] && !m_equipment.chlorinatorEnabled) RegisterStatus(kTank2, data[22], 1);
    }
    bool alarm = false;
    // Bit 0 counts as an alarm only while a body runs.
    if (data[33] & (running ? 0xFF : 0xFE)) {
        Trace(". Alarm[33]");
        alarm = true;
    }
    if (data[34] & 0x7F) {
        Trace(". Alarm[34]");
        alarm = true;
    }
    if (data[39] & 0x03) {
        Trace(". Alarm[39]");
        alarm = true;
    }
    m_bChemAlarm = alarm;
    AlarmSummary();
    Trace("> Send  QMM_POOL_CHEMDATACHANGED");
    CQMMSG record(0, kMsgChemDataChanged);
    // The block was replaced above, so the sinks receive this reply and not the one before.
    GetChemData(&record);
    SendToComponentSinks(record);
}

int CPentairController::GetChemData(CQMMSG* msg) {
    if (!msg) return 0;
    msg->PutInt(kChemSize);
    msg->PutData(m_equipment.chem.data(), kChemSize);
    return 1;
}

int CPentairController::SetChemConfig(CQMMSG* msg) {
    std::int32_t p[6] = {};
    if (!msg) return 0;
    for (std::int32_t& value : p)
        if (!msg->GetInt(&value)) return 0;
    std::uint8_t data[22] = {};
    data[0] = m_equipment.chem[0];
    // Writes the high byte first, the reverse of Word: 740 becomes 2 and 228.
    const auto put = [&](int at, int value) {
        data[at] = Byte(value >> 8);
        data[at + 1] = Byte(value);
    };
    put(1, p[0]);
    put(3, p[1]);
    put(7, p[2]);
    // The fifth number goes before the fourth here; the frame's order differs from the message's.
    put(9, p[4]);
    put(11, p[3]);
    // The division drops the remainder: 3000 and 3049 both give 60.
    data[13] = Byte(p[5] / 50);
    auto command = Command(211, 1, {});
    for (std::uint8_t byte : data) command->AddByte(byte);
    m_sender.QueueControl(std::move(command));
    return 1;
}

int CPentairController::SetCalibration(int a, int b, int c) {
    CPoolController::SetCalibration(a, b, c);
    // The frame carries the three values in reverse order of the arguments.
    Control(154, {Byte(c), Byte(b), Byte(a), 0, 0, 0});
    m_sender.HoldQueries(kCalibrationHoldMs);
    return 1;
}

void CPentairController::OnHeatPump(const std::uint8_t* data, int n) {
    if (!HasHeatPump()) return;
    if (Short("heat pump", n, 11)) return;
    m_equipment.heatPumpState = data[3];
    if (data[3] == 1) Trace(". TFlo Heat On");
    if (data[3] == 2) Trace(". TFlo Cool On");
    // The low four bits of byte 9 lead the 12-bit alarm word: 0x13 and 0x05 give 3 * 256 + 5 =
    // 773.
    const int alarms = (data[9] & 0x0F) * 256 + data[10];
    if (alarms) Trace(". Alarm");
    // An unchanged alarm word ends here, so the summary runs only when it changes, including back
    // to zero.
    if (alarms == m_equipment.heatPumpAlarms) return;
    m_equipment.heatPumpAlarms = alarms;
    AlarmSummary();
}
