#pragma once
#include "drivers/sunfiredrv/sunfirecommand.h"
#include "drivers/sunfiredrv/sunfirei.h"
#include "drivers/sunfiredrv/sunfiretunerbase.h"

// The AM/FM tuner of a first-generation receiver, on the receiver's link. Its frequency comes
// back in the receiver's "TUN" reports.
class CSunfireTuner : public CSunfireTunerBase<CSunfireInterface, CSunfireCommand> {
public:
    explicit CSunfireTuner(CSystemComponentDef* def) : CSunfireTunerBase(def) {}
    ~CSunfireTuner() override;

    int TunerAM(CAudioZone* zone) override;
    int TunerFM(CAudioZone* zone) override;
    int SeekUp(CAudioZone* zone) override;
    int SeekDown(CAudioZone* zone) override;
    int TuneTo(int value, int param, CAudioZone* zone) override;

    // One message from the link, from its "*".
    void ParseTunerReply(const char* message, int length);

private:
    void Queue(const char* text, int expectsEcho) { CSunfireTunerBase::Queue(new CSunfireCommand(text, expectsEcho)); }
};
