#pragma once
#include <cstdint>
#include <string>

#include "drivers/infrastructure_drv/devicenetworkmsg.h"

// One Leviton command line (">N5L49,UP") and the numbers read from it once: node, command
// class, command and parameter, each -1 when the text does not hold it.
class CMessageZWave : public CDeviceNetworkMsg {
public:
    CMessageZWave() = default;
    explicit CMessageZWave(const std::string& text);
    CMessageZWave(const CMessageZWave& other) = default;

    CDeviceNetworkMsg& operator=(const CDeviceNetworkMsg& other) override;
    CDeviceNetworkMsg* Clone() const override { return new CMessageZWave(*this); }
    // The text and one CR, without a terminating zero.
    std::uint8_t* Build(int* count) override;

    const std::string& Text() const { return m_text; }
    int Node() const { return m_nNode; }
    int CommandClass() const { return m_nClass; }
    int Command() const { return m_nCommand; }
    int Parameter() const { return m_nParameter; }

private:
    void ParseNumbers();

    std::string m_text;
    int m_nNode = -1;
    int m_nClass = -1;
    int m_nCommand = -1;
    int m_nParameter = -1;
};
