#include "brevant/frame/monthcalendar.h"

#include <memory>

#include "brevant/frame/calendardaybutton.h"
#include "brevant/frame/calendarrecords.h"
#include "brevant/frame/dayview.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/stripbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/tickdifference.h"

namespace {

constexpr const char* kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr int kFaceColour = 22;
constexpr int kDayFaceColour = 2;
constexpr int kDimColour = 3;
constexpr int kFontMetric = 4;
constexpr std::uint32_t kArrowFlags = 0x4010;
constexpr std::uint32_t kArrowStyle = 0x800;
constexpr std::uint32_t kDayButtonFlag = 0x8;
constexpr int kArrowLayout = 1;
constexpr int kNextSymbol = 4;
constexpr int kPreviousSymbol = 2;
constexpr int kPageSnapshot = 4;
constexpr int kDaySnapshot = 6;
constexpr int kForward = 2;
constexpr int kBackward = 3;
constexpr int kCaptionUp = 0;

int DaysInMonth(const CQMTime& date) {
    CQMTime end = date;
    end.SetDay(1);
    if (end.Month() == 12) {
        end.SetYear(end.Year() + 1);
        end.SetMonth(1);
    } else {
        end.SetMonth(end.Month() + 1);
    }
    end.AddDays(-1);
    return end.Day();
}

bool SameDay(const CQMTime& a, const CQMTime& b) {
    return a.Day() == b.Day() && a.Month() == b.Month() && a.Year() == b.Year();
}

template <class Window>
void DeleteChild(CQMWindow* parent, Window*& window) {
    if (!window) return;
    if (parent) parent->RemoveChild(window);
    delete window;
    window = nullptr;
}

}  // namespace

CMonthCalendar::CMonthCalendar(CQMWindow* parent, const CQMRect& rect, int radius)
    : CFadeCaption(parent, rect, radius, -1, 1, 0, 0, 0) {
    m_dwCheckTick = platform::TickCount();
    SetBackColor(parent ? parent->GetFaceColor() : m_backColor);
    SetFaceColor(CTheme::CurrentColour(kFaceColour));
    // The caption line lies over the strip band, above the grid.
    if (GetCaptionWnd() && m_pStrip) GetCaptionWnd()->SetRect({m_pStrip->GetLeft(), m_pStrip->GetTop(), m_pStrip->GetWidth(), m_pStrip->GetHeight()});
    if (CQMServer* server = GetServer()) server->AddSink(this);
    AskForMonth();
    MakeArrows();
    UpdateCaption(CFadeCaptionStrip::kNone);
    BuildGrid();
}

CMonthCalendar::~CMonthCalendar() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CMonthCalendar::MakeArrows() {
    CFadeCaptionStrip* caption = GetCaptionWnd();
    if (!caption) return;
    CQMRect area;
    caption->GetContentRect(&area);
    const auto make = [&](const CQMRect& place, int command, int symbol, const char* icon) {
        auto* button = new CStripButton(caption, place, command, this);
        caption->AddChild(button);
        button->SetUserValue(symbol);
        button->SetCornerRadius(caption->GetCornerRadius());
        button->SetFlags(kArrowFlags);
        button->SetIcon(CQMString(icon), kArrowLayout);
        button->SetStyle(kArrowStyle, 1);
        return button;
    };
    m_pNextButton = make(area.BreakOffRight(kArrowWidth, 0), kCmdNext, kNextSymbol, "MAIN\\96PT\\TRANSPORT\\RIGHT");
    m_pPreviousButton = make(area.BreakOffLeft(kArrowWidth, 0), kCmdPrevious, kPreviousSymbol, "MAIN\\96PT\\TRANSPORT\\LEFT");
    caption->SetFontSize(CTheme::CurrentMetric(kFontMetric));
}

void CMonthCalendar::AskForMonth() {
    CQMServer* server = GetServer();
    if (!server) return;
    CQMMSG request(ID(), kMsgMonthQuery);
    request.PutTime(m_shownDate);
    server->Send(&request);
}

CQMString CMonthCalendar::MonthTitle(const CQMTime& date, int offset) {
    int month = date.Month() - 1 + offset;
    int year = date.Year() + (month >= 0 ? month / 12 : (month - 11) / 12);
    month = (month % 12 + 12) % 12 + 1;
    CQMString name = MonthName(month);
    CQMString title;
    title.Format(u"%s %d", static_cast<const char16_t*>(name), year);
    return title;
}

void CMonthCalendar::UpdateCaption(int direction) {
    if (CFadeCaptionStrip* caption = GetCaptionWnd()) caption->SetCaption(MonthTitle(m_shownDate, 0), direction);
}

COLORREF CMonthCalendar::DimmedText() const {
    return BlendColorPercent(GetFaceColor(), CTheme::CurrentColour(kDimColour), 50);
}

bool CMonthCalendar::IsToday(int day) const { return m_bCurrentMonth && CQMTime().Day() == day; }

void CMonthCalendar::BuildGrid() {
    CRRegionWnd* content = GetContentPanel();
    if (!content) return;
    const int days = DaysInMonth(m_shownDate);
    CQMTime first = m_shownDate;
    first.SetDay(1);
    const int firstColumn = (first.DayOfWeek() + 1) % 7;
    int rows = 1;
    while (7 * rows < days + firstColumn) ++rows;

    const CQMRect area = content->GetClientRect();
    const CQMRect band(area.x, area.y, area.width, area.height / (rows + 1));
    const int todayColumn = (CQMTime().DayOfWeek() + 1) % 7;
    const COLORREF dimmed = DimmedText();
    CFontFitter labelFitter(this);
    for (int column = 0; column < 7; ++column) {
        CTextLabel* label = content->CreateLabelAligned(band.CreateXSection(column, 7, 0),
                                                        CQMString(kWeekdays[column], "Day"), GetFontSize(), 1);
        if (!m_bCurrentMonth || column != todayColumn) label->SetTextColor(dimmed);
        labelFitter.AddWindow(label);
        m_weekdayLabels.push_back(label);
    }
    labelFitter.Apply(CTheme::CurrentMetric(kFontMetric));

    CFontFitter dayFitter(this);
    for (int i = 0, row = 1, column = firstColumn; i < days; ++i) {
        CQMRect cell = area.CreateYSection(row, rows + 1, 0).CreateXSection(column, 7, 0);
        cell.Inset(1, 1);
        auto* button = new CCalendarDayButton(content, cell, this, i);
        content->AddChild(button);
        button->SetOwner(this);
        button->SetFaceColor(CTheme::CurrentColour(kDayFaceColour));
        button->SetFlags(button->GetFlags() | kDayButtonFlag);
        button->SetCornerRadius(kDayRadius);
        if (!IsToday(i + 1)) button->SetTextColor(dimmed);
        dayFitter.AddWindow(button);
        m_dayButtons.push_back(button);
        if (++column == 7) {
            column = 0;
            ++row;
        }
    }
    dayFitter.Apply(CTheme::CurrentMetric(kFontMetric));
}

void CMonthCalendar::ClearGrid() {
    CRRegionWnd* content = GetContentPanel();
    for (CCalendarDayButton*& button : m_dayButtons) DeleteChild(content, button);
    for (CTextLabel*& label : m_weekdayLabels) DeleteChild(content, label);
    m_dayButtons.clear();
    m_weekdayLabels.clear();
}

CQMWindow* CMonthCalendar::SendCommand(int id) {
    if (id == kCmdPrevious || id == kCmdNext) {
        if (m_pDayView)
            CloseDay();
        else
            PageMonth(id == kCmdNext ? 1 : -1);
        return this;
    }
    if (id >= kFirstDayCommand && id <= kLastDayCommand) {
        // Only a day the shown month has.
        const int day = id - kFirstDayCommand + 1;
        if (day <= DaysInMonth(m_shownDate)) OpenDay(day);
        return this;
    }
    return CFadeCaption::SendCommand(id);
}

void CMonthCalendar::PageMonth(int step) {
    m_dwCheckTick = platform::TickCount();
    std::unique_ptr<CDIBDC> before = SnapshotContent(kPageSnapshot);
    m_dwDayMask = 0;
    int month = m_shownDate.Month() + step, year = m_shownDate.Year();
    if (month > 12) {
        month = 1;
        ++year;
    } else if (month < 1) {
        month = 12;
        --year;
    }
    m_shownDate.SetDay(1);
    m_shownDate.SetYear(year);
    m_shownDate.SetMonth(month);
    const CQMTime now;
    m_bCurrentMonth = month == now.Month() && year == now.Year();
    ClearGrid();
    BuildGrid();
    std::unique_ptr<CDIBDC> after = SnapshotContent(kPageSnapshot);
    const int transition = step > 0 ? kForward : kBackward;
    UpdateCaption(transition);
    AnimateContent(before.get(), after.get(), transition, nullptr);
    AskForMonth();
}

void CMonthCalendar::OpenDay(int day) {
    CRRegionWnd* content = GetContentPanel();
    if (!content) return;
    CQMTime date = m_shownDate;
    date.SetDay(day);
    CQMString name = MonthName(date.Month());
    CQMString title;
    title.Format(u"%s %d, %d", static_cast<const char16_t*>(name), day, date.Year());
    std::unique_ptr<CDIBDC> before = SnapshotContent(kDaySnapshot);
    ClearGrid();
    DeleteChild(content, m_pDayView);
    m_pDayView = new CDayView(content, content->GetClientRect(), this, date, title);
    content->AddChild(m_pDayView);
    if (CFadeCaptionStrip* caption = GetCaptionWnd()) caption->SetCaption(title, kCaptionUp);
    std::unique_ptr<CDIBDC> after = SnapshotContent(kDaySnapshot);
    SlideUp(before.get(), after.get());
}

void CMonthCalendar::CloseDay() {
    std::unique_ptr<CDIBDC> before = SnapshotContent(kDaySnapshot);
    if (g_pMainWnd) g_pMainWnd->UpdateScreen();
    DeleteChild(GetContentPanel(), m_pDayView);
    ClearGrid();
    BuildGrid();
    std::unique_ptr<CDIBDC> after = SnapshotContent(kDaySnapshot);
    UpdateCaption(kCaptionUp);
    SlideUp(before.get(), after.get());
}

void CMonthCalendar::SlideUp(CDIBDC* before, CDIBDC* after) {
    CRRegionWnd* content = GetContentPanel();
    if (!before || !after || !content) return;
    const CQMRect area = content->GetScreenRect();
    CAnimationSet set(area, nullptr, nullptr, area, 0);
    set.m_pHookWindow = this;
    set.AddMoveBy(before, area, 0, -area.height, 0, 0, 0);
    set.AddMoveBy(after, {area.x, area.y + area.height, area.width, area.height}, 0, -area.height, 1, 0, 0);
    set.Run();
}

int CMonthCalendar::OnIdle(int busy) {
    const int result = CFadeCaption::OnIdle(busy);
    if (TicksSince(m_dwCheckTick) < kDateCheckMs) return result;
    m_dwCheckTick = platform::TickCount();
    const CQMTime now;
    if (SameDay(now, m_shownDate)) return result;
    // The new date first, so that the grid, the caption and the question are all of it.
    m_shownDate = now;
    m_bCurrentMonth = 1;
    m_dwDayMask = 0;
    if (!m_pDayView) {
        ClearGrid();
        BuildGrid();
        UpdateCaption(CFadeCaptionStrip::kNone);
    }
    AskForMonth();
    if (IsOnScreen() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this))) PaintNow(0);
    return result;
}

void CMonthCalendar::OnMessage(CQMMSG* record) {
    if (!record || record->MessageID() != kMsgMonthReply) return;
    CQMTime month;
    std::uint32_t mask = 0;
    if (!ReadDayMask(*record, month, mask)) return;
    if (month.Year() != m_shownDate.Year() || month.Month() != m_shownDate.Month() || mask == m_dwDayMask) return;
    m_dwDayMask = mask;
    if (IsOnScreen())
        if (CRRegionWnd* content = GetContentPanel()) content->Invalidate();
}
