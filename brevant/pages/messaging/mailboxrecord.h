#pragma once
#include "common/qmstring.h"
#include "common/qmtime.h"

// What the messaging tab knows of one mailbox or account: its live message count and the time
// of its newest message, as the controller's status reports them.
struct CMailboxRecord {
    CQMString name;
    int id = 0;
    int flags = 0;
    int messageCount = 0;
    CQMTime newestTime;  // the present time until a status says otherwise
};
