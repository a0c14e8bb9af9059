#include "brevant/pages/control/pool/poolconnectpage.h"

#include <algorithm>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/ui/theme.h"
#include "platform/clock.h"

namespace {

constexpr int kRadiusMetric = 16;
constexpr int kFrameColour = 4;
constexpr int kOpacityTop = 25;
constexpr int kOpacityBottom = 50;
constexpr std::uint32_t kDither = 0x800;
constexpr int kTextCentred = 18;
constexpr COLORREF kWhite = 0xFFFFFF;

}  // namespace

CPoolConnectPage::CPoolConnectPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolViewWnd(parent, rect, model), m_dwLastCheck(platform::TickCount()) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    m_nState = StateOfModel();
}

CPoolConnectPage::~CPoolConnectPage() = default;

int CPoolConnectPage::StateOfModel() const {
    if (m_pModel->IsSynchronizing()) return kSynchronising;
    if (m_pModel->IsServiceMode()) return kServiceMode;
    return kConnecting;
}

COLORREF CPoolConnectPage::BannerColour(int state) {
    if (state == kSynchronising) return 0xFF0000;
    if (state == kServiceMode) return 0x00FF00;
    return 0x0000FF;
}

CQMString CPoolConnectPage::BannerText(int state) {
    if (state == kSynchronising) return CQMString("Synchronizing, Please Wait...", "Pool");
    if (state == kServiceMode) return CQMString("System is in Service Mode", "Pool");
    return CQMString("Connecting to Pool Controller\nPlease Wait...", "Pool");
}

void CPoolConnectPage::BuildBanner() {
    m_pBanner = std::make_unique<CDIBDC>(kBannerWidth, kBannerHeight);
    m_pBanner->SetFlags(m_pBanner->GetFlags() | kDither);
    m_pBanner->FillRect(m_faceColor, 0, 0, kBannerWidth, kBannerHeight);
    const int radius = std::max(0, std::min(CTheme::CurrentMetric(kRadiusMetric), m_height / 2 - 1));
    m_pBanner->FillRoundRect({0, 0, kBannerWidth, kBannerHeight}, ToRGB565(BannerColour(m_nState)), kOpacityTop,
                             kOpacityBottom, radius, radius);
    m_pBanner->SelectFont(kFontSize);
    m_pBanner->SetColor(kWhite);
    m_pBanner->DrawText(BannerText(m_nState), {0, 0, kBannerWidth, kBannerHeight}, kTextCentred);
    CRoundRect frame(kBannerWidth, kBannerHeight, radius, 1, CTheme::CurrentColour(kFrameColour), 0, 0, ~0u, 0);
    frame.Draw(m_pBanner.get(), 0, 0);
}

void CPoolConnectPage::Draw(CQMDC* dc) {
    dc->FillRect(m_faceColor, 0, 0, m_width, m_height);
    if (!m_pBanner) BuildBanner();
    dc->DrawImage(m_pBanner.get(), m_width / 2 - kBannerWidth / 2, m_height / 2 - kBannerHeight / 2);
}

// The model's state comes with the pool status; it is looked at four times a second.
int CPoolConnectPage::OnIdle(int busy) {
    const int result = CPoolViewWnd::OnIdle(busy);
    const std::uint32_t now = platform::TickCount();
    if (now - m_dwLastCheck < kCheckMs) return result;
    m_dwLastCheck = now;
    const int state = StateOfModel();
    if (state == m_nState) return result;
    m_nState = state;
    m_pBanner.reset();
    PaintNow(0);
    return result;
}
