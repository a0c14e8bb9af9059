/*
 * Turns source and power requests for the display into 7-byte frames and queues them; the base
 * class gets each reply cut out of the received bytes through CutDLPReply. A result of 1 means
 * that the frame was queued, not that the display acted on it.
 */
#include "drivers/samsungdrv/samsungdlp.h"

namespace {

constexpr CDisplayFamily kFamily{1000, 500, 19200, 0, 0, 2, 16, 0, 0};
constexpr const char* kSourceNames[CSamsungDLP::kSources] = {"TV",         "AV1",        "AV2", "S-Video1", "S-Video2",
                                                             "Component1", "Component2", "PC",  "HDMI1",    "HDMI2"};
constexpr std::uint8_t kReply[] = {0x03, 0x0C};
constexpr int kReplyLength = 3;

}  // namespace

CSamsungDLP::CSamsungDLP(CSystemComponentDef* def) : CReplyWaitDisplay(def, kFamily, kReplyWaitMs) {}

int CSamsungDLP::ReadData(CQMFile* file, int version) {
    // Client data precedes the base class data in the file, so it must be read first, and skipped
    // for versions that lack it.
    if (version >= kVersionClientData) ReadClientData(file, version);
    return CDisplay::ReadData(file, version);
}

void CSamsungDLP::Install() {
    CDisplay::Install();
    for (const char* name : kSourceNames) AddNewSource(CQMString(name));
}

int CSamsungDLP::SetDisplaySourceActive(int index) {
    QueueCommand(MakeFrame(0x0A, 0x00, 0x00, static_cast<std::uint8_t>(index)));
    return 1;
}

int CSamsungDLP::SetDisplayActive(int on) {
    QueuePower(on);
    return 1;
}

// The argument is unused because on and off share one toggling frame.
void CSamsungDLP::QueuePower(int) { QueueCommand(MakeFrame(0x00, 0x00, 0x00, 0x00)); }

std::unique_ptr<CDisplayCommand> CSamsungDLP::MakeFrame(std::uint8_t b2, std::uint8_t b3, std::uint8_t b4, std::uint8_t b5) {
    auto command = std::make_unique<CDisplayCommand>();
    command->bytes = {0x08, 0x22, b2, b3, b4, b5};
    std::uint8_t sum = 0;
    for (int i = 0; i < 6; ++i) sum = static_cast<std::uint8_t>(sum + command->bytes[static_cast<std::size_t>(i)]);
    // For source 3 the six bytes 08 22 0A 00 00 03 add up to 37 hex, so the checksum is C9.
    command->bytes[6] = static_cast<std::uint8_t>(-sum);
    command->count = 7;
    return command;
}

CReplyWaitDisplay::CReplyCut CSamsungDLP::CutDLPReply(const std::uint8_t* bytes, int n) {
    int start = 0;
    // A lone 03 at the end may still become the reply's start.
    while (start < n && !(bytes[start] == kReply[0] && (start + 1 == n || bytes[start + 1] == kReply[1]))) ++start;
    // The bytes 41 03 0C 05 give start 1 and length 3; 41 03 gives start 1 and length 0, so the 03
    // waits for more.
    return {start, n - start >= kReplyLength ? kReplyLength : 0};
}
