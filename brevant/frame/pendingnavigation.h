#pragma once
#include "common/qmstring.h"

// An address a control hands the web page: kept until the web page takes it. Texts past the
// page's address limit are not kept.
void SetPendingNavigation(int kind, const CQMString& text);
// False when none is waiting; the waiting one is gone after this.
bool TakePendingNavigation(int& kind, CQMString& text);

// The main window's pending command: a tab type (the web tab's opens the web page) and item;
// none when there is no main window.
void SetPendingCommand(int command, int argument);
