#include "drivers/devicepages/nowplayingtext.h"

#include "drivers/devicepages/layoutcontrols.h"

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

std::optional<std::vector<CControlDef>> ReadKeypadKeys(CQMMSG& record) {
    if (record.MessageID() != kMsgNowPlayingText) return std::nullopt;
    std::int32_t kind = 0;
    if (!record.GetInt(&kind) || kind != 1) {
        record.ResetRead();
        return std::nullopt;
    }
    std::vector<CControlDef> keys;
    std::int32_t count = 0;
    record.GetInt(&count);
    for (std::int32_t i = 0; i < count; ++i) {
        CControlDef def;
        if (def.Read(&record) != 1) break;
        // Keys that held keypad views would nest them without end, each asking the core again.
        if (def.m_type != kLayoutKeypadView) keys.push_back(def);
    }
    return keys;
}
