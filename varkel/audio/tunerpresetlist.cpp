#include "varkel/audio/tunerpresetlist.h"

#include "common/qmmsg.h"

void PutTunerChoices(CQMMSG* msg, int current, const CTunerChoice* choices, int count) {
    msg->PutInt(current);
    msg->PutInt(count);
    for (int i = 0; i < count; ++i) {
        msg->PutString(choices[i].name);
        msg->PutInt(choices[i].value);
    }
}

void PutPresetSourceChoices(CQMMSG* msg, int useTunerPresets) {
    static const CTunerChoice kChoices[] = {{"Use Global Presets", 0}, {"Use Tuner Presets", 1}};
    PutTunerChoices(msg, useTunerPresets, kChoices, 2);
}

void PutTunerPreset(CQMMSG* msg, int index, const CQMString& name, int legacy) {
    msg->PutInt(index);
    msg->PutString(name);
    if (!legacy) msg->PutString(CQMString(""));
    msg->PutInt(0);
    msg->PutInt(0);
}

void PutTunerPresets(CQMMSG* msg, const CQMString* names, int count, int legacy) {
    msg->PutInt(count);
    for (int i = 0; i < count; ++i) PutTunerPreset(msg, i, names[i], legacy);
}
