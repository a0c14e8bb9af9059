/*
 * Runs the header, the divider and the motions that library pages share. For a level change
 * TakeSnapshot must come before the lists change, since it copies the screen; SlideFrom then
 * renders the new content and moves both pictures. SetHeaderHeight only starts a height change;
 * OnIdle carries it on through StepHeight, which calls Layout at each new height. Stacked pages
 * hold plain pointers to the outermost page's header and divider and pass height changes out to
 * that page, so it must outlive their use of them.
 */
#include "brevant/pages/media/kit/librarypage.h"

#include <algorithm>

#include "brevant/frame/mainwnd.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/kit/drillwnd.h"
#include "brevant/pages/media/kit/genrepopup.h"
#include "brevant/pages/media/kit/renderbehind.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/screencopy.h"
#include "brevant/ui/theme.h"
#include "common/localstring.h"
#include "common/qmmsg.h"

namespace {

constexpr int kDividerHeight = 3;
constexpr int kStripMetricA = 9;
constexpr int kStripMetricB = 39;
constexpr std::uint32_t kOverLower = 8;
constexpr std::uint32_t kEveryFrame = 4;

// Null when there is no main window or it is of another class; TakeSnapshot then returns nothing
// and SlideFrom skips the animation.
CMainWnd* MainWnd() { return dynamic_cast<CMainWnd*>(g_pMainWnd); }

CQMRect PlaceOf(const CDIBDC& image) { return {image.m_posX, image.m_posY, image.m_width, image.m_height}; }

}  // namespace

CLibraryPage::CLibraryPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, CLibraryPage* previous)
    : CMenuPageBase(parent, rect), m_pZone(zone), m_pPrevious(previous) {
    const COLORREF face = parent ? parent->GetFaceColor() : CTheme::CurrentColour(2);
    SetColors(face, face);
    if (previous) {
        m_pHeader = previous->m_pHeader;
        m_pDivider = previous->m_pDivider;
        // The height is taken from the outermost page because that is where SetHeaderHeight
        // changes it; the pages between hold copies.
        m_nHeaderHeight = previous->Outermost()->m_nHeaderHeight;
    } else {
        m_pHeader = new CDrillWnd(this, {0, 0, rect.width, m_nHeaderHeight}, kHeaderCommand);
        AddChild(m_pHeader);
        m_pDivider = new CDividerWnd(this, {0, m_nHeaderHeight, rect.width, kDividerHeight}, 1);
        AddChild(m_pDivider);
    }
    // During construction this call reaches CLibraryPage::Layout, not a derived page's override,
    // so a page must place its own lists once they exist.
    Layout();
}

CLibraryPage::~CLibraryPage() = default;

void CLibraryPage::OnReselect() {
    if (m_pHeader) m_pHeader->BackToRoot();
}

CQMString CLibraryPage::GetTitle() { return LoadLocalString("Music Library", "Media", 0); }

bool CLibraryPage::IsCompact() { return g_pMainWnd && g_pMainWnd->GetHeight() < kCompactHeight; }

CPopupWnd* CLibraryPage::CreatePopup(CQMWindow* parent, const CQMRect& rect) {
    return m_pZone ? new CGenrePopup(parent, rect, m_pZone->GetZoneID()) : nullptr;
}

void CLibraryPage::Layout() {
    // A stacked page lies over the page whose header it shares; that page places it.
    if (IsStacked()) return;
    const int cut = CTheme::CurrentMetric(kStripMetricA) + CTheme::CurrentMetric(kStripMetricB);
    // For a page 800 wide and metrics that add up to 50, the header gets 748 from x 1 and the
    // divider 750 from x 0.
    const int width = std::max(0, m_width - 2 - cut);
    m_pHeader->SetRect({1, 0, width, m_nHeaderHeight});
    m_pDivider->SetRect({0, m_nHeaderHeight, width + 2, kDividerHeight});
}

void CLibraryPage::SetRect(const CQMRect& rect) {
    CQMWindow::SetRect(rect);
    if (m_pHeader) Layout();
}

CQMRect CLibraryPage::GetContentRect() const {
    // The divider begins at the header height and is 3 high, so all but its first pixel row
    // belongs to the content and slides with it.
    const int top = std::min(m_height, m_nHeaderHeight + 1);
    return {0, top, m_width, m_height - top};
}

std::unique_ptr<CQMMSG> CLibraryPage::BuildLibraryQuery(int kind, int a, int b, int index, int play) const {
    if (!m_pZone) return nullptr;
    if (!play && (m_pZone->GetSourceFlags() & kCannotQueue)) return nullptr;
    return m_pZone->MakeLibraryQuery(kind, a, b, index, play);
}

std::unique_ptr<CDIBDC> CLibraryPage::TakeSnapshot() {
    CMainWnd* main = MainWnd();
    const CQMRect content = GetContentRect();
    return main ? main->CaptureWindowRect(nullptr, {ToScreenX(content.x), ToScreenY(content.y), content.width,
                                                    content.height})
                : nullptr;
}

std::unique_ptr<CDIBDC> CLibraryPage::RenderContent() {
    const CQMRect content = GetContentRect();
    const CQMRect place(ToScreenX(content.x), ToScreenY(content.y), content.width, content.height);
    const int shown = IsShown();
    // The flag is raised just for the rendering, so that a page not yet shown can be drawn, and
    // then put back as it was.
    SetShownFlag(1);
    std::unique_ptr<CDIBDC> image = RenderRectToImage(0, place);
    SetShownFlag(shown);
    return image;
}

void CLibraryPage::SlideFrom(std::unique_ptr<CDIBDC> snapshot, int transition) {
    std::unique_ptr<CDIBDC> arriving = RenderContent();
    if (!snapshot || !arriving || arriving->m_width <= 0) return;
    const CQMRect area = PlaceOf(*arriving);
    // On a page 800 wide, going deeper gives dx -800: the new content starts 800 to the right and
    // ends in place while the old leaves to the left. Going back mirrors this.
    const int dx = transition == kBack ? area.width : -area.width;
    // No hook: a header height change stepped meanwhile would draw under the slide's frames.
    CAnimationSet set(area, nullptr, nullptr, area, 0);
    CAnimation* leaving = set.AddMoveBy(snapshot.get(), PlaceOf(*snapshot), dx, 0, 0, 0, 0);
    leaving->m_dwFlags = kEveryFrame;
    CQMRect start = area;
    start.Translate(-dx, 0);
    CAnimation* coming = set.AddMoveBy(arriving.get(), start, dx, 0, 1, 0, 0);
    coming->m_dwFlags = kOverLower;
    // The header must join before Run so that its own change plays in the same animation. The set
    // gets bare pointers to both pictures, which live until this method returns.
    m_pHeader->JoinTransition(&set);
    set.Run();
    RepaintEdges();
}

void CLibraryPage::RepaintEdges() {
    if (!g_pMainWnd) return;
    const CQMRect page = GetScreenRect();
    CQMDC screen(g_pMainWnd);
    for (const CQMRect& strip : {CQMRect(page.x, page.y, kEdgeStrip, page.height),
                                 CQMRect(page.x + page.width - kEdgeStrip, page.y, kEdgeStrip, page.height)})
        if (std::unique_ptr<CDIBDC> image = g_pMainWnd->RenderRectToImage(0, strip))
            CopyImageToScreen(screen, *image, strip);
}

CLibraryPage* CLibraryPage::Outermost() {
    CLibraryPage* page = this;
    while (page->m_pPrevious) page = page->m_pPrevious;
    return page;
}

void CLibraryPage::SetHeaderHeight(bool tall) {
    CLibraryPage* outer = Outermost();
    if (outer != this) {
        outer->SetHeaderHeight(tall);
        return;
    }
    const int target = tall ? kTallHeader : kShortHeader;
    // During a change the comparison is with its target, so asking again for the same height does
    // not restart it. A reversal starts from the height reached: at 56 on the way to 64, a request
    // for 48 runs from 56 to 48 over the full time.
    if ((m_pHeightMotion ? m_pHeightMotion->GetTarget() : m_nHeaderHeight) == target) return;
    EndHeightChange();
    m_pHeightMotion = std::make_unique<CNavLinear>(m_nHeaderHeight, target, kHeightChangeMs);
}

void CLibraryPage::EndHeightChange() {
    m_pHeightMotion.reset();
    m_pBackdrop.reset();
    m_pPageImage.reset();
}

void CLibraryPage::FollowHeader(CLibraryPage* stacked) {
    if (!stacked) return;
    // Layout of a stacked page leaves header and divider alone, so the copied height serves its
    // override, which places the lists.
    stacked->m_nHeaderHeight = m_nHeaderHeight;
    stacked->Layout();
}

int CLibraryPage::OnIdle(int busy) {
    // The base class gets its idle calls only while no height change is running.
    if (!m_pHeightMotion) return CMenuPageBase::OnIdle(busy);
    return StepHeight() ? 1 : busy;
}

bool CLibraryPage::StepHeight() {
    int height = m_nHeaderHeight;
    const bool changed = m_pHeightMotion->Step(&height);
    const bool done = m_pHeightMotion->IsDone();
    if (changed) {
        // Stored before Layout, which reads it to place header and divider.
        m_nHeaderHeight = height;
        Layout();
    }
    // Off screen the page only takes its new shape.
    if (changed && IsOnScreen()) {
        const CQMRect place = GetScreenRect();
        // What lies behind the page is rendered once for each height change and reused at every
        // step. It is copied in before Paint so that nothing of the previous step shows through.
        if (!m_pBackdrop) m_pBackdrop = RenderBehind(this);
        if (!m_pPageImage) m_pPageImage = std::make_unique<CDIBDC>(place.width, place.height, place.x, place.y, 0, 0u);
        if (m_pBackdrop) m_pPageImage->BltFrom(0, 0, m_pBackdrop.get(), 0, 0, place.width, place.height, 0);
        Paint(m_pPageImage.get(), 0);
        CQMDC screen(this);
        CopyImageToScreen(screen, *m_pPageImage, place);
    }
    // Comes last because it deletes the motion and the images used above; the final height has
    // been painted by then.
    if (done) EndHeightChange();
    return changed;
}
