#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/devicefile.h"

namespace qmtest {

// The I2C bus driver's side: a register file per device address. A write transfer's first byte
// selects the register, further bytes are written from there on; a read transfer reads from the
// selected register. Every register read and write is logged with the clock's tick.
class I2CSimulator : public platform::DeviceFile {
public:
    struct Access {
        int address;
        bool write;
        int reg;
        std::uint8_t value;
        std::uint32_t tick;
        bool operator==(const Access&) const = default;
    };

    bool IoControl(std::uint32_t code, const void* in, std::size_t inSize, void* out, std::size_t outSize,
                   std::size_t* returned) override;

    std::uint8_t Register(int address, int reg) const;
    void SetRegister(int address, int reg, std::uint8_t value);
    int Calls() const;
    std::vector<Access> Accesses() const;
    void FailNextCall() { m_bFailNext = true; }

private:
    mutable std::mutex m_mutex;
    std::map<std::pair<int, int>, std::uint8_t> m_registers;
    std::map<int, int> m_selected;
    std::vector<Access> m_accesses;
    int m_nCalls = 0;
    bool m_bFailNext = false;
};

}  // namespace qmtest
