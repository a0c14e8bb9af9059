#pragma once
#include <string>
#include <vector>

#include "common/qmfile.h"
#include "common/qmlogmsg.h"
#include "monitor/installfolder.h"
#include "platform/utf8.h"

// The texts of the error log's records in order, read by the record layout.
inline std::vector<std::string> ErrorLogTexts() {
    std::vector<std::string> texts;
    CQMFile file(installfolder::kErrorLog);
    if (!file.Open(CQMFile::kRead)) return texts;
    CQMMSG record(0, 0);
    while (file.ReadMSG(record)) {
        CQMTime time;
        std::int32_t type = 0;
        CQMString text;
        record.ResetRead();
        if (!record.GetTime(time) || !record.GetInt(&type) || !record.GetString(text)) break;
        text.ToWide();
        texts.push_back(platform::ToUtf8(static_cast<const char16_t*>(text)));
    }
    return texts;
}
