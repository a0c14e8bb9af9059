#pragma once
#include <atomic>
#include <cstdint>

#include "varkel/audio/audiotuner.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/traceproducer.h"

class CAdcomGFR;

// The AM/FM tuner inside the Adcom receiver. It has no port: the receiver links it on its idle
// pass, carries its keys and tells it band and frequency from its own lines. Thirty-two presets
// are entered as key sequences: preset entry, plus-ten keys, a digit.
class CAdcomGFRTuner : public CAudioTuner, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kPresets = 32;

    explicit CAdcomGFRTuner(CSystemComponentDef* def);
    ~CAdcomGFRTuner() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void RegisterEventServer() override;
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int SeekUp(CAudioZone* zone) override;
    int SeekDown(CAudioZone* zone) override;
    int NExCommands() override { return kPresets; }
    CQMString ExCommandName(int index) override;
    int ExecuteExCommand(int index) override;

    // The receiver's link (null: none).
    void SetController(CAdcomGFR* controller) { m_pController = controller; }
    CAdcomGFR* Controller() const { return m_pController; }

private:
    void SendKey(std::uint8_t code);

    std::atomic<CAdcomGFR*> m_pController{nullptr};
};
