#pragma once
#include <cstdint>
#include <vector>

#include "brevant/ui/fadecaption.h"
#include "common/messagesink.h"
#include "common/qmtime.h"

class CCalendarDayButton;
class CDayView;
class CStripButton;
class CTextLabel;

// The calendar page of controller layouts: one month as a grid of day buttons under the weekday
// names, paged month by month with the arrows of its caption strip. Days the controller says hold
// a note are framed; pressing a day opens that day's sketch pad in place of the grid.
class CMonthCalendar : public CFadeCaption, public CMessageSink {
public:
    static constexpr std::int16_t kMsgMonthQuery = 17000;
    static constexpr std::int16_t kMsgMonthReply = 17001;
    static constexpr int kCmdPrevious = 1000;
    static constexpr int kCmdNext = 1001;
    static constexpr int kFirstDayCommand = 1100;
    static constexpr int kLastDayCommand = 1140;
    static constexpr int kArrowWidth = 60;
    static constexpr std::uint32_t kDateCheckMs = 300000;
    static constexpr int kDayRadius = 4;

    CMonthCalendar(CQMWindow* parent, const CQMRect& rect, int radius);
    ~CMonthCalendar() override;

    virtual void BuildGrid();
    void ClearGrid();
    void UpdateCaption(int direction);
    // "January 2027": the month of the date moved by offset months, and its year.
    static CQMString MonthTitle(const CQMTime& date, int offset);

    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;
    void OnMessage(CQMMSG* record) override;

    std::uint32_t GetDayMask() const { return m_dwDayMask; }
    const CQMTime& GetShownDate() const { return m_shownDate; }
    int IsCurrentMonth() const { return m_bCurrentMonth; }
    CDayView* GetDayView() const { return m_pDayView; }
    const std::vector<CCalendarDayButton*>& GetDayButtons() const { return m_dayButtons; }
    const std::vector<CTextLabel*>& GetWeekdayLabels() const { return m_weekdayLabels; }
    CStripButton* GetNextButton() const { return m_pNextButton; }
    CStripButton* GetPreviousButton() const { return m_pPreviousButton; }

private:
    void MakeArrows();
    void AskForMonth();
    void PageMonth(int step);
    void OpenDay(int day);
    void CloseDay();
    // The content's old picture leaves upwards while the new one comes in from below.
    void SlideUp(CDIBDC* before, CDIBDC* after);
    // Theme colour 3 half into the face: the text of days other than today.
    COLORREF DimmedText() const;
    bool IsToday(int day) const;

    CStripButton* m_pNextButton = nullptr;      // a child of the caption
    CStripButton* m_pPreviousButton = nullptr;  // a child of the caption
    std::uint32_t m_dwDayMask = 0;
    std::vector<CCalendarDayButton*> m_dayButtons;  // children of the content
    std::vector<CTextLabel*> m_weekdayLabels;       // children of the content
    CQMTime m_shownDate;
    int m_bCurrentMonth = 1;
    std::uint32_t m_dwCheckTick = 0;
    CDayView* m_pDayView = nullptr;  // a child of the content while open
};
