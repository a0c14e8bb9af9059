/*
 * Carries the traffic between one box's serial line and its tuner components. Outgoing text is
 * framed by Record and queued on the base line class. Incoming bytes are handed to the base in
 * pieces, and DispatchLine passes a received line to a tuner from its '#' onward.
 */
#include "drivers/nuvodrv/nuvot2interface.h"

#include <algorithm>

#include "drivers/nuvodrv/nuvot2tuner.h"

namespace {
const CLinePort::Options kT2Line = {
    .source = "nuvoT2tuner",
    .bufferSize = CNuvoT2Interface::kBufferSize,
    .deliveryLine = 789,
    .overflowLine = 797,
    .queueLimit = 0,
    .commandLimitLine = 0,
    .pollLimitLine = 0,
    .terminator = "",
    .crOrLfEnds = true,
};
}  // namespace

CNuvoT2Interface::CNuvoT2Interface(CDeviceInterfaceDef* def) : CLinePort(def, kT2Line) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

int CNuvoT2Interface::CanAccept(int typeId) { return CNuvoT2Tuner::IsT2Type(typeId) ? 1 : 0; }

void CNuvoT2Interface::Connected(int state) {
    CLinePort::Connected(state);
    if (!state) return;
    // One version request is enough for the box, but a status reply concerns one tuner, so each
    // letter is asked.
    Queue('A', "VER");
    Queue('A', "STATUS");
    Queue('B', "STATUS");
}

int CNuvoT2Interface::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    // A block of 150 bytes goes in as 64, 64 and 22.
    for (int at = 0; at < count; at += kPieceBytes)
        CLinePort::ProcessIncomingData(bytes + at, std::min(kPieceBytes, count - at));
    return 1;
}

std::string CNuvoT2Interface::Record(char letter, const std::string& text) {
    std::string record = letter ? std::string("*T'") + letter + "'" + text : text;
    if (record.size() > kRecordBytes) record.resize(kRecordBytes);
    if (record.size() < kRecordBytes) record += '\r';
    return record;
}

// The records' reply time-out and pauses are the box's own; the line sends them unpaced.
void CNuvoT2Interface::Queue(char letter, const std::string& text) {
    QueueCommand(std::make_unique<CLineCommand>(Record(letter, text)));
}

void CNuvoT2Interface::DispatchLine(CBridgeClient* client, const std::string& line) {
    const std::size_t start = line.find('#');
    // Noise before the '#' is cut off because ParseReply reads at fixed positions counted from it.
    if (start == std::string::npos) return;
    if (auto* tuner = dynamic_cast<CNuvoT2Tuner*>(client)) tuner->ParseReply(line.substr(start));
}
