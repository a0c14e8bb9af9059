#pragma once
#include <string>

#include "drivers/sunfiredrv/sunfire401command.h"
#include "drivers/sunfiredrv/sunfire401i.h"
#include "drivers/sunfiredrv/sunfiretunerbase.h"
#include "varkel/runtime/qmtimer.h"

// A tuner of a second-generation receiver, on the receiver's link: the AM/FM tuner or the Sirius
// tuner, by type. A seek reports every frequency it passes; the tuner is shown as changed once,
// when the reports have stopped.
class CSunfire401Tuner : public CSunfireTunerBase<CSunfire401Interface, CSunfire401Command> {
public:
    static constexpr std::uint32_t kSeekSettleMs = 500;
    static constexpr int kSiriusChannelGap = 300;

    explicit CSunfire401Tuner(CSystemComponentDef* def) : CSunfireTunerBase(def) {}
    ~CSunfire401Tuner() override;

    void OnComponentIdle() override;
    int IsSiriusTuner() override;
    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int SeekUp(CAudioZone* zone) override;
    int SeekDown(CAudioZone* zone) override;
    int TuneTo(int value, int param, CAudioZone* zone) override;

    // One message from the link, from its "~".
    void ParseTunerReply(const char* message, int length);

private:
    void Queue(const std::string& text) { CSunfireTunerBase::Queue(new CSunfire401Command(text.c_str())); }
    int Seek(const char* command);
    void FrequencyReply(const char* b, int n);
    void SiriusReply(const char* b, int n);

    int m_bTunePending = 0;
    CQMTimer m_tuneTimer;
};
