#pragma once
#include "common/qmstring.h"

class CQMMSG;

// How the Integra tuners put their choice lists and preset lists into the core's messages.
struct CIntegraChoice {
    const char* name;
    int value;
};

// The current value, the count, then each choice's name and value.
void PutIntegraChoices(CQMMSG* msg, int current, const CIntegraChoice* choices, int count);
// The count, then per preset its index, name, an empty text (left out for legacy clients), 0, 0.
void PutIntegraPresets(CQMMSG* msg, const CQMString* names, int count, int legacy);
