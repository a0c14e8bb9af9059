#include "varkel/runtime/eventlogger.h"

#include <cstdint>

#include "common/qmlogmsg.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/historychannels.h"
#include "varkel/runtime/historylog.h"

void CEventLogger::WriteEvent(CQMLogMSG& record) {
    record.ResetRead();
    std::uint8_t fixed[CQMLogMSG::kFixedBytes];
    CQMString text;
    if (!record.GetData(fixed, CQMLogMSG::kFixedBytes) || !record.GetString(text)) text = "";
    CCallLog::Record("WriteEvent(%d, %s)", record.TypeInfo(), static_cast<const char*>(text));
    CHistoryLog::Instance().RecordEvent(record.SenderID(), historychannels::kEventText, record.TypeInfo(), static_cast<const char*>(text));
}
