/*
 * Rewinds one log message, reads the text that follows its fixed part, and passes it on twice: to
 * the call log and, as an event, to the house's history. The call log also gets everything after
 * the fixed part in hex, with sender and time.
 */
#include "varkel/runtime/eventlogger.h"

#include <cstdint>

#include "common/qmlogmsg.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/historychannels.h"
#include "varkel/runtime/historylog.h"
#include "varkel/runtime/traceserver.h"

void CEventLogger::WriteEvent(CQMLogMSG& record) {
    record.ResetRead();
    std::uint8_t fixed[CQMLogMSG::kFixedBytes];
    CQMString text;
    if (!record.GetData(fixed, CQMLogMSG::kFixedBytes) || !record.GetString(text)) text = "";
    CCallLog::Record("WriteEvent(%d, %s)", record.TypeInfo(), static_cast<const char*>(text));
    // The whole record as it would be stored: whose, when, and its data after the fixed part.
    const SYSTEMTIME& t = record.Time().GetSystemTime();
    // Zero or negative when the record holds no more than its fixed part; the hex is then left
    // empty.
    const int size = record.DataSize() - CQMLogMSG::kFixedBytes;
    CQMString data = size > 0 && record.Data() ? CTraceServer::HEXString(record.Data() + CQMLogMSG::kFixedBytes, size) : CQMString("");
    CCallLog::Record("EventRecord(%d, %04d-%02d-%02d %02d:%02d, %s)", record.SenderID(), t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                     static_cast<const char*>(data));
    CHistoryLog::Instance().RecordEvent(record.SenderID(), historychannels::kEventText, record.TypeInfo(), static_cast<const char*>(text));
}
