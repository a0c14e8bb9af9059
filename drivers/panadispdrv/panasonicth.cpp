#include "drivers/panadispdrv/panasonicth.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "panasonicth";
constexpr CDisplayFamily kFamily{1000, 500, 9600, 6, 2, 2, 16, 0, 0};
constexpr const char* kSourceNames[] = {"Slot 1", "Slot 2", "Slot 3", "PC"};
constexpr const char* kInputs[] = {"SL1", "SL2", "SL3", "PC1"};

struct CAspectMode {
    const char* name;
    const char* parameter;
};
// Mode 0 steps to the display's next mode: the command alone.
constexpr CAspectMode kModes[] = {{"Next Mode", ""}, {"Normal (4:3)", "NORM"}, {"Zoom", "ZOOM"},
                                  {"Full", "FULL"},  {"Just", "JUST"},         {"Auto", "SELF"}};
constexpr int kModeCount = static_cast<int>(std::size(kModes));
constexpr std::string_view kVolume = "AVL";
constexpr int kVolumeTop = 63;

}  // namespace

CPanasonicTH::CPanasonicTH(CSystemComponentDef* def) : CReplyWaitDisplay(def, kFamily, kReplyWaitMs) {}

void CPanasonicTH::Install() {
    CDisplay::Install();
    for (const char* name : kSourceNames) AddNewSource(CQMString(name));
}

CQMString CPanasonicTH::ModeName(int n) { return CQMString(n >= 0 && n < kModeCount ? kModes[n].name : "Error"); }

int CPanasonicTH::SetMode(int n) {
    if (n < 0 || n >= kModeCount) return 0;
    Queue("DAM", kModes[n].parameter);
    return 1;
}

int CPanasonicTH::SetDisplaySourceActive(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kInputs))) return 0;
    Queue("IMS", kInputs[index]);
    return 1;
}

int CPanasonicTH::SetVolume(int level) {
    // A newer level makes the unsent ones pointless.
    Commands().RemoveIf([](const CDisplayCommand& command) {
        return command.count > 3 && std::string_view(reinterpret_cast<const char*>(command.bytes.data()) + 1, 3) == kVolume;
    });
    CDisplay::SetVolume(level);
    const long long value = MuteState() ? 0 : level;
    char parameter[24];
    std::snprintf(parameter, sizeof parameter, "%02lld", value * kVolumeTop / 100);
    Queue(kVolume, parameter);
    return 1;
}

void CPanasonicTH::QueuePower(int on) { Queue(on ? "PON" : "POF"); }

void CPanasonicTH::Queue(std::string_view command, std::string_view parameter) {
    QueueCommand(MakeFrame(command, parameter));
}

std::unique_ptr<CDisplayCommand> CPanasonicTH::MakeFrame(std::string_view command, std::string_view parameter) {
    auto record = std::make_unique<CDisplayCommand>();
    if (command.size() != 3 || parameter.size() > 5) {
        AssertWrap(kSource, __LINE__);
        return record;
    }
    std::string frame(1, static_cast<char>(kSTX));
    frame += command;
    if (!parameter.empty()) {
        frame += ':';
        frame += parameter;
    }
    frame += static_cast<char>(kETX);
    std::copy(frame.begin(), frame.end(), record->bytes.begin());
    record->count = static_cast<int>(frame.size());
    return record;
}
