// Simulated device: a Sherbourn PT-7010A preamplifier/processor on its RS-232 line (9600 8N1).
// Every message either way is the start byte "@" and a three-character code, some with digits
// after it ("11U45" Main Zone volume 45 %, "13V07" Zone 2, "12710110" tune FM 101.10 MHz,
// "1281010" tune AM 1010 kHz); nothing ends a message. Two zones (Main Zone, Zone 2) with power,
// input, volume (kept in the device's units, 960 for 100 %) and mute, and the internal AM/FM tuner.
// Answers: power, input selects, listen modes and menu keys repeat their code; a volume is
// answered with the level report "14K" / "14L" and two digits; "14M" / "14N" with the zone's
// 24-byte status message (power at index 4, mute at 5, input digit at 6, the volume's eight
// digits from 15, counted after the "@"); "14J" with the tuner's frequency report ("14J", band
// 'F' or 'A', '0', five digits: 10 kHz units on FM, kHz on AM); a band command with "11y" / "11z";
// a tune with the frequency report; a seek repeats its code and, a settable time later on the
// process clock, settles on the next station and reports it. Commands it does not know, and
// Zone 2 selecting "8 CHANNEL", get no answer. Garbage: bytes before an "@" are dropped; it can
// stay silent, send its answers in pieces on successive turns of the line, and send any bytes.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

class Pt7010aSimulator : public WireDevice {
public:
    struct Zone {
        bool on = false;
        char input = '0';  // the status digit of the selected input
        int volume = 0;    // device units: 960 is 100 %
        bool mute = false;
    };
    struct Tuner {
        char band = 'F';
        int fm = 10110;  // 10 kHz units
        int am = 1010;   // kHz
    };

    Pt7010aSimulator();
    ~Pt7010aSimulator() override;
    Pt7010aSimulator(const Pt7010aSimulator&) = delete;
    Pt7010aSimulator& operator=(const Pt7010aSimulator&) = delete;

    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }

    void SetSilent(bool silent);
    // Answers go out in pieces of this many bytes, one piece a turn (0: whole).
    void SetPieces(std::size_t bytes);
    void SetSeekTime(std::uint32_t ms);
    // The messages (each "@" and text) sent at once, run together in one write.
    void Report(const std::vector<std::string>& texts);
    void SendRaw(const std::string& bytes);
    // The user at the front panel: mute on or off in a zone (0 Main Zone, 1 Zone 2), reported.
    void FrontPanelMute(int zone, bool mute);

    // Every command taken, without its "@".
    std::vector<std::string> Commands() const;
    std::size_t Count(const std::string& command) const;
    // Waits in real time until count commands came and their answers are out.
    bool WaitForCommands(std::size_t count, int realMs = DeviceWire::kWaitMs);
    Zone ZoneState(int zone) const;
    void SetZone(int zone, const Zone& state);
    Tuner TunerState() const;
    bool Seeking() const;

    // A zone's status message as the device sends it (with its "@"), and the tuner's report.
    static std::string StatusMessage(int zone, const Zone& state);
    static std::string TunerReport(const Tuner& tuner);
    // The device's volume units for a percentage.
    static int Units(int percent) { return (percent * 48 + 4) / 5; }

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

private:
    // The digits that follow a code; the command is whole once they are there.
    static std::size_t ArgumentLength(const std::string& code);
    std::string Handle(const std::string& command);
    std::string Select(const std::string& code);
    void Send(const std::string& bytes);
    // The next station of the band up or down from the tuned one.
    void SettleSeek();

    mutable std::mutex m_mutex;
    std::condition_variable m_settled;
    Zone m_zones[2];
    Tuner m_tuner;
    bool m_bSilent = false;
    std::size_t m_nPieces = 0;
    std::uint32_t m_nSeekTime = 3000;
    bool m_bSeeking = false;
    bool m_bSeekUp = true;
    std::uint32_t m_nSeekDue = 0;
    std::string m_partial;  // a command still arriving
    std::string m_output;   // bytes waiting for the next turn
    std::vector<std::string> m_commands;
    std::size_t m_nSettled = 0;
    DeviceWire m_wire;  // last: its thread starts once the device is whole
};

}  // namespace qmtest
