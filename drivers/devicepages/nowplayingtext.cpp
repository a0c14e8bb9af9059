#include "drivers/devicepages/nowplayingtext.h"

std::optional<NowPlayingText> ReadNowPlayingText(CQMMSG& record) {
    if (record.MessageID() != kMsgNowPlayingText) return std::nullopt;
    std::int32_t kind = 0;
    if (!record.GetInt(&kind) || kind != 0) {
        record.ResetRead();
        return std::nullopt;
    }
    NowPlayingText text;
    for (int i = 0; i < kNowPlayingLines; ++i) {
        CQMString line;
        if (!record.GetString(line)) return text;
        text.lines.push_back(line);
    }
    std::int32_t flag = 0;
    CQMString status;
    if (record.GetInt(&flag) && flag != 0 && record.GetString(status)) text.status = status;
    return text;
}
