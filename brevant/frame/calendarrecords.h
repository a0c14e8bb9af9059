#pragma once
#include <cstdint>

#include "common/qmtime.h"

class CQMMSG;
class CPLineSet;

// The calendar's records from the controller.

// 17001: the month asked about, then a mask whose bit i says day i + 1 holds a note. False when
// the record ends before its mask.
bool ReadDayMask(CQMMSG& record, CQMTime& month, std::uint32_t& mask);

// 17003: the note stored for a day. Its lines go before the strokes drawn since the pad opened,
// so that the note the pad stores again holds both. Answers how many lines the record gave (the
// lines read whole when it ends early).
int TakeStoredStrokes(CQMMSG& record, CPLineSet& strokes);
