#include "monitor/errorlog.h"

#include "common/qmfile.h"
#include "common/qmlogmsg.h"
#include "monitor/installfolder.h"

void AppendErrorLog(const CQMString& text) {
    CQMFile file(installfolder::kErrorLog);
    if (!file.Open(CQMFile::kAppend)) return;
    if (file.GetLength() > kErrorLogLimit) {
        file.Close();
        return;
    }
    CQMLogMSG record(kErrorLogType);
    record.PutString(text);
    file.WriteMSG(&record);
    file.Close();
}
