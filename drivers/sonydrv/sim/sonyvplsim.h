#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A Sony VPL projector's side of its RS-232 line (38400 8E1): 8-byte frames A9 item type data OR
// 9A. A set is acknowledged (A9 00 00 03 00 00 03 9A) and applied; a get is answered with a
// reply frame of its item's value. The power state walks standby, start-up, start-up lamp and
// power on after a power-on command, and the cooling states back to standby after power off;
// how many power queries each passing state answers is settable, and the projector can ignore
// the first power-on commands it gets, as one still resting after its last cooling does. Frames
// with a wrong checksum or end byte are ignored.
class SonyVPLSimulator : public WireDevice {
public:
    enum Power { kStandby = 0, kStartup = 1, kStartupLamp = 2, kPowerOn = 3, kCooling1 = 4, kCooling2 = 5 };

    std::string Receive(const std::string& bytes) override;

    // Device state; under the wire's lock.
    int power = kStandby;
    int input = 0;
    int pictureMode = 0;
    int pictureMute = 0;
    // Power queries answered by each passing state before the next.
    int queriesPerState = 1;
    // Power-on commands the projector ignores before it starts.
    int ignoredPowerOns = 0;

    struct Frame {
        std::uint16_t item;
        std::uint8_t type;
        std::uint16_t data;
        int power;  // the power state the frame found
    };
    // Every well-formed frame taken, in order.
    std::vector<Frame> frames;
    int Count(std::uint16_t item, std::uint8_t type) const;

    static std::string MakeFrame(std::uint16_t item, std::uint8_t type, std::uint16_t data);
    static std::string Ack() { return MakeFrame(0x0000, 0x03, 0x0000); }

private:
    std::string Answer(const Frame& frame);
    void StepPower();

    std::string m_pending;
    int m_nQueries = 0;
};

}  // namespace qmtest
