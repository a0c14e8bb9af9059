#pragma once
#include "common/qmstring.h"

// The monitor's error log: one log record (type 64) per event, appended until the file has
// passed kErrorLogLimit bytes. Every failure is silent: the monitor goes on without its log.
inline constexpr int kErrorLogLimit = 10'000'000;
inline constexpr int kErrorLogType = 64;

void AppendErrorLog(const CQMString& text);
