/*
 * Acts as an I2C bus with a register map per device address, serving transfers from memory and
 * logging each register access. The selected register is kept between calls, so a read may follow
 * its selecting write in the same request or in a later one.
 */
#include "tests/support/i2csimulator.h"

#include "platform/clock.h"

namespace qmtest {

bool I2CSimulator::IoControl(std::uint32_t code, const void*, std::size_t, void* out, std::size_t outSize,
                             std::size_t* returned) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Refused calls are counted as well.
    ++m_nCalls;
    if (m_bFailNext || code != platform::kI2CTransferCode || outSize != sizeof(platform::I2CRequest) || !out) {
        m_bFailNext = false;
        return false;
    }
    auto* request = static_cast<platform::I2CRequest*>(out);
    // Only the low 7 bits count, so 0xD0 and 0x50 reach the same device.
    int address = request->nAddress & 0x7F;
    for (int t = 0; t < request->nTransfers && t < 2; ++t) {
        std::uint8_t* bytes = request->pData + request->pOffsets[t];
        int length = request->pLengths[t];
        if (request->pKinds[t] == platform::kI2CWrite) {
            if (length < 1) return false;
            int reg = bytes[0];
            // The bytes 10 AA BB (hex) put AA in register 0x10 and BB in 0x11. A single byte only
            // selects, and logs nothing.
            for (int i = 1; i < length; ++i) {
                m_registers[{address, reg + i - 1}] = bytes[i];
                m_accesses.push_back({address, true, reg + i - 1, bytes[i], platform::TickCount()});
            }
            m_selected[address] = reg;
        } else {
            for (int i = 0; i < length; ++i) {
                // Reading does not move the selection, so a second read starts at the same
                // register.
                int at = m_selected[address] + i;
                // A register never written is created here as zero, matching what Register returns
                // for it.
                bytes[i] = m_registers[{address, at}];
                m_accesses.push_back({address, false, at, bytes[i], platform::TickCount()});
            }
        }
    }
    if (returned) *returned = sizeof(platform::I2CRequest);
    return true;
}

std::uint8_t I2CSimulator::Register(int address, int reg) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_registers.find({address, reg});
    return it == m_registers.end() ? 0 : it->second;
}

void I2CSimulator::SetRegister(int address, int reg, std::uint8_t value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_registers[{address, reg}] = value;
}

int I2CSimulator::Calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nCalls;
}

std::vector<I2CSimulator::Access> I2CSimulator::Accesses() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_accesses;
}

}  // namespace qmtest
