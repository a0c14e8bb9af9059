#pragma once
#include <cstdint>

#include "varkel/links/bytebuffer.h"
#include "integraunitqueue.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/runtime/qmtimer.h"

// An Integra DVD player on its own RS-232 line (9600 8N1), speaking ISCP as unit 2: the DPS-10.5
// (type 18007) and the DPC-7.4/7.5/8.5 changers (18008, six discs). It sends keys without waiting
// for answers, asks for the player's state when it has heard nothing for 20 s, and traces what
// the player reports.
class CIntegraDVDs : public CDVDPlayer, public CDeviceInterface {
public:
    static constexpr int kBufferSize = 128;
    static constexpr std::uint32_t kStatusPollMs = 20000;

    explicit CIntegraDVDs(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void RegisterEventServer() override;
    int CommandValid(int command) override;
    int ExecuteCommand(int command, int param) override;
    void OnComponentIdle() override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* data, int length) override;

private:
    void CutMessages();
    void ParseMessage(const std::string& message);

    CIntegraUnitQueue m_queue;
    CQMTimer m_sendTimer;
    int m_nGap = 0;
    CQMTimer m_statusTimer;
    int m_bFirstPoll = 1;
    CByteBuffer<kBufferSize> m_buffer;
};
