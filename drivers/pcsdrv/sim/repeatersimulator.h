#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "drivers/pcsdrv/sim/pimsimulator.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// A three-phase UPB repeater on a pseudo-terminal at 38400 baud, as the computer meets it. It
// takes the PIM's frames (0x14 transmit, 0x12 read and 0x17 write registers) and answers the
// PIM's own 'P' lines ("PA", "PE", "PR"), but it reports no acknowledgement letters and no "PU"
// lines: with bit 0x01 of its register 0x70 set it reports what each mains phase hears, symbol
// by symbol, as lines of three character pairs, pair i for phase i: '0' and a pulse symbol
// '0'-'3' (two bits of a packet byte, high bits first), '0' and 'E' at a packet's end, or "1-"
// for a phase with nothing to say. While it transmits a packet itself every phase shows '8' and
// the symbol sent, and '0' 'E' once it is done. After a Null with an ID-pulse request to unit 0
// each phase reports the 256 id slots in turn ('0' 'E' a pulse seen, '0' 'N' none), one line a
// slot with the repeater's slot counter in two hex digits after the pairs. Behind it the same
// powerline of UPB devices as behind the PIM (Pim()); each device sits on one phase. State is
// read and changed under Lock(), the powerline's included.
class RepeaterSimulator : public WireDevice {
public:
    static constexpr int kPhases = 3;
    static constexpr std::uint8_t kReportBit = 0x01;
    // How the repeater tells of its own transmissions.
    enum class Transmits { kReported, kNeverEnded, kUnreported };

    explicit RepeaterSimulator(std::uint8_t network = 1);
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) {
        return m_wire.WaitUntil(done, ms);
    }
    // Bytes at once (not under Lock()).
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }

    // Under Lock():
    PimSimulator& Pim() { return m_pim; }
    bool Reporting() { return (m_pim.ModeRegister() & kReportBit) != 0; }
    // A unit's phase; unit % 3 unless set.
    void SetPhase(int unit, int phase) { m_phases[unit] = phase; }
    int PhaseOf(int unit) const;
    // Phases 1 and 2 report each id slot one line after phase 0 does.
    void SetLaggingPhases(bool on) { m_bLagging = on; }
    void SetTransmits(Transmits how) { m_transmits = how; }
    // The next answer begins with this many bytes of line noise without a line end.
    void Babble(std::size_t n) { m_nBabble = n; }
    // The unit's button sends its link packet: heard by the devices, reported on the unit's phase.
    std::string PressButton(int unit, int link, std::uint8_t mdid);

    // The lines that report the bytes (the checksum the last of them) heard on the phase.
    static std::string PacketLines(int phase, const std::vector<std::uint8_t>& bytes);

    std::string Receive(const std::string& bytes) override;

private:
    // What the repeater makes of the PIM's answer to one frame; the packet when it was sent.
    std::string Translate(const std::string& answer, const PimSimulator::Packet* sent);
    std::string Transmission(const PimSimulator::Packet& packet) const;
    std::string PulseLines(const std::vector<bool>& slots) const;

    PimSimulator m_pim;
    std::map<int, int> m_phases;
    bool m_bLagging = false;
    Transmits m_transmits = Transmits::kReported;
    std::size_t m_nBabble = 0;
    DeviceWire m_wire;
};

}  // namespace qmtest
