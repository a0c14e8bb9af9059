#pragma once
#include "common/qmstring.h"

// The localised text of a key (see CQMString(key, section)), in upper case when upper is set.
CQMString LoadLocalString(const char* key, const char* section, int upper);
