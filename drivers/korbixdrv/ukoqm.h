#pragma once
#include <cstdint>

#include "drivers/korbixdrv/korbixclient.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/runtime/traceproducer.h"

// One touch keypad on the bus (type 22000): a client of the bus interface at its bus address,
// known by the 16 identity bytes it announced itself with. The bus layer creates it when the
// keypad asks for an address, configures it when the keypad reports its screen, and hands it the
// keypad's messages.
class CUKOQM : public CSystemComponent, public CKorbixClient, public CTraceProducer {
public:
    static constexpr int kNone = 0x7fff;
    static constexpr int kIdentityBytes = 16;
    static constexpr int kDefaultHomeOptions = 7;
    static constexpr int kDefaultScreenTimeoutMs = 10000;
    static constexpr int kDefaultWidth = 220;
    static constexpr int kDefaultHeight = 176;

    explicit CUKOQM(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    // The keypad's message: byte 0, the code in byte 1, then its payload.
    virtual int ProcessMessage(const std::uint8_t* bytes, int length);
    void Configure(int width, int height, int configuration);
    void UpdateTraceName();

    void SetIdentity(const std::uint8_t* identity);
    const std::uint8_t* Identity() const { return m_identity; }
    bool IsConfigured() const { return m_bConfigured; }
    int ScreenWidth() const { return m_nWidth; }
    int ScreenHeight() const { return m_nHeight; }
    int ConfigurationByte() const { return m_nConfiguration; }
    int HomeOptions() const { return m_nHomeOptions; }
    int ScreenTimeoutMs() const { return m_nScreenTimeoutMs; }

private:
    int m_nPartitionID = kNone;
    int m_nZoneID = kNone;
    int m_nLightingKeypads[3] = {kNone, kNone, kNone};
    int m_nHVACID = kNone;
    int m_nHomeOptions = kDefaultHomeOptions;
    int m_nScreenTimeoutMs = kDefaultScreenTimeoutMs;
    std::uint8_t m_identity[kIdentityBytes] = {};
    int m_nWidth = kDefaultWidth;
    int m_nHeight = kDefaultHeight;
    int m_nConfiguration = 0;
    bool m_bConfigured = false;
};
