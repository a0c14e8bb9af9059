#pragma once

#include "common/qmstring.h"

class CPK7Window;

// What a control that opens a popup (a listen-mode list) asks for its window: the window to fill,
// titled, or null where there is no room for one.
class CPK7PopupContainer {
public:
    virtual ~CPK7PopupContainer() = default;
    virtual CPK7Window* ShowPopup(const CQMString&) { return nullptr; }
};
