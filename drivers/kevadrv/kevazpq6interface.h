#pragma once
#include <cstdint>
#include <string>

#include "drivers/kevadrv/kevamessage.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

// The link to a ZPQ6 box of XM tuners: "*"-prefixed commands, each waiting for the reply that
// repeats its two-letter code (or for its time-out), and status lines ending in CR LF for the
// tuners.
class CKevaZPQ6Interface : public CDeviceNetwork, public CQMCritical {
public:
    static constexpr int kInterfaceID = 25;
    static constexpr int kBufferSize = 512;
    static constexpr std::uint32_t kTunerTimeoutMs = 600;
    static constexpr std::uint32_t kBoxTimeoutMs = 800;

    explicit CKevaZPQ6Interface(CDeviceInterfaceDef* def);

    int CanAccept(int typeId) override;
    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    // The tuners' side (any thread): "*" text suffix CR for a tuner, "*" text CR for the box.
    void AddTunerCommand(int tuner, const std::string& text, std::uint32_t timeoutMs = kTunerTimeoutMs);
    void AddBoxCommand(const std::string& text, std::uint32_t timeoutMs = kBoxTimeoutMs);
    int NCommands() { return m_queue.Count(); }
    void FreeCommands() { m_queue.Clear(); }
    // The two code letters awaited, or empty.
    std::string AwaitedCode();

private:
    void Add(const std::string& framed, std::uint32_t timeoutMs);
    void CutLines();

    CKevaMessageQueue m_queue;
    CByteBuffer<kBufferSize> m_buffer;
    int m_nAwaitedCode = 0;
    std::uint32_t m_nTimeoutMs = kTunerTimeoutMs;
    std::uint32_t m_nGapMs = 0;
    CQMTimer m_timer;
};
