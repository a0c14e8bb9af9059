#pragma once
#include <cstdint>
#include <memory>

// The base of a protocol's wire message. The bytes are built once, on the first GetData, and kept:
// a resend or a trace uses them as they are, and a copy carries them along.
class CDeviceNetworkMsg {
public:
    CDeviceNetworkMsg() = default;
    CDeviceNetworkMsg(const CDeviceNetworkMsg& other);
    virtual ~CDeviceNetworkMsg() = default;

    virtual CDeviceNetworkMsg& operator=(const CDeviceNetworkMsg& other);
    // A new copy of the derived message.
    virtual CDeviceNetworkMsg* Clone() const = 0;
    // The wire bytes in a new array (null for none), their count in *count.
    virtual std::uint8_t* Build(int* count) = 0;

    // The kept bytes, built on the first call; their count in *count.
    const std::uint8_t* GetData(int* count);

private:
    void CopyBytes(const CDeviceNetworkMsg& other);

    std::unique_ptr<std::uint8_t[]> m_pData;
    int m_nCount = 0;
    bool m_bBuilt = false;
};
