#include "drivers/panadispdrv/panasonicpt.h"

#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr CDisplayFamily kFamily{128, 30000, 9600, 25, 2, 2, 16, 22000, 900};
constexpr char kSTX = '\x02';
constexpr char kETX = '\x03';
constexpr CTimedFraming kFraming{128, kSTX, kETX, "\nsend PT MSG:  %s", "receive PT Msg: %s"};

struct CInput {
    const char* name;
    const char* command;
    const char* reported;  // what the input query answers
    const char* trace;
};
constexpr CInput kInputs[] = {
    {"Video", "IIS:VID", "VID", ". Source: VIDEO"},           {"S-Video", "IIS:SVD", "SVD", ". Source: S-VIDEO"},
    {"HDMI-1", "IIS:HD1", "HD1", ". Source: HDMI-1"},         {"HDMI-2", "IIS:HD2", "HD2", ". Source: HDMI-2"},
    {"Component-1", "IIS:CP1", "CP1", ". Source: Component-1"}, {"Component-2", "IIS:CP2", "CP2", ". Source: Component-2"},
    {"PC", "IIS:RG1", "RG1", ". Source: PC IN"}};
constexpr int kInputCount = static_cast<int>(std::size(kInputs));

struct CMode {
    const char* name;
    const char* command;
};
constexpr CMode kModes[] = {{"Picture Mode: NORMAL", "VPM:NOR"},  {"Picture Mode: COLOR1", "VPM:NAT"},
                            {"Picture Mode: COLOR2", "VPM:VID"},  {"Picture Mode: CINEMA1", "VPM:CN1"},
                            {"Picture Mode: CINEMA2", "VPM:CN2"}, {"Picture Mode: CINEMA3", "VPM:CN3"},
                            {"Picture Mode: DYNAMIC", "VPM:DYN"}, {"Shutter Toggle", "OSH"},
                            {"Freeze ON", "OFZ:1"},               {"Freeze OFF", "OFZ:0"},
                            {"Sleep in 60 min.", "OOT:1"},        {"Sleep in 90 min.", "OOT:2"},
                            {"Sleep in 120 min.", "OOT:3"},       {"Sleep in 150 min.", "OOT:4"},
                            {"Sleep in 180 min.", "OOT:5"},       {"Sleep in 210 min.", "OOT:6"},
                            {"Sleep in 240 min.", "OOT:7"},       {"Sleep OFF", "OOT:0"},
                            {"Main Menu", "OMN"},                 {"Cursor Up", "OCU"},
                            {"Cursor Down", "OCD"},               {"Cursor Left", "OCL"},
                            {"Cursor Right", "OCR"},              {"Enter", "OEN"},
                            {"Return", "OBK"}};
constexpr int kModeCount = static_cast<int>(std::size(kModes));

}  // namespace

CPanasonicPT::CPanasonicPT(CSystemComponentDef* def) : CTimedDisplay(def, kFamily, kFraming) {}

void CPanasonicPT::Install() {
    CDisplay::Install();
    for (const CInput& input : kInputs) AddNewSource(CQMString(input.name));
}

void CPanasonicPT::OnComponentIdle() {
    CDisplay::OnComponentIdle();
    CQMCriticalLock lock(Commands().Lock(), "panasonicpt", __LINE__);
    if (m_idle.Elapsed() <= kPollIdleMs) return;
    Queue("QPW", kQueryPower);
    Queue("QIN", kQueryInput);
    m_idle.Restart();
}

CQMString CPanasonicPT::ModeName(int n) { return CQMString(n >= 0 && n < kModeCount ? kModes[n].name : "Error"); }

int CPanasonicPT::SetMode(int n) {
    if (n < 0 || n >= kModeCount) return 0;
    Queue(kModes[n].command);
    return 1;
}

int CPanasonicPT::SetDisplaySourceActive(int index) {
    Trace("\nSetDisplaySourceActive, idx= %d", index);
    if (index < 0 || index >= kInputCount) return 0;
    // The projector takes its time to switch: the query waits for it.
    Queue(kInputs[index].command, 0, kInputTimeoutMs);
    Queue("QIN", kQueryInput);
    return 1;
}

int CPanasonicPT::SetDisplayActive(int on) {
    Trace(on ? "\nSetDisplayActive, ON" : "\nSetDisplayActive, OFF");
    return CTimedDisplay::SetDisplayActive(on);
}

void CPanasonicPT::QueuePower(int on) {
    Queue(on ? "PON" : "POF");
    m_idle.Restart();
}

void CPanasonicPT::Queue(std::string_view text, int kind, int timeoutMs) {
    QueueCommand(MakeCommand(kSTX + std::string(text) + kETX, kind, timeoutMs));
}

int CPanasonicPT::ParseReply(int kind, const char* text, int length) {
    // The frame's STX, its text, and the ETX that length still counts.
    if (length <= 4) return 1;
    if (kind == kQueryPower) {
        const bool on = text[3] == '1';
        Trace(on ? ". Power ON" : ". Power OFF");
        FollowReportedPower(on ? 1 : 0);
    } else if (kind == kQueryInput) {
        for (const CInput& input : kInputs)
            if (std::strncmp(text + 1, input.reported, 3) == 0) Trace("%s", input.trace);
    }
    return 1;
}
