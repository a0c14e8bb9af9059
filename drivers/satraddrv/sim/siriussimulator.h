#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// The Sirius SCH2P module's side of its line (57600 8N1). It takes SSP frames A4 03 address
// sequence flags length code parameters checksum, ignores those with a wrong checksum,
// acknowledges each (address and sequence, flag bit 7) and answers the power mode, the monitors
// and the channel commands with the response frames of its firmware. Channel requests are
// answered with the channel's information, or with the channel's error status.
class SiriusSimulator : public WireDevice {
public:
    enum class Ack { kNormal, kNone, kWrongSequence };

    struct Channel {
        std::string shortName;
        std::string longName;
        std::string categoryShort = "Pop";
        std::string categoryLong = "Pop Hits";
        std::string artist;
        std::string title;
        int status = 0;  // non-zero: the channel's requests fail with it
    };

    struct Command {
        int code = 0;
        int sequence = 0;
        std::vector<std::uint8_t> params;
    };

    std::string Receive(const std::string& bytes) override;

    // Device state; under the wire's lock.
    Ack ack = Ack::kNormal;
    bool answering = true;
    int powerMode = 0;
    bool featureMonitor = false;
    bool statusMonitor = false;
    int currentChannel = 0;  // 0: not tuned
    std::map<int, Channel> channels;

    // Every well-formed frame taken, in order.
    std::vector<Command> commands;
    int Count(int code) const;
    // The codes taken, in order.
    std::vector<int> Codes() const;

    // A frame from the module with its own sequence number.
    std::string Frame(int code, const std::vector<std::uint8_t>& params);
    static std::string FrameWith(int sequence, int flags, const std::vector<std::uint8_t>& payload);
    // The channel's information block as channel responses carry it (after the status).
    std::vector<std::uint8_t> ChannelInfo(int number) const;
    std::vector<std::uint8_t> ProgramData(const Channel& channel) const;
    // Reports of the module's own.
    std::string ModuleReady(int value = 0) { return Frame(0x8000, {static_cast<std::uint8_t>(value)}); }
    std::string ProgramDataReport(int number);
    std::string StatusReport(int number) { return Frame(0x8004, {0, 0, static_cast<std::uint8_t>(number)}); }

private:
    std::string Answer(const Command& command);
    std::string ChannelResponse(int code, int number);

    std::string m_pending;
    int m_nSequence = 0;
};

}  // namespace qmtest
