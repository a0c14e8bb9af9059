#pragma once
#include "common/qmstring.h"

// One arming mode of a partition, as its definition gives it.
struct CSecurityMode {
    CQMString name;
    int modeId = 0;      // compared with the high half of the status word
    int codeFree = 0;    // sent without a code, from a hold-to-confirm button
    int codeLength = 0;  // the entry goes out at this many digits; 0: on Enter
    int shown = 0;       // 0: the mode only names the current mode, it gets no button
};

// One zone of a partition; its state is 0 until a status reply names it.
struct CSecurityZone {
    CQMString name;
    int zoneId = 0;
    int state = 0;
};
