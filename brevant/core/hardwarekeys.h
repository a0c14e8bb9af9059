#pragma once
#include <cstdint>
#include <memory>

#include "brevant/core/sink.h"
#include "platform/devicefile.h"
#include "platform/namedevent.h"

inline constexpr std::int16_t kMsgKeyEvent = 124;

// The six front keys and six LEDs, shared with the key driver through named events: a key event
// is set while its key is down, an LED event is set to light the LED.
class CHardwareKeys : public CSinkServer {
public:
    static constexpr int kKeys = 6;

    CHardwareKeys();
    ~CHardwareKeys() override = default;

    // Reports every key change since the last poll to the controller (124) and the listeners.
    void Poll();
    std::uint32_t ReadKeyState() const;
    void SetLED(int index, int on);
    void SendKeyMessage(int key, int pressed);

private:
    std::uint32_t m_keyState = 0;
    std::unique_ptr<platform::NamedEvent> m_keyEvents[kKeys];
    std::unique_ptr<platform::NamedEvent> m_ledEvents[kKeys];
};

// The I2C bus driver's control call, and register access to a device at a bus address.
bool I2CTransfer(platform::DeviceFile* handle, platform::I2CRequest* request);
bool I2CReadRegister(platform::DeviceFile* handle, int address, int reg, std::uint8_t* out, int flag);
bool I2CWriteRegister(platform::DeviceFile* handle, int address, int reg, std::uint8_t value, int flag);
