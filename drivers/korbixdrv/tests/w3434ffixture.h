#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "drivers/korbixdrv/w3434f.h"
#include "drivers/korbixdrv/tests/bq2fixture.h"

namespace qmtest {

// The bus started on the simulated converter with a matrix of the type behind it and its units
// simulated.
class W3434FTest : public BQ2Test {
protected:
    void LoadMatrix(int type = CW3434F::kSingleType, int units = 1) {
        {
            auto lock = sim.Lock();
            sim.matrix = W3434FMatrix(units);
        }
        Load({}, R"({ "name": "Matrix", "type": )" + std::to_string(type) + R"(, "link": "Bus", "trace": true })");
        matrix = Component<CW3434F>("Matrix");
        ASSERT_NE(matrix, nullptr);
        ASSERT_TRUE(StartBus());
    }
    std::vector<std::vector<std::uint8_t>> MatrixPackets() {
        auto lock = sim.Lock();
        return sim.matrix.packets;
    }
    // Passes until the matrix took the packet: [sub-address, payload...].
    bool Taken(const std::vector<std::uint8_t>& packet) {
        return PassUntil([&] {
            const auto packets = MatrixPackets();
            return std::find(packets.begin(), packets.end(), packet) != packets.end();
        });
    }
    // Passes until the bus layer has sent everything queued.
    void Drain() {
        PassUntil([&] { return bus->QueuedPackets() == 0 && bus->QueuedProcedures() == 0; });
        Passes();
    }

    CW3434F* matrix = nullptr;
};

}  // namespace qmtest
