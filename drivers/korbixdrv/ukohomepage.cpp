#include "drivers/korbixdrv/ukohomepage.h"

#include "drivers/devicepages/homesubpages.h"
#include "drivers/devicepages/pageindex.h"
#include "drivers/korbixdrv/ukohomepage1.h"
#include "drivers/korbixdrv/ukohomepage2.h"
#include "drivers/korbixdrv/ukohomepage3.h"
#include "drivers/korbixdrv/ukoiconwindow.h"
#include "drivers/korbixdrv/ukopageindicator.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "varkel/security/secpartition.h"

namespace {

constexpr int kSubPageKinds = 3;
constexpr int kIndicatorRoom = 10, kStatusInset = 4, kSecurityIconWidth = 32;
constexpr std::uint32_t kGrey = 0x969696;
constexpr int kLeftMiddle = 17;

CQMString Upper(CQMString text) {
    text.MakeUpper();
    return text;
}

}  // namespace

CUKOHomePage::CUKOHomePage(CUKOQM& keypad) : CUKOQMPage(keypad, kHome) {
    CQMRect title = TitleBarRect();
    if (const int n = SubPageCount(); n > 1) {
        SetPageCount(n);
        title.BreakOffLeft(kIndicatorRoom, 0);
    }
    // The zone's icon keeps the bar's right square.
    title.BreakOffRight(title.height, 0);
    CQMRect status = title;
    status.BreakOffLeft(kStatusInset, 0);
    if (keypad.Partition()) {
        m_pSecurityIcon = AddChild(std::make_unique<CUKOIconWindow>(&keypad, status.BreakOffLeft(kSecurityIconWidth, 0), kIconSet,
                                                                    CQMString("SECURITY"), true));
        m_pStatus = AddTextWindow(status, CQMString(), keypad.TextSize(), kGrey, kLeftMiddle, true);
    }
    ShowSubPage(0, false);
}

int CUKOHomePage::SubPageCount() const {
    int n = 0;
    for (int kind = 0; kind < kSubPageKinds; ++kind) n += (Keypad().HomeOptions() >> kind) & 1;
    return n;
}

int CUKOHomePage::SubPageKind(int index) const {
    int last = -1;
    for (int kind = 0, at = 0; kind < kSubPageKinds; ++kind) {
        if (!((Keypad().HomeOptions() >> kind) & 1)) continue;
        if (at++ == index) return kind;
        last = kind;
    }
    return last;
}

void CUKOHomePage::Tick() {
    if (!m_bTicked) {
        m_bTicked = true;
        const CSecPartition* partition = Keypad().Partition();
        if (m_pStatus && m_pStatus->SetText(partition ? Upper(partition->UKOText()) : CQMString(), false)) Keypad().SetRedraw();
    }
    CUKOQMPage::Tick();
}

int CUKOHomePage::OnKey(int key) {
    CUKOPageIndicator* indicator = PageIndicator();
    if (!indicator || (key != 0 && key != 1)) return 0;
    ShowSubPage(indicator->Current() + (key == 0 ? -1 : 1), true);
    return 1;
}

void CUKOHomePage::ShowSubPage(int index, bool redraw) {
    CUKOPageIndicator* indicator = PageIndicator();
    index = WrappedIndex(index, indicator ? indicator->PageCount() : 1);
    if (indicator) {
        if (index == indicator->Current() && m_pSubPage) return;
        indicator->SetCurrent(index, false);
    } else if (m_pSubPage) {
        return;
    }
    if (m_pSubPage) DeleteChild(m_pSubPage);
    m_pSubPage = nullptr;
    CQMRect area = PageRect();
    area.BreakOffTop(TitleBarRect().height, 0);
    const int kind = SubPageKind(index);
    std::unique_ptr<CUKOWindow> page;
    switch (kind) {
        case kConditionsSubPage: page = std::make_unique<CUKOHomePage1>(*this, area); break;
        case kForecastSubPage: page = std::make_unique<CUKOHomePage2>(*this, area); break;
        case kHouseModeSubPage: page = std::make_unique<CUKOHomePage3>(*this, area); break;
        default: break;
    }
    if (m_pStatus) m_pStatus->SetVisible(kind == kConditionsSubPage, false);
    if (m_pSecurityIcon) m_pSecurityIcon->SetVisible(kind == kConditionsSubPage, false);
    if (page) m_pSubPage = AddChild(std::move(page));
    if (redraw) Keypad().SetRedraw();
}
