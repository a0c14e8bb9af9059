#pragma once
#include <cstdint>
#include <memory>

#include "drivers/infrastructure_drv/devicenetworkmsg.h"
#include "drivers/tekmardrv/tekmarmethod.h"

// The message types of a frame.
enum TekmarMessageType { kTekmarUpdate = 0, kTekmarRequest = 1, kTekmarReport = 2, kTekmarResponseUpdate = 3, kTekmarResponseRequest = 4 };

// One frame to the gateway: a message type and one method. On the wire: CA, data length + 5, 06,
// the type, the method number (32-bit little-endian), the data, the 8-bit sum of the bytes from
// the length on, 35; every byte between the start and the end byte that is CA, 35 or 2F goes
// with a 2F before it.
class CMessageTekmar : public CDeviceNetworkMsg {
public:
    // Takes ownership of the method.
    CMessageTekmar(int type, CTekmarMethod* method);
    CMessageTekmar(const CMessageTekmar& other);

    CDeviceNetworkMsg& operator=(const CDeviceNetworkMsg& other) override;
    CDeviceNetworkMsg* Clone() const override { return new CMessageTekmar(*this); }
    std::uint8_t* Build(int* count) override;

    int Type() const { return m_nType; }
    const CTekmarMethod& Method() const { return *m_pMethod; }

private:
    int m_nType;
    std::unique_ptr<CTekmarMethod> m_pMethod;
};

// One frame from the gateway.
class CTekmarReport {
public:
    CTekmarReport(int type, std::unique_ptr<CTekmarMethod> method) : m_nType(type), m_pMethod(std::move(method)) {}

    int Type() const { return m_nType; }
    const CTekmarMethod& Method() const { return *m_pMethod; }

private:
    int m_nType;
    std::unique_ptr<CTekmarMethod> m_pMethod;
};

// The report of one received frame (start byte to end byte, stuffed as on the wire); null for a
// wrong start or end byte, fewer than 10 bytes once unstuffed, a wrong sum, a method number
// outside the table or a block of the wrong length for its method.
std::unique_ptr<CTekmarReport> ParseFrame(const std::uint8_t* bytes, int length);
