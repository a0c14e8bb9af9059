#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "varkel/links/bytebuffer.h"
#include "integraunitqueue.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/runtime/qmtimer.h"

// The stand-alone Integra 3.7 tuner on its own RS-232 line (9600 8N1), unit "!6": AM/FM with HD
// Radio and, by type, an XM (11049) or Sirius (11050) receiver; 11054 is AM/FM only. Its FM
// frequencies are held in kHz with the HD program in the tens digit. It waits up to 600 ms for
// the answer to each command and keeps 40 preset names of its own.
class CIntegra37Tuner : public CAudioTuner, public CDeviceInterface {
public:
    static constexpr int kPresets = 40;
    static constexpr int kBufferSize = 225;
    static constexpr int kReplyTimeoutMs = 600;

    explicit CIntegra37Tuner(CSystemComponentDef* def);

    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int value) override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int LoadPresetInfo(CServerClient* client, CQMMSG* msg, CAudioZone* zone) override;
    int SetPresetName(int index, const CQMString& name) override;
    int TuneToDevicePreset(CAudioZone* zone, int index) override;
    int IsXMTuner() override { return m_nBandKind == kKindXm; }
    int IsSiriusTuner() override { return m_nBandKind == kKindSirius; }
    int IsHDTuner() override { return 1; }
    int IsAMFMXMTuner() override { return ComponentType() == 11049; }
    int IsAMFMSiriusTuner() override { return ComponentType() == 11050; }
    int TunerOn() override;
    int TunerOff() override;
    int TunerFM(CAudioZone* zone) override;
    int TunerAM(CAudioZone* zone) override;
    int TunerXM() override { return SelectSatellite(kKindXm); }
    int TunerSirius() override { return SelectSatellite(kKindSirius); }
    int SeekUp(CAudioZone*) override { return Seek("TUNUP"); }
    int SeekDown(CAudioZone*) override { return Seek("TUNDOWN"); }
    int TuneTo(int value, int param, CAudioZone* zone) override;
    void OnComponentIdle() override;

    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* data, int length) override;

private:
    enum { kKindAmFm, kKindXm, kKindSirius };

    void Send(const std::string& word) { m_queue.Send(word); }
    void ClearTexts();
    void StartTuningQuery();
    int SelectSatellite(int kind);
    int Seek(const char* word);
    void CutMessages();
    void HandleMessage(const std::string& text);
    void ApplyBand(const std::string& param);
    void ApplyTuning(int value);
    void ApplyHdStatus(const std::string& param);
    void ApplyPreset(int value);
    void ApplyText(const std::string& word, const std::string& param);
    void ApplyPower(const std::string& param);

    CIntegraUnitQueue m_queue;
    CQMTimer m_sendTimer;
    int m_nReplyTimeout = kReplyTimeoutMs;
    int m_nGap = 0;
    int m_bWaitingReply = 0;
    int m_nBandKind = kKindAmFm;
    int m_nLastFM = 0;  // the FM status value last seen
    int m_nLastChannel = 0;
    int m_nPresetMode = 0;
    std::array<CQMString, kPresets> m_names;
    int m_bTuningQueryPending = 0;
    int m_bSeekPending = 0;
    CQMTimer m_pendingTimer;
    CQMTimer m_textTimer;
    CByteBuffer<kBufferSize> m_buffer;
};
