#pragma once
#include "common/qmstring.h"

class CConnectStatus;

// The wording the remote-login clients share: a step's text joined to the socket's own text as
// "%s. %s", and a failure shown as "ERROR: %s".
CQMString JoinedError(const char* step, const CQMString& socketText);
void ReportStatus(CConnectStatus* status, const CQMString& text);
void ReportError(CConnectStatus* status, const CQMString& error);
