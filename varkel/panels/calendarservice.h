#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "varkel/panels/panelservice.h"
#include "varkel/panels/recordfaults.h"

class CServerClient;
class CWorkerPool;

// The calendar notes the panels draw on a day (the day sketch pad's strokes): the days of a month
// that hold a note (17000 → 17001), a day's note (17002 → 17003) and a note stored or cleared
// (17004, a line count of 0 clears it). Each note is a file of calendar/ under the root,
// YYYY-MM-DD.qmr, holding the stroke record as the panel sent it, written whole. A calendar's
// sink that asked for a month watches it: a note stored or cleared in that month sends it a
// fresh 17001, so a note drawn on one panel frames its day on every panel showing the month. A
// note is at most 2000 lines and 256 KiB, every point within 0..2000.
class CCalendarService : public CPanelService {
public:
    static constexpr int kMaxLines = 2000;
    static constexpr std::size_t kMaxNoteBytes = 256 * 1024;
    static constexpr int kMaxCoordinate = 2000;

    explicit CCalendarService(CWorkerPool& workers) : m_workers(workers) {}
    // Learns which days hold notes (calendar/ is read once; later changes are the service's own).
    void Configure();

    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    void ClientGone(CServerClient* client) override;

private:
    struct Date {
        int year, month, day;
        auto operator<=>(const Date&) const = default;
    };
    static bool ReadDate(CQMMSG& record, Date& date);
    static std::string FileName(const Date& date);
    void Month(CClientLink& link, CQMMSG& record);
    void Note(CClientLink& link, CQMMSG& record);
    void Store(CClientLink& link, CQMMSG& record);
    CQMMSG MaskRecord(std::int16_t sink, CQMMSG& time, const Date& month) const;

    CWorkerPool& m_workers;
    std::set<Date> m_notes;
    // (client, sink, year * 12 + month - 1) of each calendar that shows a month.
    std::set<std::tuple<CServerClient*, std::int16_t, int>> m_watches;
    CRecordFaults m_faults{"calendar"};
};
