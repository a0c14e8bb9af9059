/*
 * Shows one view of a thermostat at a time and swaps it on a side-bar command. The constructor and
 * SendCommand both go through SelectView, which replaces a view the thermostat lacks, builds the
 * result with CreateView, slides it in and stores it with CClimateTile, where the next page's
 * constructor reads it. AdjustRect builds the side bar from the same feature bits; the frame holds
 * the bar as its child, and DetachBar clears the pointer here.
 */
#include "brevant/pages/control/climate/hvacpage.h"

#include <memory>

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/control/climate/climatetile.h"
#include "brevant/pages/control/climate/hvachistoryview.h"
#include "brevant/pages/control/climate/hvacschedulesview.h"
#include "brevant/pages/control/climate/hvactempview.h"
#include "brevant/pages/control/climate/tstat.h"
#include "brevant/ui/layoutwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/sidebar.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kIconLayout = 0x24;

// The view's value equals its bit in each row; SelectView relies on that when it tests a view
// against the features.
struct SideButton {
    int bit;
    const char* text;
    const char* icon;
    int view;
};

constexpr SideButton kSideButtons[] = {
    {0x1, "Temp", "MAIN\\96PT\\SIDEBAR\\TEMP", CHVACPage::kTemperature},
    {0x2, "Humidity", "MAIN\\96PT\\OVERVIEW\\IRRIGATION", CHVACPage::kHumidity},
    {0x4, "Schedule", "MAIN\\96PT\\SIDEBAR\\SCHEDULE", CHVACPage::kSchedules},
    {0x8, "History", "MAIN\\96PT\\SIDEBAR\\HISTORY", CHVACPage::kHistory},
};

}  // namespace

CHVACPage::CHVACPage(CQMWindow* parent, const CQMRect& rect, CPageHost* item, CThermostat* model, int itemId,
                     CTimeZoom* zoom)
    : CPageWnd(parent, rect, item), m_pModel(model), m_pZoom(zoom), m_nView(CClimateTile::GetLastView()) {
    m_nPageTypeId = kPageId;
    SetColors(CTheme::CurrentColour(2), CTheme::CurrentColour(2));
    // Without a model AdjustRect makes no side bar, so no command reaches SelectView.
    if (!m_pModel) {
        CQMRect inner = GetClientRect();
        inner.Inset(kLayoutInset, kLayoutInset);
        m_pViewWnd = new CLayoutWnd(this, inner, kKindPlain, itemId, 0, 0, 0);
        AddChild(m_pViewWnd);
        m_nView = kSchedules;
        return;
    }
    m_pModel->RequestSchedules();
    const int view = m_nView;
    m_nView = 0;
    SelectView(view);
}

void CHVACPage::SelectView(int view) {
    if (m_pViewWnd && view == m_nView) return;
    auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
    std::unique_ptr<CDIBDC> oldImage;
    const bool replacing = m_pViewWnd != nullptr;
    if (m_pViewWnd) {
        // The old view's picture has to be taken before the view is deleted.
        if (main) oldImage = main->CaptureWindow(this);
        RemoveChild(m_pViewWnd);
        delete m_pViewWnd;
        m_pViewWnd = nullptr;
    }
    if (m_pModel) {
        const int features = m_pModel->GetPageFeatures();
        // With features 5 (temperature and schedule), asking for humidity gives 5 & 2 = 0, so
        // temperature is shown. History is the last resort even when its own bit is clear.
        if (!(features & view)) view = features & kTemperature ? kTemperature : features & kHumidity ? kHumidity : kHistory;
    }
    m_pViewWnd = CreateView(view, replacing);
    CClimateTile::SetLastView(view);
    if (m_pViewWnd) AddChild(m_pViewWnd);
    // The new view is already a child, so the rendered picture contains it. m_nView still holds
    // the old view: going from 1 to 8 slides with 2, from 8 to 1 with 3, and a fallback to the
    // same view doesn't slide.
    if (view != m_nView && oldImage && m_pViewWnd && main) {
        if (std::unique_ptr<CDIBDC> newImage = RenderToImage(0))
            main->SlidePageTransition(oldImage.get(), newImage.get(), this, view > m_nView ? 2 : 3);
    }
    m_nView = view;
}

CQMWindow* CHVACPage::CreateView(int view, bool replacing) {
    switch (view) {
        case kTemperature:
        case kHumidity:
            return new CHVACTempView(this, GetClientRect(), m_pModel, view);
        case kSchedules:
            return new CHVACSchedulesView(this, GetClientRect(), m_pModel);
        case kHistory: {
            // Only a history view that replaces another view resets the shared zoom; a page that
            // opens on history keeps the time window it was given.
            if (replacing && m_pZoom) m_pZoom->Assign(CTimeZoom());
            auto* container = new CQMWindow(this, GetClientRect(), kKindPlain);
            container->SetColors(GetFaceColor(), GetFaceColor());
            container->AddChild(new CHVACHistoryView(container, container->GetClientRect(), m_pModel->GetHistoryConfig(),
                                                     m_pModel->GetThermostatID(), m_pZoom));
            return container;
        }
        default:
            return nullptr;
    }
}

CQMWindow* CHVACPage::SendCommand(int id) {
    if (id != kCmdSideBar || !m_pSideBar) return this;
    // The bar already has the new button selected, so a change refused under a popup must set it
    // back.
    if (g_pMainWnd && g_pMainWnd->GetPopupContent())
        m_pSideBar->Select(m_pSideBar->FindValue(m_nView), 0);
    else
        SelectView(m_pSideBar->GetSelectedValue());
    return this;
}

CQMRect CHVACPage::AdjustRect(CQMWindow* frame, const CQMRect& rect) {
    if (!frame || !m_pModel) return rect;
    const int features = m_pModel->GetPageFeatures();
    int count = 0;
    // The bar's width is needed before the bar is built, hence the separate count: features 13
    // give three buttons and 240 pixels.
    for (const SideButton& b : kSideButtons) count += features & b.bit ? 1 : 0;
    CQMRect rest = rect;
    m_pSideBar = new CSideBar(frame, this, rest.BreakOffRight(kButtonWidth * count, 0), kCmdSideBar);
    for (const SideButton& b : kSideButtons) {
        if (!(features & b.bit)) continue;
        CQM3DButton* button = m_pSideBar->AddButtonWithValue(CQMString(b.text, "HVAC"), CQMString(b.icon), b.view);
        button->SetIcon(CQMString(b.icon), kIconLayout);
    }
    // History chosen without its button highlights the first one.
    const int shown = m_pSideBar->FindValue(m_nView);
    m_pSideBar->Select(shown < 0 ? 0 : shown, 0);
    frame->AddChild(m_pSideBar);
    return rest;
}
