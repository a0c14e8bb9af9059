#pragma once
#include <array>
#include <cstdint>

#include "common/qmstring.h"
#include "drivers/russounddrv/rnetclient.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/traceproducer.h"

// A source device on the RNET bus that sends display texts (its address the RNET id, 1 and up):
// the last text of each of its fields goes to the panels that watch it as message 4725. It sends
// nothing to the device.
class CRNETPeripheral : public CAudioKeypad, public CBridgeClient, public CTraceProducer, public CRNETClient {
public:
    static constexpr int kNowPlaying = 4725;
    // The fields kept, by their number on the bus; the last one is stored and reported every time.
    static constexpr std::array<int, 5> kFields = {1, 2, 4, 6, 44};

    explicit CRNETPeripheral(CSystemComponentDef* def);
    ~CRNETPeripheral() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    int ProcessMessage(const std::uint8_t* bytes, int length) override;
    const char* HandledLabel() const override { return "Periph"; }
    int ExecuteCommand(int) override { return 0; }
    int GetStatus(CServerClient* client, CQMMSG* msg) override;

    const CQMString& Text(int field) const;

private:
    std::array<CQMString, kFields.size()> m_texts;
    int m_bChanged = 0;
};
