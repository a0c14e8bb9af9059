#pragma once
#include <cstdint>
#include <vector>

#include "common/qmstring.h"

class CQMMSG;

// What a disc changer or movie server tells its pages. Each record begins with the unit id; the
// readers bound every count by the bytes the record holds and stop at the first failed read,
// keeping what was read so far.
struct CDiscTitle {
    std::int32_t id = 0;
    CQMString name;
};

struct CDiscState {
    std::int32_t playState = 0;
    // The playing title of each genre, as many as the record announced and holds.
    std::vector<std::int32_t> playing;
};

// True when the record is for the unit, the read position after the unit id; otherwise the
// record is left unread.
bool IsDiscUnitRecord(CQMMSG* record, int unit);
// 4701: count, count genre names.
std::vector<CQMString> ReadDiscGenres(CQMMSG* record);
// 4691: count, count x {title id, int, name}.
std::vector<CDiscTitle> ReadDiscTitles(CQMMSG* record);
// 4693: play state, count, count playing title ids; false without the state and the count.
bool ReadDiscState(CQMMSG* record, CDiscState* state);
