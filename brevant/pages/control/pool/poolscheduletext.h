#pragma once
#include "common/qmstring.h"

// The short weekday names of the mask's days (bit 0 Monday) joined by ", "; "None" without a
// day and "Every Day" with all seven.
CQMString DayMaskText(int mask);
// A run time in minutes: "%d Minutes", "1 Hour %d Minutes", "%d Hours %d Minutes", or
// "Don't Stop" from 1440 on.
CQMString RunTimeText(int minutes);
