#pragma once
#include <string>

#include "drivers/marantzdrv/marantzreplysink.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/traceproducer.h"

// The stand-alone ST7001 tuner (AM/FM or XM) on a Marantz link of its own: power, band, seek and
// tuning commands, and its reports of them.
class CMarantzSTTuner : public CAudioTuner, public CBridgeClient, public CTraceProducer, public CMarantzReplySink {
public:
    explicit CMarantzSTTuner(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int IsXMTuner() override;
    int TunerOn() override;
    int TunerOff() override;
    int TunerFM(CAudioZone* zone) override;
    int TunerAM(CAudioZone* zone) override;
    int SeekUp(CAudioZone* zone) override;
    int SeekDown(CAudioZone* zone) override;
    int TuneTo(int value, int param, CAudioZone* zone) override;
    void Connected(int connected) override;
    int InUse(int on) override;
    void ProcessReply(const char* text, int length) override;

private:
    void Send(const std::string& text);
    void Seek(char fmStep, char step);
    void FrequencyReport(int v);
    void Off(const char* trace);
};
