/*
 * Builds the player box from a content rectangle that shrinks as parts are cut from it, dims the
 * page around the box, and blends the popup in and out on the screen. The texts take the top, the
 * buttons and meter the bottom, and the position bar is centred in what remains, so the building
 * order fixes the layout. The mode given at construction picks the colours, the stop command and
 * whether there is a rewind button. FadeIn and FadeOut each gather two pictures of the popup's
 * screen area for CrossFade, which holds the caller until the blend is over.
 */
#include "brevant/pages/messaging/messageplayerpopup.h"

#include "brevant/core/gcudisplay.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/ui/bargauge.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "platform/clock.h"

namespace {

constexpr int kContentInset = 10;
constexpr int kButtonBand = 60;
constexpr int kButtonWidth = 80;
constexpr int kRewindGap = 10;
constexpr int kRecordingGap = 30;
constexpr int kBarHeight = 20;
constexpr int kSmallFontMetric = 2;
constexpr int kLargeFontMetric = 4;
constexpr int kDimInsetMetric = 9;
constexpr int kDimColour = 2;
constexpr int kIconOption = 1;
constexpr std::uint32_t kFrameMs = 15;  // the screen repaints no faster
constexpr COLORREF kPlaybackMeter = 0xFF0000;
constexpr COLORREF kRecordingMeter = 0x0000FF;
constexpr COLORREF kRecordingBar = 200;
constexpr COLORREF kRecordingFrame = 0x282828;
constexpr COLORREF kRecordingShades[] = {0x141414, 0x2D2D2D, 0x1E1E1E, 0x282828};
constexpr const char* kStopIcon = "MAIN\\96PT\\TRANSPORT\\STOP";
constexpr const char* kRewindIcon = "MAIN\\96PT\\TRANSPORT\\RWD";

// Whether the display lets the fade draw on its own surface.
bool HasDirectSurface() { return g_pDisplay && g_pDisplay->GetDirectDraw() && g_pDisplay->GetPrimary(); }

}  // namespace

CMessagePlayerPopup::CMessagePlayerPopup(CQMWindow* parent, const CQMRect& rect, int mode, const Texts& texts)
    : CQMWindow(parent, rect, kKindPlain), m_nMode(mode) {
    m_pRegion = new CRRegionWnd(this, GetBoxRect(), CRRegionWnd::kStyleAll);
    AddChild(m_pRegion);
    CQMRect content = m_pRegion->GetClientRect();
    content.Inset(kContentInset, kContentInset);
    BuildTexts(content, texts);
    BuildButtons(content);

    content.CenterDownTo(content.width, kBarHeight);
    m_pPositionBar = new CEditWnd(m_pRegion, content, 0, 0);
    m_pPositionBar->SetValue(0, 0, 0, 0);
    m_pRegion->AddChild(m_pPositionBar);
    if (mode == kRecording) {
        m_pPositionBar->SetBarColor(kRecordingBar);
        m_pPositionBar->SetFrameColor(kRecordingFrame);
        m_pRegion->SetBodyColors(kRecordingShades[0], kRecordingShades[1], kRecordingShades[2]);
        m_pRegion->SetRimColor(kRecordingShades[3]);
    }
}

CMessagePlayerPopup::~CMessagePlayerPopup() = default;

CQMRect CMessagePlayerPopup::GetBoxRect() const {
    // Halves are whole pixels: a popup 800 wide puts the box at (800 - 425) / 2 = 187, and one
    // only 400 wide puts it at -12.
    return {(m_width - kBoxWidth) / 2, (m_height - kBoxHeight) / 2, kBoxWidth, kBoxHeight};
}

void CMessagePlayerPopup::BuildTexts(CQMRect& content, const Texts& texts) {
    const int small = CTheme::CurrentMetric(kSmallFontMetric);
    const int large = CTheme::CurrentMetric(kLargeFontMetric);
    // Room for two large lines is taken, but one large and one small line are centred in it:
    // metrics of 30 and 18 would use 48 of 60.
    CQMRect band = content.BreakOffTop(2 * large, 0);
    band.CenterDownTo(band.width, small + large);
    CQMRect left = band.CreateSplitLeft(band.width / 2);
    // The right half takes the remainder, so an odd width of 405 splits into 202 and 203 and no
    // pixel is lost.
    CQMRect right = band.CreateSplitRight(band.width - left.width);
    const CQMRect second = left.BreakOffBottom(small, 0);
    m_labels[0] = m_pRegion->CreateLabelAligned(left, texts[0], large, 0);
    m_labels[1] = m_pRegion->CreateLabelAligned(second, texts[1], small, 0);
    // Cut from the bottom upwards, so the fourth text's strip comes first and the third's lands
    // above it.
    const CQMRect fourth = right.BreakOffBottom(small, 0);
    const CQMRect third = right.BreakOffBottom(small, 0);
    m_labels[2] = m_pRegion->CreateLabelAligned(third, texts[2], small, 0);
    m_labels[3] = m_pRegion->CreateLabelAligned(fourth, texts[3], small, 0);
}

void CMessagePlayerPopup::BuildButtons(CQMRect& content) {
    CQMRect band = content.BreakOffBottom(kButtonBand, 0);
    const bool playback = m_nMode == kPlayback;
    // Parts are cut from the right end inwards: Stop is outermost, and the meter gets the width
    // left over at the end.
    m_pStop = m_pRegion->AddIconButton(band.BreakOffRight(kButtonWidth, 0), playback ? kCmdStop : kCmdStopRecording,
                                       CQMString(kStopIcon), kIconOption);
    if (playback) {
        CQM3DButton* rewind = m_pRegion->AddIconButton(band.BreakOffRight(kButtonWidth + kRewindGap, kRewindGap),
                                                       kCmdRewind, CQMString(kRewindIcon), kIconOption);
        // Press and release have commands of their own, so the page can tell how long the button
        // is held.
        rewind->SetCommands(kCmdRewindPressed, kCmdRewindReleased);
        m_pRewind = rewind;
    } else {
        // With no rewind button, this gap alone separates the meter from Stop.
        band.BreakOffRight(kRecordingGap, 0);
    }
    band.CenterDownTo(band.width, kBarHeight);
    m_pMeter = new CBarGauge(m_pRegion, band, kMeterCells, 0, 0, 0, 0, 0);
    const COLORREF lit = playback ? kPlaybackMeter : kRecordingMeter;
    m_pMeter->SetSegmentColors(lit, lit, lit, lit, 0);
    m_pRegion->AddChild(m_pMeter);
}

void CMessagePlayerPopup::SetTexts(const Texts& texts) {
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        if (m_labels[i]) m_labels[i]->SetText(texts[i], 0, 1);
}

// The fraction is dropped, so 50 lights 16 cells while levels 1 to 3 light none.
void CMessagePlayerPopup::SetMeterLevel(int level) { m_pMeter->SetLevel(level * kMeterCells / 100); }

void CMessagePlayerPopup::SetPosition(int level) {
    // GetPosition gives the new level at once, while the bar is still moving towards it.
    m_nPosition = level;
    m_pPositionBar->SetValue(level, 1, 1, kPositionMsPerRange);
}

void CMessagePlayerPopup::Paint(CQMDC* dc, int) {
    if (!IsShown() || !IsVisibleIn(dc)) return;
    // The origin has to be set before dimming, because DimAround works in the popup's own
    // coordinates.
    dc->SetScreenOrigin(ToScreenX(0), ToScreenY(0));
    DimAround(dc);
    // The children come last; dimming after them would darken the edges of the box.
    CQMWindow::Paint(dc, 0);
}

// The page around the box shows through darkened; the box's own rounded sides are dimmed too.
void CMessagePlayerPopup::DimAround(CQMDC* dc) {
    const int inset = CTheme::CurrentMetric(kDimInsetMetric);
    CQMRect hole = GetBoxRect();
    // Narrowed at the left and right only, so a strip of the page under each side of the box is
    // darkened before the region is drawn over it.
    hole.Inset(inset, 0);
    CRectList around;
    around.AddRect(0, 0, m_width, m_height);
    around.Subtract(&hole);
    const std::uint16_t colour = g_pTheme ? g_pTheme->Colour565(kDimColour) : 0;
    for (int i = 0; i < around.count; ++i) {
        const CQMRect r = around.RectAtIndex(i);
        // An empty piece would otherwise lead to an image without size below.
        if (r.width <= 0 || r.height <= 0) continue;
        // A dc backed by an image is blended in place. For others the pixels are copied out,
        // darkened in a patch and put back.
        if (CDIBDC* own = dc->GetDIB()) {
            own->FillRectAlpha(r, colour, kDimAlpha);
            continue;
        }
        CDIBDC patch(r.width, r.height, 0, 0, 0, 0);
        dc->CopyAreaToImage(&patch, r.x, r.y, 0, 0, r.width, r.height);
        patch.FillRectAlpha({0, 0, r.width, r.height}, colour, kDimAlpha);
        dc->BltFrom(r.x, r.y, &patch, 0, 0, r.width, r.height, 0);
    }
}

std::unique_ptr<CDIBDC> CMessagePlayerPopup::RenderArea(CQMWindow* window) {
    // The area is given in screen coordinates, so pictures taken from different windows line up in
    // CrossFade.
    return window->RenderRectToImage(0, GetScreenRect());
}

void CMessagePlayerPopup::FadeIn(CDIBDC* before) {
    // The popup must already be part of the main window's tree, or the picture will not contain
    // it. Without a main window the popup is rendered alone.
    std::unique_ptr<CDIBDC> after = RenderArea(g_pMainWnd ? static_cast<CQMWindow*>(g_pMainWnd) : this);
    CrossFade(before, after.get());
}

void CMessagePlayerPopup::FadeOut(CQMWindow* content) {
    auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
    // The cast gives null for a missing main window or one of another class, and the popup is then
    // rendered by itself.
    std::unique_ptr<CDIBDC> before = main ? main->CaptureWindowRect(this, GetScreenRect()) : RenderArea(this);
    // Without content there is no second picture, and CrossFade returns at once, so the popup goes
    // without a blend.
    std::unique_ptr<CDIBDC> after = content ? RenderArea(content) : nullptr;
    CrossFade(before.get(), after.get());
}

void CMessagePlayerPopup::CrossFade(CDIBDC* from, CDIBDC* to) {
    if (!from || !to || m_width <= 0 || m_height <= 0) return;
    const CQMRect area = GetScreenRect();
    const bool direct = HasDirectSurface();
    std::unique_ptr<CQMDC> screen = g_pMainWnd ? std::make_unique<CQMDC>(g_pMainWnd) : std::make_unique<CQMDC>();
    if (direct) screen->AttachSurface(g_pDisplay->GetPrimary());
    CDIBDC blend(area.width, area.height, area.x, area.y, 0, 0);
    CNavLinear ramp(0, 100, kFadeMs);
    int value = 0;
    bool first = true;
    for (;;) {
        // The first pass draws even if the ramp reports no change; later passes draw only when the
        // value has moved.
        if (ramp.Step(&value) || first) {
            blend.BltCrossFade(to, from, 0, 0, 0, 0, 0, 0, area.width, area.height, value);
            screen->BltFrom(area.x, area.y, &blend, 0, 0, area.width, area.height, 0);
            first = false;
        }
        // Tested after drawing, so the ramp's last change still reaches the screen.
        if (ramp.IsDone()) break;
        // Direct drawing is paced by the display's sync. Otherwise the loop sleeps 15 ms a pass,
        // which allows about 250 / 15 = 16 frames.
        if (direct)
            g_pDisplay->WaitForSync(nullptr, nullptr);
        else
            platform::Sleep(kFrameMs);
    }
}
