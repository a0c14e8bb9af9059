#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drivers/displayframe/sim/answerstyle.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// An Olevia Series-3 display's side of its RS-232 line (19200 8N1). It takes 5-byte frames BE 05,
// a command and its value, and the low byte of the sum of the four before; a frame whose sum is
// wrong is counted and ignored. It answers its power and source queries (90 00, 90 01) with
// 06 05 90, the state byte and one more byte; 25 08 toggles its power, 27 00 switches it off and
// 25 0B steps to the next source (TV tuner, composite, S-video, component, HDMI, VGA, VGA
// component, then round again). Its answers can trickle in a byte at a time, its changes can stop
// showing, the next source step can jump one source, and the display can stay silent.
class OleviaSimulator : public WireDevice, public AnswerStyle {
public:
    static constexpr std::uint8_t kSourceOrder[] = {0x00, 0x02, 0x05, 0x08, 0x0C, 0x0A, 0x0B};

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

    // Device state; under the wire's lock.
    bool power = false;
    int source = 1;  // index in kSourceOrder
    bool trickle = false;  // each answer a byte per turn of the line
    bool frozen = false;   // the queries show the state as it was when this was set
    int skips = 0;         // next-source steps still to jump a source
    int badSums = 0;
    // Every frame taken, its bytes in hex ("BE05900053").
    std::vector<std::string> commands;
    int Count(const std::string& command) const;

    // The state byte the display reports now for a query of power (0) or source (1).
    std::uint8_t Shown(int what) const;

private:
    std::string Answer(const std::uint8_t* frame);

    std::string m_pending;
    std::string m_trickle;
    // The state the queries show while frozen.
    bool m_shownPower = false;
    int m_shownSource = 1;
};

}  // namespace qmtest
