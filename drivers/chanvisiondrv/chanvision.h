#pragma once
#include <cstdint>
#include <string>

#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

// The Channel Vision P-1420 audio switcher on its own RS-232 line (9600 8N1): six inputs switched
// to four outputs. It only selects sources: each selection goes out as its 8 characters, and the
// next waits for the unit's 8-byte answer (traced, not read) or 1000 ms.
class CChannelVision : public CAudioZoneCtlr, public CDeviceInterface {
public:
    static constexpr int kType = 10036;
    static constexpr int kOutputs = 4;
    static constexpr int kInputs = 6;
    static constexpr int kBufferSize = 256;
    static constexpr int kAnswerSize = 8;
    static constexpr std::uint32_t kResponseTimeoutMs = 1000;
    static constexpr std::uint32_t kStaleInputMs = 1000;

    explicit CChannelVision(CSystemComponentDef* def);
    ~CChannelVision() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    CQMString SourceName(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int NInputs() override { return kInputs; }

    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;

private:
    CPacedQueue<std::string> m_queue;
    CByteBuffer<kBufferSize> m_buffer;
    CQMTimer m_receiveTimer;
};
