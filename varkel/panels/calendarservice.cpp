#include "varkel/panels/calendarservice.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/pline.h"
#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "platform/diskfile.h"
#include "platform/rootfolder.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/workerpool.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/runtime/wholefile.h"

namespace {

constexpr std::int16_t kMsgMonth = 17000;
constexpr std::int16_t kMsgNote = 17002;
constexpr std::int16_t kMsgStore = 17004;
constexpr const char16_t* kFolder = u"\\calendar";

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

int MonthKey(int year, int month) { return year * 12 + month - 1; }

// Every point of every line lies within the pad's range.
bool PointsInRange(CPLineSet& lines) {
    for (int i = 0; i < lines.GetCount(); ++i) {
        const CPLine* line = lines.GetLine(i);
        for (int p = 0; p < line->GetCount(); ++p)
            if (line->GetX(p) < 0 || line->GetX(p) > CCalendarService::kMaxCoordinate || line->GetY(p) < 0 ||
                line->GetY(p) > CCalendarService::kMaxCoordinate)
                return false;
    }
    return true;
}

}  // namespace

void CCalendarService::Configure() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(platform::MapPath(kFolder), error)) {
        Date date{};
        char end = 0;
        const std::string name = entry.path().filename().string();
        if (std::sscanf(name.c_str(), "%4d-%2d-%2d.qmr%c", &date.year, &date.month, &date.day, &end) == 3 && FileName(date) == name)
            m_notes.insert(date);
    }
}

std::vector<std::int16_t> CCalendarService::Records() const { return {kMsgMonth, kMsgNote, kMsgStore}; }

std::string CCalendarService::FileName(const Date& date) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d.qmr", date.year, date.month, date.day);
    return name;
}

// The date's fields as sent (year, month, day of week, day, ...): a time class would bend a month
// out of range into another.
bool CCalendarService::ReadDate(CQMMSG& record, Date& date) {
    std::int16_t fields[8];
    if (!record.GetData(fields, sizeof fields)) return false;
    date = {fields[0], fields[1], fields[3]};
    return date.year >= 1601 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31;
}

void CCalendarService::Answer(CClientLink& link, CQMMSG& record) {
    record.ResetRead();
    switch (record.MessageID()) {
    case kMsgMonth:
        return Month(link, record);
    case kMsgNote:
        return Note(link, record);
    default:
        return Store(link, record);
    }
}

// The mask of the month: bit i for day i + 1 with a note.
CQMMSG CCalendarService::MaskRecord(std::int16_t sink, CQMMSG& time, const Date& month) const {
    std::uint32_t mask = 0;
    for (auto at = m_notes.lower_bound({month.year, month.month, 1}); at != m_notes.end() && at->month == month.month && at->year == month.year; ++at)
        mask |= 1u << (at->day - 1);
    CQMMSG answer(sink, kMsgMonth + 1);
    CQMTime echoed;
    time.ResetRead();
    time.GetTime(echoed);
    answer.PutTime(echoed);
    answer.PutInt(static_cast<std::int32_t>(mask));
    return answer;
}

void CCalendarService::Month(CClientLink& link, CQMMSG& record) {
    Date month{};
    if (!ReadDate(record, month)) {
        m_faults.Trace(link.Client().ID(), record.MessageID(), "names no month");
        CQMMSG none(record.SenderID(), kMsgMonth + 1);
        none.PutTime(CQMTime());
        none.PutInt(0);
        return link.Send(none);
    }
    CServerClient* client = &link.Client();
    std::erase_if(m_watches, [&](const auto& watch) { return std::get<0>(watch) == client && std::get<1>(watch) == record.SenderID(); });
    m_watches.insert({client, record.SenderID(), MonthKey(month.year, month.month)});
    CQMMSG answer = MaskRecord(record.SenderID(), record, month);
    link.Send(answer);
}

// Read on a worker; the answer reaches the pad's client if it is still there.
void CCalendarService::Note(CClientLink& link, CQMMSG& record) {
    Date date{};
    const bool named = ReadDate(record, date);
    if (!named) m_faults.Trace(link.Client().ID(), record.MessageID(), "names no date");
    const bool stored = named && m_notes.count(date);
    CServerClient* client = &link.Client();
    const std::int16_t sink = record.SenderID();
    const std::filesystem::path path = platform::MapPath(std::u16string(kFolder) + u"\\" + Wide(FileName(date)));
    m_workers.Post(client, [client, sink, stored, path] {
        auto bytes = std::make_shared<std::string>();
        if (stored) {
            std::ifstream in(path, std::ios::binary);
            bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return CWorkerPool::Done([client, sink, bytes] {
            CQMMSG answer(sink, kMsgNote + 1);
            if (bytes->size() >= 4 && bytes->size() <= kMaxNoteBytes)
                answer.PutData(bytes->data(), static_cast<int>(bytes->size()));
            else
                answer.PutInt(0);
            CServerHost::SendToClient(client, sink, answer);
        });
    });
}

void CCalendarService::Store(CClientLink& link, CQMMSG& record) {
    Date date{};
    if (!ReadDate(record, date)) return m_faults.Trace(link.Client().ID(), record.MessageID(), "names no date");
    CPLineSet lines;
    if (!lines.Read(record)) return m_faults.Trace(link.Client().ID(), record.MessageID(), "has strokes cut short");
    if (lines.GetCount() > kMaxLines || !PointsInRange(lines))
        return m_faults.Trace(link.Client().ID(), record.MessageID(), "has more than 2000 lines or points out of range");
    CQMMSG note(0, 0);
    lines.Write(note);
    if (static_cast<std::size_t>(note.DataSize()) > kMaxNoteBytes)
        return m_faults.Trace(link.Client().ID(), record.MessageID(), "is over 256 KiB");
    const std::u16string path = std::u16string(kFolder) + u"\\" + Wide(FileName(date));
    if (lines.GetCount() == 0) {
        platform::RemoveFile(path);
        m_notes.erase(date);
    } else {
        const int size = note.DataSize();
        if (!WriteWholeFile(path, [&](CQMFile& file) { return file.WriteBytes(note.Data(), size) != 0; }))
            return m_faults.Trace(link.Client().ID(), record.MessageID(), "could not be stored");
        m_notes.insert(date);
    }
    // Every calendar that shows the month sees the day's frame change.
    CQMMSG time(0, 0);
    CQMTime day = CQMTime(platform::SystemTime{static_cast<std::uint16_t>(date.year), static_cast<std::uint16_t>(date.month), 0,
                                               static_cast<std::uint16_t>(date.day), 0, 0, 0, 0});
    time.PutTime(day);
    for (const auto& [client, sink, month] : m_watches) {
        if (month != MonthKey(date.year, date.month)) continue;
        CQMMSG mask = MaskRecord(sink, time, date);
        CServerHost::SendToClient(client, sink, mask);
    }
}

void CCalendarService::ClientGone(CServerClient* client) {
    std::erase_if(m_watches, [&](const auto& watch) { return std::get<0>(watch) == client; });
}
