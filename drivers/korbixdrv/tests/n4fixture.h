#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "drivers/korbixdrv/n4.h"
#include "drivers/korbixdrv/tests/bq2fixture.h"

namespace qmtest {

// The bus started on the simulated converter with an amplifier of the type behind it, its
// chassis simulated, and the amplifier's quiet times passed.
class N4Test : public BQ2Test {
protected:
    void LoadAmplifier(int type = 10122, int chassis = 2) {
        {
            auto lock = sim.Lock();
            sim.amplifier = N47BAmplifier(chassis);
        }
        Load({}, R"({ "name": "Amp", "type": )" + std::to_string(type) + R"(, "link": "Bus", "trace": true })");
        amp = Component<CN4>("Amp");
        ASSERT_NE(amp, nullptr);
        ASSERT_TRUE(StartBus());
        Advance(2000);
    }
    // Passes until the amplifier took the packet: [sub-address, payload...].
    bool Taken(const std::vector<std::uint8_t>& packet) {
        return PassUntil([&] {
            auto lock = sim.Lock();
            return std::find(sim.amplifier.packets.begin(), sim.amplifier.packets.end(), packet) != sim.amplifier.packets.end();
        });
    }

    CN4* amp = nullptr;
};

}  // namespace qmtest
