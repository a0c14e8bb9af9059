/*
 * Turns a call-log reply into the texts of the list rows, reading the fields in the one order in
 * which they lie in the message. ReadCallLog takes the count and then an id for each call, and
 * ReadCall takes the rest of that call. A field that cannot be read ends the whole list, since the
 * next read would no longer start at a call's id.
 */
#include "brevant/pages/messaging/calllogitem.h"

#include "brevant/pages/messaging/messagingtext.h"
#include "common/qmmsg.h"
#include "common/recordread.h"

namespace {

constexpr int kEndOfList = -1;
constexpr int kIdBytes = 4;  // what a call takes at least

// "Mar 5 Thu": the short month, the day, the short weekday.
CQMString DateText(const CQMTime& time) {
    CQMString month = time.MonthTextShort();
    CQMString day = time.DayOfWeekTextShort();
    month.ToWide();
    day.ToWide();
    CQMString text;
    text.Format(u"%s %d %s", static_cast<const char16_t*>(month), time.Day(), static_cast<const char16_t*>(day));
    return text;
}

// False when the call ended early; the texts read stay.
bool ReadCall(CQMMSG& reply, CCallLogTexts& texts) {
    CQMTime time;
    if (!reply.GetTime(time)) return false;
    texts.date = DateText(time);
    texts.time = TwelveHourText(u" %2d:%02d %s", time);
    CQMTimeSpan span;
    std::int32_t unused = 0;
    if (!reply.GetTimeSpan(span) || !reply.GetString(texts.first)) return false;
    // The two trailing integers are read only to move past them, so that the next read starts at
    // the following call's id.
    return reply.GetString(texts.second) && ReadInt(&reply, unused) && ReadInt(&reply, unused);
}

}  // namespace

std::vector<CCallLogTexts> ReadCallLog(CQMMSG& reply) {
    std::vector<CCallLogTexts> calls;
    std::int32_t count = 0;
    if (!ReadInt(&reply, count)) return calls;
    count = RecordCount(&reply, count, kIdBytes);
    for (int i = 0; i < count; ++i) {
        std::int32_t id = 0;
        if (!ReadInt(&reply, id) || id == kEndOfList) break;
        // The entry joins the list before its fields are read, which is how a call cut short stays
        // with the texts it has.
        CCallLogTexts& texts = calls.emplace_back();
        if (!ReadCall(reply, texts)) break;
    }
    return calls;
}
