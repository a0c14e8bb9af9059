// The panels' set commands as the controller's set actions, each acknowledged with action 1.
#include <algorithm>
#include <cstring>

#include "drivers/pooldrv/pentaircontroller.h"
#include "drivers/pooldrv/poolnames.h"

namespace {

constexpr std::uint8_t kAck = 1;
constexpr int kCustomCode = 200;

// A heat mode as the device's heat source code.
int SourceOf(int mode) {
    // The table is indexed by mode: mode 1 becomes code 3 and mode 3 becomes code 1. A mode
    // outside 0 to 3 counts as off.
    static constexpr int kCodes[] = {0, 3, 2, 1};
    return mode >= 0 && mode <= 3 ? kCodes[mode] : 0;
}

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

}  // namespace

// Builds a command with the source address of the current model's family; nothing is sent until
// the caller hands it to m_sender.
std::unique_ptr<CPentairCommand> CPentairController::Command(std::uint8_t action, std::uint8_t reply, std::initializer_list<std::uint8_t> data,
                                                             int commandClass) const {
    auto command = std::make_unique<CPentairCommand>(Family().source, action, reply, commandClass);
    for (std::uint8_t byte : data) command->AddByte(byte);
    return command;
}

void CPentairController::Query(std::uint8_t action, std::uint8_t reply, std::initializer_list<std::uint8_t> data) {
    m_sender.QueueQuery(Command(action, reply, data));
}

void CPentairController::Control(std::uint8_t action, std::initializer_list<std::uint8_t> data) {
    m_sender.QueueControl(Command(action, kAck, data));
}

int CPentairController::ActivateCircuit(CPoolCircuit* circuit) {
    if (!circuit) return 0;
    Trace("Activate Circuit %d >", circuit->deviceId);
    if (m_nMode & 1) {
        Trace(". failed, in Service mode");
        return 0;
    }
    // On an EasyTouch the circuit with device id 1 goes off before the pool comes on. When that
    // circuit is a spa, this also ends manual heat and sends the spa's saved mode. A missing
    // circuit is harmless, as DeactivateCircuit returns 0 on null.
    if (IsEasyTouch() && circuit->type == pool::kPool && m_bManualHeat) DeactivateCircuit(CircuitByDeviceID(1));
    CPoolController::ActivateCircuit(circuit);
    Control(134, {Byte(circuit->deviceId), 1});
    if (circuit->type == pool::kSpa && m_settings[4]) {
        Trace(">> Manual HeatMode ON");
        m_bManualHeat = true;
    }
    return 1;
}

int CPentairController::DeactivateCircuit(CPoolCircuit* circuit) {
    if (!circuit) return 0;
    Trace("Deactivate Circuit %d >", circuit->deviceId);
    if (m_nMode & 1) {
        Trace(". failed, in Service mode");
        return 0;
    }
    CPoolController::DeactivateCircuit(circuit);
    Control(134, {Byte(circuit->deviceId), 0});
    if (circuit->type == pool::kSpa) {
        // The flag must be cleared before SendTemperatureSettings, which would otherwise send the
        // spa as heater only again.
        m_bManualHeat = false;
        if (m_settings[4]) {
            Trace(">> Manual HeatMode OFF");
            SendTemperatureSettings();
        }
    }
    return 1;
}

int CPentairController::SetCircuitLevel(CPoolCircuit* circuit, int level) {
    if (!circuit) return 0;
    circuit->level = level;
    if (level < 30 || level > 100) return 0;
    // Levels go as steps 0 to 7, one for each ten from 30: 75 gives 75 / 10 - 3 = 4, and 100 gives
    // 7.
    Control(171, {Byte(circuit->deviceId), Byte(level / 10 - 3)});
    return 1;
}

int CPentairController::SetHeatSP(int body, int setpoint) {
    Trace("SetHeatSP >");
    if (body != 0 && body != 1) return 0;
    const int low = ToControllerTemp(StatusInt(body ? kSpaSPMin : kPoolSPMin));
    const int high = ToControllerTemp(StatusInt(body ? kSpaSPMax : kPoolSPMax));
    // The upper limit is raised to the lower one if it lies below it, because std::clamp is
    // undefined for reversed bounds.
    RegisterStatus(body ? kSpaHeatSP : kPoolHeatSP, std::clamp(setpoint, low, std::max(low, high)), 1);
    SendTemperatureSettings();
    return 1;
}

int CPentairController::SetCoolSP(int body, int setpoint) {
    Trace("SetCoolSP >");
    if (body != 0) return 0;
    const int low = ToControllerTemp(StatusInt(kPoolSPMin));
    const int cool = std::clamp(setpoint, low, std::max(low, ToControllerTemp(StatusInt(kPoolSPMax))));
    RegisterStatus(kPoolCoolSP, cool, 1);
    // An EasyTouch takes the cool setpoint as the fourth byte of the common temperature frame; the
    // other models get a frame of their own below.
    if (IsEasyTouch()) {
        SendTemperatureSettings();
        return 1;
    }
    m_sender.DropClass(CPentairCommand::kTemperatureClass);
    // Cooling must lie at least 2 above heating: with heat at 80, a cool setpoint of 82 is sent,
    // while 81 is only registered.
    if (cool >= StatusInt(kPoolHeatSP) + 2)
        m_sender.QueueControl(Command(136, kAck, {Byte(cool), 0, 0, 1}, CPentairCommand::kTemperatureClass));
    return 1;
}

int CPentairController::SetHeatMode(int body, int mode) {
    Trace("SetHeatMode > %d", mode);
    if ((body != 0 && body != 1) || mode < kHeatOff || mode > kHeaterOnly) return 0;
    RegisterStatus(body ? kSpaHeatMode : kPoolHeatMode, mode, 1);
    if (body) {
        // Choosing a mode ends manual heat, and the saved mode is what SendTemperatureSettings
        // sends for the spa when m_settings[4] is set.
        m_bManualHeat = false;
        m_nSavedSpaMode = mode;
    }
    WriteSchedule();
    m_heatGuard.Restart();
    m_heatPoll.Restart();
    SendTemperatureSettings();
    return 1;
}

void CPentairController::SendTemperatureSettings() {
    // Each frame carries the complete settings, so one still queued is out of date and is dropped.
    m_sender.DropClass(CPentairCommand::kTemperatureClass);
    Trace("SendTemperatureSettings");
    int spaSource = SourceOf(StatusInt(kSpaHeatMode));
    if (m_settings[4]) {
        // In this setting the registered spa mode is passed over: manual heat forces the heater,
        // and otherwise the saved mode applies.
        spaSource = m_bManualHeat ? SourceOf(kHeaterOnly) : SourceOf(m_nSavedSpaMode);
        Trace("> system spa heatmode %d  send %d", m_nSavedSpaMode, spaSource);
    }
    // The pool source takes bits 0 and 1, the spa source bits 2 and 3: pool mode 1 (code 3) with
    // spa mode 3 (code 1) gives 3 + 4 = 7.
    const int heat = SourceOf(StatusInt(kPoolHeatMode)) | (spaSource << 2);
    const int fourth = IsEasyTouch() && (FeatureFlags() & pool::kHeatPumpCools) ? StatusInt(kPoolCoolSP) : 0;
    const int pool = StatusInt(kPoolHeatSP), spa = StatusInt(kSpaHeatSP);
    Trace("> PoolSP %d,  SpaSP %d", pool, spa);
    m_sender.QueueControl(Command(136, kAck, {Byte(pool), Byte(spa), Byte(heat), Byte(fourth)}, CPentairCommand::kTemperatureClass));
}

int CPentairController::EnableRemotes(int on) {
    Trace(on ? "Enable Remotes >" : "Disable Remotes >");
    Control(135, {Byte(on ? 1 : 0)});
    return 1;
}

int CPentairController::CancelDelays() {
    Control(131, {0});
    return 1;
}

int CPentairController::SetCustomName(int index, const CQMString& name) {
    if (index < 0 || index >= kCustomNames) return 0;
    m_customNames[static_cast<std::size_t>(index)] = name;
    auto command = Command(138, kAck, {Byte(index)});
    const char* text = static_cast<const char*>(const_cast<CQMString&>(name));
    const std::size_t length = text ? std::strlen(text) : 0;
    // The text field is always 11 bytes: a longer name is cut, and a shorter or null one is filled
    // up with zeros.
    for (std::size_t i = 0; i < 11; ++i) command->AddByte(i < length ? Byte(text[i]) : 0);
    m_sender.QueueControl(std::move(command));
    return 1;
}

int CPentairController::SetCircuitConfig(CPoolCircuit* circuit, int nameIndex, int flags, int type) {
    if (!circuit) return 0;
    if (circuit->nameIndex == nameIndex && circuit->flags == flags && circuit->type == type) return 1;
    circuit->nameIndex = nameIndex;
    circuit->flags = flags;
    circuit->type = type;
    const int size = NCircuitNames();
    // Table names go as index + 1 and custom names from 200 on. With a table of 100, index 4 gives
    // 5, index 100 gives 200 and index 120 gives 0.
    const int code = nameIndex < size ? nameIndex + 1 : nameIndex < size + kCustomNames ? kCustomCode + nameIndex - size : 0;
    // Flag bit 1 becomes bit 7 and flag bit 0 becomes bit 6 above the type: type 2 with flags 3
    // gives 2 + 128 + 64 = 194.
    Control(139, {Byte(circuit->deviceId), Byte(type + 128 * ((flags >> 1) & 1) + 64 * (flags & 1)), Byte(code), 0, 0});
    return 1;
}

// Describes one program slot: the schedule item with that number, else the egg timer that falls on
// it, else an all-zero frame.
std::unique_ptr<CPentairCommand> CPentairController::ProgramFrame(int program) {
    auto frame = [&](std::initializer_list<std::uint8_t> data) { return Command(145, kAck, data, CPentairCommand::kProgramClass); };
    if (CPoolScheduleItem* item = ScheduleItemByProgramNumber(program)) {
        CPoolCircuit* circuit = CircuitByID(item->circuitId);
        const int number = (circuit ? circuit->deviceId : 0) + ((item->flags & 4) ? 128 : 0);
        // A stop hour of 26, beyond any real hour, carries flag bit 0 of the item.
        const int stopHour = (item->flags & 1) ? 26 : item->stopMinutes / 60;
        // Rotates the seven day bits up by one, the top one wrapping to bit 0: 0x41 becomes 0x03.
        const int days = ((item->days << 1) | (item->days >> 6)) & 0x7F;
        return frame({Byte(program), Byte(number), Byte(item->startMinutes / 60), Byte(item->startMinutes % 60), Byte(stopHour),
                      Byte(item->stopMinutes % 60), Byte(days)});
    }
    // Egg timers follow the schedule items: with 5 items, program 7 is the second circuit that has
    // an egg timer. This relies on the items being numbered from 1 without gaps.
    int k = program - NScheduleItems();
    for (int i = 0; i < NCircuits() && k > 0; ++i) {
        CPoolCircuit* circuit = Circuit(i);
        // Circuits without an egg timer are skipped before k is counted down, so they use up no
        // program number.
        if (circuit->eggTimerMinutes == CPoolCircuit::kNoEggTimer || --k > 0) continue;
        circuit->eggTimerProgram = program;
        // A start hour of 25 marks an egg timer, and the stop time holds its length: 90 minutes go
        // as 1 and 30.
        return frame({Byte(program), Byte(circuit->deviceId), 25, 0, Byte(circuit->eggTimerMinutes / 60), Byte(circuit->eggTimerMinutes % 60), 0});
    }
    return frame({Byte(program), 0, 0, 0, 0, 0, 0});
}

void CPentairController::ScheduleChanged(CPoolScheduleItem* item) {
    if (item) m_sender.QueueQuery(ProgramFrame(item->programNumber));
}

void CPentairController::ScheduleChanged() {
    // Queued program frames carry the old numbering and must not go out after it changes. The new
    // numbers are set before any frame is built, because ProgramFrame looks items up by them.
    m_sender.DropClass(CPentairCommand::kProgramClass);
    // The programs go as 1 to N in their order, the egg timers after them.
    for (int i = 0; i < NScheduleItems(); ++i) ScheduleItem(i)->programNumber = i + 1;
    // Every slot the family has is written, so slots that are no longer used are overwritten with
    // zeros.
    for (int program = 1; program <= Family().programs; ++program) m_sender.QueueQuery(ProgramFrame(program));
    m_programFlags.fill(0);
}
