/*
 * Writes choice and preset lists into a message field by field, with the count ahead of the
 * entries so that a reader knows how many follow.
 */
#include "integrapresets.h"

#include "common/qmmsg.h"

void PutIntegraChoices(CQMMSG* msg, int current, const CIntegraChoice* choices, int count) {
    msg->PutInt(current);
    msg->PutInt(count);
    for (int i = 0; i < count; ++i) {
        msg->PutString(choices[i].name);
        msg->PutInt(choices[i].value);
    }
}

void PutIntegraPresets(CQMMSG* msg, const CQMString* names, int count, int legacy) {
    msg->PutInt(count);
    for (int i = 0; i < count; ++i) {
        msg->PutInt(i);
        msg->PutString(names[i]);
        // Legacy clients get four fields per preset, others five.
        if (!legacy) msg->PutString(CQMString(""));
        msg->PutInt(0);
        msg->PutInt(0);
    }
}
