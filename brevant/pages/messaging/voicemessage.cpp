/*
 * Turns one record of a list reply into a message's identifier, display texts, value and flags.
 * Fields are consumed in the order they arrive, from wherever the reply stands, so consecutive
 * calls walk consecutive messages. The result tells the caller whether to keep the message and
 * whether to read on.
 */
#include "brevant/pages/messaging/voicemessage.h"

#include "brevant/pages/messaging/messagingtext.h"
#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "common/recordread.h"

namespace {

// "Thursday, March 5": the weekday, the month, the day.
CQMString DateText(const CQMTime& time) {
    CQMString day = time.DayOfWeekText();
    CQMString month = time.MonthText();
    day.ToWide();
    month.ToWide();
    CQMString text;
    text.Format(u"%s, %s %d", static_cast<const char16_t*>(day), static_cast<const char16_t*>(month), time.Day());
    return text;
}

// Minutes and seconds; an hour or more loses its hours.
CQMString LengthText(const CQMTimeSpan& span) {
    CQMString text;
    // A span of 65 seconds gives "1 min  5 sec": %2d pads the seconds with a space.
    if (span.Minutes() >= 1)
        text.Format(u"%d min %2d sec", span.Minutes(), span.Seconds());
    else
        text.Format(u"%2d sec", span.Seconds());
    return text;
}

}  // namespace

CVoiceMessage::Read CVoiceMessage::ReadFrom(CQMMSG& reply) {
    // Without an identifier there is no message; a later failure still leaves one worth a row.
    if (!ReadInt(&reply, m_nMessageID)) return Read::kNothing;
    CQMTime time;
    if (!reply.GetTime(time)) return Read::kPartly;
    m_strDate = DateText(time);
    m_strTime = TwelveHourText(u"%2d:%02d %s", time);
    CQMTimeSpan length;
    if (!reply.GetTimeSpan(length)) return Read::kPartly;
    m_strLength = LengthText(length);
    if (!reply.GetString(m_strFirst) || !reply.GetString(m_strSecond)) return Read::kPartly;
    if (!ReadInt(&reply, m_nValue) || !ReadInt(&reply, m_nFlags)) return Read::kPartly;
    return Read::kWhole;
}

bool IsVoiceMessageOfKind(const CVoiceMessage& message, int kind) {
    return kind == CVoiceMessage::kKindNew ? message.IsNew() : !message.IsNew();
}
