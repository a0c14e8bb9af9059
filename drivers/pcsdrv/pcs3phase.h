#pragma once
#include <cstdint>
#include <string>

#include "drivers/pcsdrv/pcscontroller.h"
#include "drivers/pcsdrv/pcspulsereceiver.h"
#include "varkel/runtime/qmtimer.h"

// The three-phase repeater on a serial port at 38400 baud: a receiver on each mains phase that
// reports raw pulse symbols, assembled here into packets, and that says when it transmits itself.
// Lines carry three character pairs, one a phase: '8' and any character (the repeater transmits),
// '0' and a symbol ('E' or 'F' ends a packet); 'P' lines are the PIM's own, '-' lines no pulse.
class CPCS3Phase : public CPCSController {
public:
    static constexpr int kPhases = 3;
    static constexpr int kIds = 256;
    static constexpr std::uint32_t kQuietMs = 100;
    static constexpr std::uint32_t kTransmitLimitMs = 500;
    static constexpr std::uint32_t kConfirmMs = 500;

    explicit CPCS3Phase(CSystemComponentDef* def);

    void Connected(int connected) override;
    int HasCommand() override;
    void Reset() override;
    int IsPortBusy() override;
    int ConfirmTransmission(const CPCSCommand& command) override;
    void AdjustPulseReply(std::string& reply) override;
    void HandleLine(const std::string& line) override;
    int ReadReply(const CPCSCommand* command, std::string& response, int raw = 0) override;

    const CPCSPulseReceiver& Receiver(int phase) const { return m_receivers[phase]; }
    int Transmitting(int phase) const { return m_transmitting[phase]; }
    // 0 not yet reported, 1 pulse seen, 2 no pulse.
    int PulseVerdict(int id, int phase) const { return m_pulses[id][phase]; }

private:
    // The pairs of a line into the receivers and transmit flags; true when a phase said it transmits.
    bool DecodePairs(const std::string& line);
    // A complete valid packet of the phase as "PU" text; empty when there is none. The receiver
    // is cleared once complete.
    std::string TakePacket(int phase);
    int ReadLine(std::string& line);

    CPCSPulseReceiver m_receivers[kPhases];
    CQMTimer m_transmitTimer;
    int m_transmitting[kPhases] = {};
    std::uint8_t m_pulses[kIds][kPhases] = {};
    int m_nNextPulseRow = 0;
};
