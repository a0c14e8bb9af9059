// The controller's replies about its configuration: custom names, circuit functions, programs,
// settings, dimmer levels and which programs exist. Each checks the length it reads.
#include <string>

#include "drivers/pooldrv/pentaircontroller.h"
#include "drivers/pooldrv/poolnames.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr int kMaxProgram = 99;
constexpr int kCustomCode = 200;  // the wire codes of custom names 0-19
constexpr int kNoName = 255;

const char* FunctionText(int function) {
    static constexpr const char* kTexts[] = {". Generic", ". Spa (Primary)", ". Pool (Primary)", ". Spa (Secondary", ". Pool (Secondary",
                                             ". Cleaner (Primary)", ". Cleaner (Secondary)", ". Light", ". Dimmer", ". SAM", ". SAL",
                                             ". Photon", ". Color Wheel", ". Valve", ". Spillway", ". Floor Cleaner", ". IntelliBrite",
                                             ". MagicStream"};
    if (function >= 0 && function < static_cast<int>(std::size(kTexts))) return kTexts[function];
    return function == pool::kUnused ? ". Unused" : ". Unknown";
}

}  // namespace

bool CPentairController::Short(const char* what, int n, int needed) {
    if (n >= needed) return false;
    Trace("WARNING: short %s reply (%d bytes), ignored", what, n);
    return true;
}

void CPentairController::OnCustomName(const std::uint8_t* data, int n) {
    if (Short("custom name", n, 12)) return;
    const int index = data[0];
    if (index >= kCustomNames) {
        AssertWrap("pentairreplies", __LINE__);
        return;
    }
    std::string name(reinterpret_cast<const char*>(data + 1), 11);
    name = name.substr(0, name.find('\0'));
    m_customNames[static_cast<std::size_t>(index)] = CQMString(name.c_str());
    m_nameFlags[static_cast<std::size_t>(index)] = 0;
    Trace(". Custom Name %d = %s", index, name.c_str());
    if (index == 1) Progress(25, "Loading Circuit Names");
}

int CPentairController::GroupOf(int number, int type) const {
    const bool hidden = ((m_nModel == 0 || m_nModel == 3) && number >= 8 && number <= 10) || (m_nModel == 1 && number >= 9 && number <= 10) ||
                        (IsEasyTouch() && (number == 10 || number == 19 || number >= 21 || (number >= 11 && number <= 18 && m_nVersion < 2040) ||
                                           ((m_nSubModel & 2) && (number == 5 || (number >= 7 && number <= 9)))));
    if (hidden) return pool::kHidden;
    switch (type) {
    case pool::kSpa: return pool::kSpaGroup;
    case pool::kPool: return pool::kPoolGroup;
    case pool::kLight: case pool::kDimmer: case pool::kPhoton: case pool::kMagicStream: return pool::kLights;
    case pool::kSAM: case pool::kSAL: case pool::kColorWheel: case pool::kIntelliBrite: return pool::kColorLights;
    case pool::kUnused: return pool::kUnusedGroup;
    default: return pool::kFeatures;
    }
}

void CPentairController::OnCircuitFunction(const std::uint8_t* data, int n) {
    if (Short("circuit function", n, 3)) return;
    const int number = data[0];
    if (number < 1 || number > static_cast<int>(m_circuitFlags.size())) {
        AssertWrap("pentairreplies", __LINE__);
        return;
    }
    m_circuitFlags[static_cast<std::size_t>(number - 1)] = 0;
    int type = data[1] & 0x3F;
    const int flags = ((data[1] >> 6) & 1) | (((data[1] >> 7) & 1) << 1);
    int code = data[2];
    const int size = NCircuitNames();
    Trace(FunctionText(type));
    if (type == pool::kUnused || code == 0 || (code > size && code < kCustomCode) || code >= kCustomCode + kCustomNames + 1) {
        Trace(". Not Used");
        type = pool::kUnused;
    }
    if (number == 1) type = pool::kSpa;
    if (number == 6) type = pool::kPool;
    if ((m_nModel == 3 || m_nModel == 4) && (number == 1 || number == 6)) code = number == 1 ? 43 : 48;
    const int nameIndex = code >= 1 && code <= size                                    ? code - 1
                          : code >= kCustomCode && code < kCustomCode + kCustomNames ? size + code - kCustomCode
                                                                                     : kNoName;
    CPoolCircuit* circuit = CircuitByDeviceID(number);
    bool changed = false;
    if (!circuit) {
        circuit = AddNewCircuit();
        circuit->deviceId = number;
        circuit->nameIndex = nameIndex;
        Trace(". Adding Circuit: ID=%d, Name=%s Func=%d", number, static_cast<const char*>(CircuitName(circuit)), type);
        changed = true;
    }
    const int group = GroupOf(number, type);
    if (changed || circuit->nameIndex != nameIndex || circuit->type != type || circuit->flags != flags || circuit->group != group) {
        circuit->nameIndex = nameIndex;
        circuit->type = type;
        circuit->flags = flags;
        circuit->group = group;
        changed = true;
    }
    Trace(". Name= %s", static_cast<const char*>(CircuitName(circuit)));
    if (changed) {
        if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
        m_bConfigChanged = true;
        m_configTimer.Restart();
    }
    Progress(25 + number, "Loading Circuits");
}

void CPentairController::DeleteProgram(int program) {
    if (CPoolScheduleItem* item = ScheduleItemByProgramNumber(program)) {
        DeleteScheduleItem(item);
        WriteSchedule();
    }
    for (int i = 0; i < NCircuits(); ++i)
        if (CPoolCircuit* circuit = Circuit(i); circuit->eggTimerProgram == program) {
            circuit->eggTimerMinutes = CPoolCircuit::kNoEggTimer;
            circuit->eggTimerProgram = 0;
        }
}

void CPentairController::OnProgram(const std::uint8_t* data, int n) {
    if (Short("program", n, 7)) return;
    const int program = data[0];
    if (program < 1 || program > kMaxProgram) {
        AssertWrap("pentairreplies", __LINE__);
        return;
    }
    m_programFlags[static_cast<std::size_t>(program - 1)] = 0;
    if (program == 1) Progress(90, "Loading Programs");
    const int number = data[1] & 0x3F;
    if (number == 0) {
        DeleteProgram(program);
        return;
    }
    int itemFlags = (data[1] & 0x80) ? 4 : 0;
    const int startHour = data[2] & 0x1F, startMinute = data[3] & 0x3F;
    const int stopHour = data[4] & 0x1F, stopMinute = data[5] & 0x3F;
    if (startHour == 24) return;
    if (startHour >= 26 || (stopHour > 23 && stopHour != 26 && stopHour != 27)) {
        Trace(". Invalid parameters");
        return;
    }
    if (stopHour == 26) itemFlags |= 1;
    CPoolCircuit* circuit = CircuitByDeviceID(number);
    if (!circuit) {
        Trace(". Invalid parameters");
        return;
    }
    Trace(". %s", static_cast<const char*>(CircuitName(circuit)));
    if (startHour == 25) {
        circuit->eggTimerMinutes = stopHour * 60 + stopMinute;
        circuit->eggTimerProgram = program;
        Trace(". egg timer: %d:%02d", stopHour, stopMinute);
        return;
    }
    const int days = ((data[6] >> 1) | ((data[6] & 1) << 6)) & 0x7F;
    CPoolScheduleItem* item = ScheduleItemByProgramNumber(program);
    const CPoolScheduleItem was = item ? *item : CPoolScheduleItem{};
    if (!item) item = AddNewScheduleItem();
    *item = {program, circuit->id, startHour * 60 + startMinute, stopHour * 60 + stopMinute, days, itemFlags};
    Trace(". start: %d:%02d,  stop: %d:%02d", startHour, startMinute, stopHour, stopMinute);
    if (was.programNumber != item->programNumber || was.circuitId != item->circuitId || was.startMinutes != item->startMinutes ||
        was.stopMinutes != item->stopMinutes || was.days != item->days || was.flags != item->flags)
        WriteSchedule();
}

void CPentairController::OnSettings(const std::uint8_t* data, int n) {
    if (Short("settings", n, static_cast<int>(m_settings.size()))) return;
    std::copy_n(data, m_settings.size(), m_settings.begin());
    m_equipment.settings3 = m_settings[3];
    Trace(m_settings[4] ? ". Spa Manual HeatMode Enabled" : ". Spa Manual HeatMode Disabled");
}

void CPentairController::OnDimmer(const std::uint8_t* data, int n) {
    if (Short("dimmer", n, 2)) return;
    if (CPoolCircuit* circuit = CircuitByDeviceID(data[0])) circuit->level = data[1] * 10 + 30;
}

void CPentairController::OnProgramExistence(const std::uint8_t* data, int n) {
    if (Short("program existence", n, 16)) return;
    for (int k = 0; k < kMaxProgram; ++k) {
        if (data[k / 8] & (1 << (k % 8))) {
            m_programFlags[static_cast<std::size_t>(k)] = kDue;
            Trace(". Pgm %d Exists", k + 1);
        } else {
            DeleteProgram(k + 1);
            Trace(". Pgm %d empty", k + 1);
        }
    }
}
