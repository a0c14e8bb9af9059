#pragma once
#include "common/qmstring.h"

// A scene action a lighting device offers the configuration client: the action (a lighting state
// value) and its text.
struct CLightingAction {
    CQMString text;
    int action;
};
