#pragma once
#include <memory>
#include <string>

#include "drivers/lineport/lineport.h"

// The line of a Nuvo T2 tuner box (interface 34, 9600 8N1): tuners A and B share it. Commands
// go as they are queued, unpaced; reply lines run from '#' to CR and go to every tuner.
class CNuvoT2Interface : public CLinePort {
public:
    static constexpr int kInterfaceID = 34;
    static constexpr int kBufferSize = 150;
    static constexpr std::size_t kRecordBytes = 16;
    static constexpr int kReplyTimeoutMs = 600;
    static constexpr int kDirectKeyPauseMs = 75;
    // The core may hand over more than the buffer holds at once; the bytes go to it in pieces
    // small enough that a piece and a partial line of the box always fit.
    static constexpr int kPieceBytes = 64;

    explicit CNuvoT2Interface(CDeviceInterfaceDef* def);

    int CanAccept(int typeId) override;
    void Connected(int state) override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;

    // A command record: '*', 'T', the tuner letter in apostrophes and the text, or the text
    // alone (letter 0), with the CR while it fits in 16 bytes.
    static std::string Record(char letter, const std::string& text);
    void Queue(char letter, const std::string& text);

protected:
    void DispatchLine(CBridgeClient* client, const std::string& line) override;
};
