/*
 * Turns requests for power, source, picture mode and volume into commands of two letters and a
 * value, and finds the end of the display's replies. Each request goes through Queue, which hands
 * a three-byte command to the base class; WireBytes later makes the text line from those bytes.
 * Source and mode numbers go out as values almost unchanged, so the order of the name tables is
 * part of the protocol. ReadData also brings an older saved source list up to the present one.
 */
#include "drivers/lgdrv/lgdisplay.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/system/system.h"

namespace {

constexpr CDisplayFamily kFamily{1000, 500, 9600, 22, 2, 2, 16, 0, 0};
constexpr int kSmallSetting = 2;
// The index is the value sent with "kb", except for the last entry. Moving a name would select
// another input.
constexpr const char* kSourceNames[CLGDisplay::kSources] = {
    "DTV", "Analog", "AV1", "AV2", "Component 1", "Component 2", "RGB DTV", "RGB PC", "HDMI1/DVI", "HDMI2(Gen1)", "HDMI2(Gen2)"};
// The second HDMI input was one source before its second generation came.
constexpr int kHDMI2 = 9;
constexpr int kHDMI2Gen2 = 10;
constexpr const char* kModeNames[] = {"4:3", "16:9", "Horizon", "Zoom 1", "Zoom 2", "Set By Program"};
constexpr int kNamedModes = static_cast<int>(std::size(kModeNames));
constexpr std::uint8_t kVolumeLetter = 'f';

}  // namespace

CLGDisplay::CLGDisplay(CSystemComponentDef* def) : CReplyWaitDisplay(def, kFamily, kReplyWaitMs) {}

int CLGDisplay::ReadData(CQMFile* file, int version) {
    if (!CReplyWaitDisplay::ReadData(file, version)) return 0;
    // A saved list of ten has one HDMI2 entry: it takes the first generation's name, and the
    // second is added behind it as index 10.
    if (NSources() < kSources) {
        SetSourceName(kHDMI2, CQMString(kSourceNames[kHDMI2]));
        AddNewSource(CQMString(kSourceNames[kHDMI2Gen2]));
        CSystem::Instance()->NotifyWrite();
    }
    m_nFlag1 = m_nFlag2 = kSmallSetting;
    return 1;
}

void CLGDisplay::Install() {
    CDisplay::Install();
    for (const char* name : kSourceNames) AddNewSource(CQMString(name));
}

CQMString CLGDisplay::ModeName(int n) {
    if (n >= 0 && n < kNamedModes) return CQMString(kModeNames[n]);
    char name[32];
    // Numbering goes on after the named modes: 6 - 5 = 1 gives "Cinema Zoom 1".
    std::snprintf(name, sizeof name, "Cinema Zoom %d", n - (kNamedModes - 1));
    return CQMString(name);
}

int CLGDisplay::SetMode(int n) {
    Queue('k', 'c', n);
    return 1;
}

int CLGDisplay::SetDisplaySourceActive(int index) {
    // The one source whose value is not its index; it also needs "x" as its first letter.
    if (index == kHDMI2Gen2)
        Queue('x', 'b', 0x91);
    else
        Queue('k', 'b', index);
    return 1;
}

int CLGDisplay::SetVolume(int level) {
    // A newer level makes the unsent ones pointless.
    Commands().RemoveIf([](const CDisplayCommand& command) { return command.bytes[1] == kVolumeLetter; });
    CDisplay::SetVolume(level);
    // While muted the display gets 0, but the base class has been given the real level. A level of
    // 120 is held to 100.
    Queue('k', static_cast<char>(kVolumeLetter), std::clamp(MuteState() ? 0 : level, 0, 100));
    return 1;
}

void CLGDisplay::QueuePower(int on) { Queue('k', 'a', on); }

void CLGDisplay::Queue(char letter1, char letter2, int value) {
    auto command = std::make_unique<CDisplayCommand>();
    command->bytes[0] = static_cast<std::uint8_t>(letter1);
    command->bytes[1] = static_cast<std::uint8_t>(letter2);
    command->bytes[2] = static_cast<std::uint8_t>(value);
    command->count = 3;
    QueueCommand(std::move(command));
}

std::string CLGDisplay::WireBytes(const CDisplayCommand& command) const {
    char text[16];
    // The value is sent as two hex digits: 'k', 'f' and 50 give "kf 00 32" and a carriage return.
    std::snprintf(text, sizeof text, "%c%c 00 %02X\r", command.bytes[0], command.bytes[1], command.bytes[2]);
    return text;
}

void CLGDisplay::TraceSent(const std::string& wire) { Trace("SENDING: %s", wire.c_str()); }

void CLGDisplay::TraceReply(const std::uint8_t* reply, int n) {
    const std::string text(reinterpret_cast<const char*>(reply), static_cast<std::size_t>(n));
    Trace("RECV: %s ASCII: %s", NarrowText(CTraceServer::HEXString(reply, n)).c_str(), text.c_str());
}

CReplyWaitDisplay::CReplyCut CLGDisplay::CutLGReply(const std::uint8_t* bytes, int n) {
    // The length includes the "x": "a 01 OK01x" gives 10. Without an "x" it is 0, as no whole
    // reply is there yet.
    const std::uint8_t* end = std::find(bytes, bytes + n, static_cast<std::uint8_t>('x'));
    return {0, end == bytes + n ? 0 : static_cast<int>(end - bytes) + 1};
}
