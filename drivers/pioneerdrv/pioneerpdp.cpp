#include "drivers/pioneerdrv/pioneerpdp.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "pioneerpdp";
constexpr CDisplayFamily kFamily{1000, 500, 4800, 7, 1, 1, 16, 0, 0};
// The CMX displays take their further setting apart.
constexpr int kCMXFeatures = 1;

constexpr const char* kPDPInputs[] = {"Input 1", "Input 2", "Input 3", "Input 4", "Input 5", "Antenna A", "Antenna B", "ILINK"};
constexpr const char* kProInputs[] = {"Input 1", "Input 2", "Input 3", "Input 4", "Input 5 (HDMI)", "Input 6 (HDMI)", "PC"};

struct CInputCommand {
    const char* command;
    const char* parameter;
};
constexpr CInputCommand kPDPInputCommands[] = {{"INP", "S01"}, {"INP", "S02"}, {"INP", "S03"}, {"INP", "S04"},
                                               {"INP", "S05"}, {"INA", "***"}, {"INB", "***"}, {"ING", ""}};

struct CSizeMode {
    const char* name;
    const char* parameter;
};
constexpr CSizeMode kModes[] = {{"DOT BY DOT", "S00"}, {"4:3", "S01"},  {"FULL", "S02"}, {"ZOOM", "S03"},
                                {"CINEMA", "S04"},     {"WIDE", "S05"}, {"FULL2", "S08"}};
constexpr int kModeCount = static_cast<int>(std::size(kModes));

}  // namespace

CPioneerPDP::CPioneerPDP(CSystemComponentDef* def) : CReplyWaitDisplay(def, kFamily, kReplyWaitMs) {
    if (ComponentType() == kTypeCMX) m_nFeatures = kCMXFeatures;
}

void CPioneerPDP::Install() {
    CDisplay::Install();
    if (ComponentType() == kTypePro)
        for (const char* name : kProInputs) AddNewSource(CQMString(name));
    else
        for (const char* name : kPDPInputs) AddNewSource(CQMString(name));
}

CQMString CPioneerPDP::ModeName(int n) { return CQMString(n >= 0 && n < kModeCount ? kModes[n].name : "Error"); }

int CPioneerPDP::SetMode(int n) {
    if (n < 0 || n >= kModeCount) return 0;
    Queue("SZM", kModes[n].parameter);
    return 1;
}

int CPioneerPDP::SetDisplaySourceActive(int index) {
    if (ComponentType() == kTypePro) {
        if (index < 0 || index >= static_cast<int>(std::size(kProInputs))) return 0;
        char parameter[8];
        std::snprintf(parameter, sizeof parameter, "S%02d", index + 1);
        Queue("INP", parameter);
        return 1;
    }
    if (index < 0 || index >= static_cast<int>(std::size(kPDPInputCommands))) return 0;
    Queue(kPDPInputCommands[index].command, kPDPInputCommands[index].parameter);
    return 1;
}

int CPioneerPDP::CanAccept(int typeId) { return typeId == kTypePDP || typeId == kTypeCMX || typeId == kTypePro ? 1 : 0; }

void CPioneerPDP::QueuePower(int on) {
    // A display that has just woken may miss the first.
    if (on) Queue("PON");
    Queue(on ? "PON" : "POF");
}

void CPioneerPDP::Queue(std::string_view command, std::string_view parameter) {
    QueueCommand(MakeFrame(Address(), command, parameter));
}

int CPioneerPDP::Address() const { return ComponentType() == kTypeCMX ? DeviceNetID() & 0xFF : 0; }

std::unique_ptr<CDisplayCommand> CPioneerPDP::MakeFrame(int address, std::string_view command, std::string_view parameter) {
    auto record = std::make_unique<CDisplayCommand>();
    if (command.size() != 3 || parameter.size() > 5) {
        AssertWrap(kSource, __LINE__);
        return record;
    }
    char digits[4] = "**";
    // Two digits are all the frame has room for.
    if (address != 0) std::snprintf(digits, sizeof digits, "%02d", address % 100);
    std::string frame(1, static_cast<char>(kSTX));
    frame += digits;
    frame += command;
    frame += parameter.substr(0, 3);
    frame += static_cast<char>(kETX);
    std::copy(frame.begin(), frame.end(), record->bytes.begin());
    record->count = static_cast<int>(frame.size());
    return record;
}
