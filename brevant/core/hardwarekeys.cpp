#include "brevant/core/hardwarekeys.h"

#include <string>

#include "common/qmmsg.h"
#include "common/qmserver.h"

CHardwareKeys::CHardwareKeys() {
    for (int i = 0; i < kKeys; ++i) {
        std::string n = std::to_string(i + 1);
        m_keyEvents[i] = platform::NamedEvent::Create("QM" + n + "Pressed", platform::EventReset::Manual, false);
        m_ledEvents[i] = platform::NamedEvent::Create("QMLED" + n + "On", platform::EventReset::Manual, false);
    }
}

std::uint32_t CHardwareKeys::ReadKeyState() const {
    std::uint32_t state = 0;
    for (int i = 0; i < kKeys; ++i)
        if (m_keyEvents[i] && m_keyEvents[i]->IsSet()) state |= 1u << i;
    return state;
}

void CHardwareKeys::Poll() {
    std::uint32_t state = ReadKeyState();
    if (state == m_keyState) return;
    for (int i = 0; i < kKeys; ++i) {
        bool was = (m_keyState >> i) & 1;
        bool is = (state >> i) & 1;
        if (was != is) SendKeyMessage(i, is ? 1 : 0);
    }
    m_keyState = state;
    Broadcast(0, 0);
}

void CHardwareKeys::SetLED(int index, int on) {
    if (index < 0 || index >= kKeys || !m_ledEvents[index]) return;
    if (on)
        m_ledEvents[index]->Set();
    else
        m_ledEvents[index]->Reset();
}

void CHardwareKeys::SendKeyMessage(int key, int pressed) {
    CQMServer* server = GetServer();
    if (!server) return;
    CQMMSG record(0, kMsgKeyEvent);
    record.PutInt(key);
    record.PutInt(pressed);
    server->Send(&record);
}

bool I2CTransfer(platform::DeviceFile* handle, platform::I2CRequest* request) {
    if (!handle || !request) return false;
    std::size_t returned = 0;
    bool ok = handle->IoControl(platform::kI2CTransferCode, nullptr, 0, request, sizeof *request, &returned);
    return ok && returned == sizeof *request;
}

bool I2CReadRegister(platform::DeviceFile* handle, int address, int reg, std::uint8_t* out, int flag) {
    if (!handle) return false;
    static constexpr std::int32_t kKinds[2] = {platform::kI2CWrite, platform::kI2CRead};
    static constexpr std::int32_t kOffsets[2] = {0, 1};
    static constexpr std::int32_t kLengths[2] = {1, 1};
    std::uint8_t data[2] = {static_cast<std::uint8_t>(reg), 0};
    platform::I2CRequest request{2, flag ? 2 : 1, address & 0xFF, kKinds, kOffsets, kLengths, data};
    if (!I2CTransfer(handle, &request)) return false;
    if (out) *out = data[1];
    return true;
}

bool I2CWriteRegister(platform::DeviceFile* handle, int address, int reg, std::uint8_t value, int flag) {
    if (!handle) return false;
    static constexpr std::int32_t kKinds[1] = {platform::kI2CWrite};
    static constexpr std::int32_t kOffsets[1] = {0};
    static constexpr std::int32_t kLengths[1] = {2};
    std::uint8_t data[2] = {static_cast<std::uint8_t>(reg), value};
    platform::I2CRequest request{1, flag ? 2 : 1, address & 0xFF, kKinds, kOffsets, kLengths, data};
    return I2CTransfer(handle, &request);
}
