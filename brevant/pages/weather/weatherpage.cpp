#include "brevant/pages/weather/weatherpage.h"

#include "brevant/pages/weather/currentweatherlist.h"
#include "brevant/pages/weather/currentweatherwnd.h"
#include "brevant/pages/weather/forecastlist.h"
#include "brevant/pages/weather/forecaststrip.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/stripbutton.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kRightSymbol = 4;
constexpr std::uint32_t kButtonFlags = 0x4010;
constexpr std::uint32_t kButtonStyle = 0x800;
constexpr int kIconLayout = 1;
constexpr const char* kRightIcon = "MAIN\\96PT\\TRANSPORT\\RIGHT";
constexpr const char* kLeftIcon = "MAIN\\96PT\\TRANSPORT\\LEFT";

CQMString Caption(const char* key) { return CQMString(key, "Weather"); }

}  // namespace

CWeatherPage::CWeatherPage(CQMWindow* parent, const CQMRect& rect, int dayCount)
    : CFadeCaption(parent, rect, -1, -1, 1, 0, 0, 0), m_nDayCount(dayCount) {
    if (CFadeCaptionStrip* caption = GetCaptionWnd()) caption->SetCaption(Caption("Forecast"), CFadeCaptionStrip::kNone);
    if (CRRegionWnd* content = GetContentPanel()) {
        const CQMRect first = content->GetContentRectTall();
        const int ratio = first.height > 0 ? first.width / first.height : 0;
        if (ratio < kWideRatio)
            BuildLists();
        else
            BuildWide(dayCount);
    }
    // The caption line lies over the strip band, above the content.
    if (GetCaptionWnd() && m_pStrip)
        GetCaptionWnd()->SetRect({m_pStrip->GetLeft(), m_pStrip->GetTop(), m_pStrip->GetWidth(), m_pStrip->GetHeight()});
    MakeSwitchButton();
    ShowView(kCmdForecast);
}

CWeatherPage::~CWeatherPage() {
    // The views not shown are no children: each goes with its container or by itself.
    for (CQMWindow* view : {m_pForecastBox, m_pCurrentBox, static_cast<CQMWindow*>(m_pForecastStrip),
                            static_cast<CQMWindow*>(m_pCurrentWnd)}) {
        if (!view) continue;
        if (CQMWindow* parent = view->GetParent()) parent->RemoveChild(view);
        delete view;
    }
}

void CWeatherPage::BuildLists() {
    CRRegionWnd* content = GetContentPanel();
    CQMRect area = content->GetClientRect();
    area.BreakOffLeft(content->GetCornerRadius(), 0);
    area.Inset(1, 1);
    m_pForecastBox = new CQMWindow(content, area, kKindPlain);
    m_pCurrentBox = new CQMWindow(content, area, kKindPlain);
    const CQMRect inside = m_pForecastBox->GetClientRect();
    m_pForecastList = new CForecastList(m_pForecastBox, inside, m_nDayCount);
    m_pForecastBox->AddChild(m_pForecastList);
    m_pCurrentList = new CCurrentWeatherList(m_pCurrentBox, inside);
    m_pCurrentBox->AddChild(m_pCurrentList);
    for (CQMWindow* box : {m_pForecastBox, m_pCurrentBox}) box->Show(0, 1);
}

void CWeatherPage::BuildWide(int dayCount) {
    ScaleStrip(kStripPercent);
    CRRegionWnd* content = GetContentPanel();
    if (!content) return;
    m_pForecastStrip = new CForecastStrip(content, content->GetContentRectTall(), dayCount);
    m_pCurrentWnd = new CCurrentWeatherWnd(content, content->GetContentRectWide());
    m_pForecastStrip->Show(0, 1);
    m_pCurrentWnd->Show(0, 1);
    m_bWide = 1;
}

void CWeatherPage::MakeSwitchButton() {
    CFadeCaptionStrip* caption = GetCaptionWnd();
    if (!caption) return;
    caption->SetFontSize(CTheme::CurrentMetric(kFontMetric));
    CQMRect area;
    caption->GetContentRect(&area);
    m_pButton = new CStripButton(caption, area.BreakOffRight(kButtonWidth, 0), kCmdCurrent, this);
    caption->AddChild(m_pButton);
    m_pButton->SetUserValue(kRightSymbol);
    m_pButton->SetCornerRadius(caption->GetCornerRadius());
    m_pButton->SetFlags(kButtonFlags);
    m_pButton->SetIcon(CQMString(kRightIcon), kIconLayout);
    m_pButton->SetStyle(kButtonStyle, 1);
}

CQMWindow* CWeatherPage::ForecastView() const {
    return m_pForecastBox ? m_pForecastBox : static_cast<CQMWindow*>(m_pForecastStrip);
}

CQMWindow* CWeatherPage::CurrentView() const {
    return m_pCurrentBox ? m_pCurrentBox : static_cast<CQMWindow*>(m_pCurrentWnd);
}

CQMWindow* CWeatherPage::SendCommand(int id) {
    if (id != kCmdForecast && id != kCmdCurrent) return CFadeCaption::SendCommand(id);
    ShowView(id);
    return this;
}

void CWeatherPage::ShowView(int id) {
    CRRegionWnd* content = GetContentPanel();
    std::unique_ptr<CDIBDC> before;
    if (m_pShown && content) {
        before = SnapshotContent(kSnapshotMode);
        content->RemoveChild(m_pShown);
        m_pShown->Show(0, 1);
    }
    const bool forecast = id == kCmdForecast;
    m_pShown = forecast ? ForecastView() : CurrentView();
    if (m_pShown && content) {
        content->AddChild(m_pShown);
        m_pShown->Show(1, 1);
    }
    if (m_pButton) {
        m_pButton->SetCommandId(forecast ? kCmdCurrent : kCmdForecast);
        m_pButton->SetIcon(CQMString(forecast ? kRightIcon : kLeftIcon), kIconLayout);
    }
    if (CFadeCaptionStrip* caption = GetCaptionWnd())
        caption->SetCaption(Caption(forecast ? "Forecast" : "Current Conditions"),
                            forecast ? CFadeCaptionStrip::kRight : CFadeCaptionStrip::kLeft);
    if (before) {
        std::unique_ptr<CDIBDC> after = SnapshotContent(kSnapshotMode);
        AnimateContent(before.get(), after.get(), forecast ? CFadeCaptionStrip::kRight : CFadeCaptionStrip::kLeft,
                       nullptr);
    }
}
