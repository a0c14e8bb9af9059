#include "drivers/korbixdrv/ukoqmpage.h"

#include <algorithm>

#include "drivers/deviceimage/progressfill.h"
#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukohighlightwindow.h"
#include "drivers/korbixdrv/ukoiconwindow.h"
#include "drivers/korbixdrv/ukopageindicator.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"

namespace {

constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kVolumeColour = 0xFF3232;
constexpr int kIndicatorInset = 2, kIndicatorWidth = 6;
constexpr int kVolumeMargin = 10, kVolumeHeight = 12, kVolumeCorner = 5, kLeastVolume = 11;

CQMString Upper(const CQMString& text) {
    CQMString upper = text;
    upper.MakeUpper();
    return upper;
}

}  // namespace

CUKOQMPage::CUKOQMPage(CUKOQM& keypad, int pageId) : m_keypad(keypad), m_nPageID(pageId) {
    const CQMRect bar = TitleBarRect();
    m_pTitleBar = AddChild(std::make_unique<CUKOHighlightWindow>(&m_keypad, bar, false));
    // On the title bar: drawn again whenever the bar is.
    const CQMRect square = bar.CreateSplitRight(bar.height);
    m_pZoneIcon = AddChild(std::make_unique<CUKOIconWindow>(&m_keypad, square, kIconSet, CQMString("ZONE_ON"), true));
    m_pZoneIcon->SetPicture(ZoneStateIcon(), false);
}

CUKOQMPage::~CUKOQMPage() {
    // Windows that reach the page while they go (a stack window takes its back button away)
    // find none of its windows left.
    std::vector<std::unique_ptr<CUKOWindow>> children = std::move(m_children);
    m_children.clear();
    m_pPageIndicator = nullptr;
    m_pBackButton = nullptr;
    m_pTitleBar = nullptr;
    m_pTitleText = nullptr;
    m_pZoneIcon = nullptr;
    m_backgrounds.clear();
}

CQMRect CUKOQMPage::PageRect() const { return CQMRect(0, 0, m_keypad.ScreenWidth(), m_keypad.ScreenHeight()); }

CQMRect CUKOQMPage::TitleBarRect() const {
    CQMRect page = PageRect();
    return page.BreakOffTop(page.height / 5, 0);
}

CQMString CUKOQMPage::ZoneStateIcon() const {
    const CAudioZone* zone = m_keypad.Zone();
    if (!zone) return {};
    if (zone->IsOn()) return CQMString(zone->GetUIMute() ? "ZONE_MUTE" : "ZONE_ON");
    return CAudioServer::Instance()->IsAudioActive() ? CQMString("ZONE_OFF") : CQMString();
}

void CUKOQMPage::CreateTitle(const CQMString& title, const CQMString& icon) {
    const CQMRect bar = TitleBarRect();
    if (!icon.IsEmpty()) AddChild(std::make_unique<CUKOIconWindow>(&m_keypad, bar.CreateSplitLeft(kPageIconWidth), kIconSet, icon, true));
    m_pTitleText = AddTitleText(bar, true);
    m_pTitleText->SetText(Upper(title), false);
}

CUKOTextWindow* CUKOQMPage::AddTitleText(const CQMRect& rect, bool frame) {
    return AddChild(std::make_unique<CUKOTextWindow>(&m_keypad, rect, m_keypad.TextSize(), kWhite, CUKOTextWindow::kCentred, frame));
}

CUKOTextWindow* CUKOQMPage::AddTextWindow(const CQMRect& rect, const CQMString& text, int fontSize, std::uint32_t colour, int alignment,
                                          bool frame) {
    CUKOTextWindow* window = AddChild(std::make_unique<CUKOTextWindow>(&m_keypad, rect, fontSize, colour, alignment, frame));
    window->SetText(text, false);
    return window;
}

void CUKOQMPage::SetTitleText(const CQMString& text) {
    if (m_pTitleText && m_pTitleText->SetText(Upper(text), false)) m_bTitleDirty = true;
}

void CUKOQMPage::ShowBackButton(bool show, CUKOWindow* target) {
    const CQMRect bar = TitleBarRect();
    if (show && !m_pBackButton) {
        if (m_pTitleText) {
            CQMRect rest = bar;
            rest.BreakOffLeft(kBackButtonWidth, 0);
            m_pTitleText->SetRect(rest);
        }
        if (m_pZoneIcon) m_pZoneIcon->SetVisible(false, false);
        m_pBackButton = AddChild(std::make_unique<CUKOButton>(&m_keypad, bar.CreateSplitLeft(kBackButtonWidth), CQMString("Back", "Menu"),
                                                              this, kBackCommand, target));
        m_pBackButton->SetFrame(true);
    } else if (!show && m_pBackButton) {
        if (m_pTitleText) m_pTitleText->SetRect(bar);
        if (m_pZoneIcon) m_pZoneIcon->SetVisible(true, false);
        DeleteChild(m_pBackButton);
    } else {
        return;
    }
    m_bTitleDirty = true;
}

CUKOPageIndicator* CUKOQMPage::SetPageCount(int n) {
    RemovePageIndicator();
    if (n < 2) return nullptr;
    const CQMRect bar = TitleBarRect();
    const CQMRect strip(bar.x + kIndicatorInset, bar.y, kIndicatorWidth, bar.height);
    m_pPageIndicator = AddChild(std::make_unique<CUKOPageIndicator>(&m_keypad, strip, n));
    return m_pPageIndicator;
}

void CUKOQMPage::RemovePageIndicator() {
    if (m_pPageIndicator) DeleteChild(m_pPageIndicator);
}

void CUKOQMPage::DeleteContent() {
    std::vector<CUKOWindow*> content;
    for (const auto& child : m_children)
        if (child.get() != m_pTitleBar && !child->IsFrame()) content.push_back(child.get());
    for (CUKOWindow* window : content) DeleteChild(window);
}

void CUKOQMPage::DeleteChild(CUKOWindow* window) { Unlink(window); }

std::unique_ptr<CUKOWindow> CUKOQMPage::Unlink(CUKOWindow* window) {
    const auto at = std::find_if(m_children.begin(), m_children.end(), [&](const auto& child) { return child.get() == window; });
    if (at == m_children.end()) return nullptr;
    std::unique_ptr<CUKOWindow> unlinked = std::move(*at);
    m_children.erase(at);
    std::erase(m_backgrounds, window);
    if (window == m_pPageIndicator) m_pPageIndicator = nullptr;
    if (window == m_pBackButton) m_pBackButton = nullptr;
    if (window == m_pTitleText) m_pTitleText = nullptr;
    if (window == m_pZoneIcon) m_pZoneIcon = nullptr;
    if (window == m_pTitleBar) m_pTitleBar = nullptr;
    return unlinked;
}

void CUKOQMPage::AddBackground(CUKOWindow* window) { m_backgrounds.push_back(window); }

void CUKOQMPage::RemoveBackground(CUKOWindow* window) { std::erase(m_backgrounds, window); }

void CUKOQMPage::Draw(CBroadcastMessageSet& set) {
    set.Begin(kBlack, PageRect());
    for (CUKOWindow* window : m_backgrounds) window->Paint(set);
    DrawContent(set);
    for (const auto& child : m_children) child->Paint(set);
    set.End();
}

void CUKOQMPage::Tick() {
    if (m_pZoneIcon && m_pZoneIcon->SetPicture(ZoneStateIcon(), false)) m_bTitleDirty = true;
    if (m_bTitleDirty && !m_keypad.VolumeBarShown()) {
        if (m_backgrounds.empty()) {
            std::unique_ptr<CBroadcastMessageSet> set = m_keypad.NewMessageSet();
            set->Begin(kBlack, TitleBarRect());
            if (m_pTitleBar) m_pTitleBar->Draw(*set);
            for (const auto& child : m_children) child->PaintFrame(*set);
            set->End();
            m_keypad.Send(*set);
        } else {
            // The backgrounds lie under the bar: the whole page is drawn on the next idle pass.
            m_keypad.SetRedraw();
        }
        m_bTitleDirty = false;
    }
    for (const auto& child : m_children) child->Tick();
    m_bDrawn = true;
}

int CUKOQMPage::OnKey(int key) {
    for (const auto& child : m_children)
        if (int result = child->OnKey(key)) return result;
    return 0;
}

bool CUKOQMPage::OnPenDown(int x, int y) {
    return std::any_of(m_children.begin(), m_children.end(), [&](const auto& child) { return child->OnPenDown(x, y); });
}

bool CUKOQMPage::OnPenUp() {
    return std::any_of(m_children.begin(), m_children.end(), [](const auto& child) { return child->OnPenUp(); });
}

void CUKOQMPage::HideTitle() {
    if (m_pTitleBar) m_pTitleBar->Redraw();
    m_bTitleDirty = false;
}

void CUKOQMPage::ShowVolumeBar(int percent) {
    const CQMRect bar = TitleBarRect();
    const CQMRect strip(bar.x + kVolumeMargin, bar.y + bar.height / 2 - kVolumeHeight / 2, bar.width - 2 * kVolumeMargin, kVolumeHeight);
    m_keypad.DropQueued(kVolumeBarTag);
    std::unique_ptr<CBroadcastMessageSet> set = m_keypad.NewMessageSet();
    set->SetKeys(m_keypad.DeviceNetID(), kVolumeBarTag);
    set->ShadeRect(kBlack, strip, kVolumeCorner, kVolumeCorner, 255, 255);
    if (const int lit = FilledWidth(percent, strip.width, kLeastVolume); lit > 0)
        set->ShadeRect(kVolumeColour, strip.CreateSplitLeft(lit), kVolumeCorner, kVolumeCorner, 255, 255);
    set->End();
    m_keypad.Send(*set);
}
