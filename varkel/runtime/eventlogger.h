#pragma once

class CQMLogMSG;

// The house's event log, which components write notable device facts to (a firmware version, a
// keypad's device numbers). Each record is a log message whose data after the fixed part holds
// the event's text and a second text; the stand-in keeps them in the call log and the house's history.
class CEventLogger {
public:
    static void WriteEvent(CQMLogMSG& record);
};
