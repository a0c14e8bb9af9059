#pragma once
#include <string>
#include <string_view>

#include "drivers/bkdrv/bkdipmessage.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/runtime/traceproducer.h"

class CBKDIPClient;

// What the B&K units' internal tuners share: they have no link of their own and send through the
// controller they are attached to; they hear the zone replies after it. Steps: AM n is
// 510 + 10 n kHz, FM n is 87.5 + 0.2 (n - 1) MHz; the core counts AM in kHz x 10, FM in MHz x 10.
class CBKTuner : public CAudioTuner, public CTraceProducer {
public:
    explicit CBKTuner(CSystemComponentDef* def);

    int SeekUp(CAudioZone* zone) override;
    int SeekDown(CAudioZone* zone) override;

    static int AMStep(int freqX10) { return (freqX10 - 5200) / 100 + 1; }
    static int FMStep(int freqX10) { return (freqX10 - 875) / 2 + 1; }
    static int AMkHz(int step) { return 10 * step + 510; }
    static int FMFreqX10(int step) { return 875 + 2 * (step - 1); }

protected:
    // The controller that carries the tuner's messages; null while detached.
    virtual const CBKDIPClient* Link() const = 0;
    // A command or a query through the controller; dropped without one.
    int Send(const std::string& text) const;
    int Ask(const std::string& text) const;
    // The zone parameters of an "R" message; ok false for any other message or without a link.
    bkdip::CZoneParameters ZoneReply(char command, std::string_view body) const;
};
