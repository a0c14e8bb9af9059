#pragma once
// The controller's theme record, made from a theme's values with the flags given: what a test
// serves or parses to run the panel under theme flags.
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"

namespace qmtest {

inline CQMMSG ThemeRecord(const CTheme& theme, int flags) {
    CQMMSG record(0, CTheme::kMsgThemeRequest + 1);
    record.PutInt(theme.GetClientKind());
    record.PutInt(flags);
    record.PutString(theme.GetFontFile());
    record.PutString(theme.GetFontFace());
    for (int i = 0; i < 5; ++i) record.PutString(CQMString(""));
    record.PutString(theme.GetPressSoundName());
    record.PutString(theme.GetReleaseSoundName());
    record.PutString(theme.GetConnectSoundName());
    record.PutString(theme.GetDisconnectSoundName());
    record.PutInt(CTheme::kMetricCount);
    for (int i = 0; i < CTheme::kMetricCount; ++i) record.PutInt(theme.Metric(i));
    record.PutInt(CTheme::kColourCount);
    for (int i = 0; i < CTheme::kColourCount; ++i) record.PutColor(theme.Colour(i));
    record.PutInt(0);
    record.PutInt(theme.GetFontVersion());
    return record;
}

// The theme takes the flags, keeping its other values.
inline void SetThemeFlags(CTheme& theme, int flags) {
    CQMMSG record = ThemeRecord(theme, flags);
    CQMMSG received(record.Header());
    theme.ParseReply(&received);
}

}  // namespace qmtest
