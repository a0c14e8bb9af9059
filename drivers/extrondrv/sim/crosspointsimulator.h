#pragma once
#include <array>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// The Extron CrossPoint 300 88HVA's side of its RS-232 line (9600 8N1): eight outputs, eight
// inputs. It takes SIS commands without terminator (each ends with its command letter) and
// answers each with its reply line ending in CR LF: ties "Out03 In05 All" (one output) and
// "In05 All" (every output), levels "Out03 Vol40", video mutes "Vmt03*1" and "Vmt1", audio
// mutes "Amt03*1". ESC "VM" CR answers one status character per output (video mute + 2 x audio
// mute) and "M"; "3&" answers the input tied to output 3. Its front panel can change a tie, with
// or without reporting it.
class CrossPointSimulator : public WireDevice {
public:
    static constexpr int kOutputs = 8;
    static constexpr int kInputs = 8;
    static constexpr int kMaxLevel = 64;

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

    // The front panel ties an input to an output; reported: its "Out" line goes out.
    void PanelTie(int input, int output, bool report);

    // Device state; under the wire's lock.
    std::array<int, kOutputs> ties{};        // input on each output, 0 none
    std::array<int, kOutputs> videoMute{};   // 1 muted
    std::array<int, kOutputs> audioMute{};
    std::array<int, kOutputs> levels{};      // 0 to 64
    std::vector<std::string> commands;       // every command taken
    bool silent = false;                     // takes commands, answers nothing

private:
    std::string Answer(const std::string& command);
    static std::string Line(const std::string& text) { return text + "\r\n"; }

    std::string m_pending;
    std::string m_panel;
};

}  // namespace qmtest
