// The page base: the bars every remote page shares, their modes and titles, and the volume bar.
#include "drivers/pk7drv/pk7basewindow.h"

#include <algorithm>

#include "common/localstring.h"
#include "drivers/pk7drv/pk7audiocontrol.h"
#include "drivers/pk7drv/pk7batterywnd.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7iconwindow.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7sourceiconwnd.h"
#include "drivers/pk7drv/pk7stream.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "varkel/audio/audiointerface.h"
#include "varkel/audio/audiozone.h"

namespace {

constexpr int kFontFile = 1;
constexpr int kSystemFile = 3;
constexpr int kBarFont = 21;
constexpr int kCentred = 18;
constexpr std::uint32_t kBarText = 0xBEBEBE;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kIconWidth = 22;
constexpr int kArrowWidth = 45;
constexpr int kStatusWidth = 32;
constexpr int kTitleInset = 40;
// Segments are drawn at a pitch of 4 pixels, so 60 of them span a page 240 wide; this number and
// the pitch in DrawVolumeSegments have to change together.
constexpr int kSegments = 60;
// Counted from the latest ShowVolume call, not from the first, so the bar stays up while a key is
// held.
constexpr int kVolumeHoldMs = 1000;
constexpr std::uint32_t kSegmentLit = 0xC83232;
constexpr std::uint32_t kSegmentUnlit = 0x320A0A;

// The hidden bars stay out of sight until their mode comes.
CPK7HighlightWindow* AddBar(CPK7Window* parent, CPK7BaseWindow* page, const CQMRect& rect, bool lit, int style, bool shown) {
    auto* bar = parent->AddChild(std::make_unique<CPK7HighlightWindow>(page, rect, lit, style));
    CPK7BaseWindow::ApplyBarColours(bar);
    if (!shown) bar->SetVisible(false, false);
    return bar;
}

CPK7TextWindow* AddBarText(CPK7Window* parent, CPK7BaseWindow* page, const CQMRect& rect, std::uint32_t color) {
    return parent->AddChild(std::make_unique<CPK7TextWindow>(page, rect, kBarFont, color, kCentred, CPK7TextWindow::kShorten));
}

}  // namespace

// Puts the lit colour back to 0, so a call also undoes LightBar.
void CPK7BaseWindow::ApplyBarColours(CPK7HighlightWindow* bar) {
    bar->SetLitColor(0);
    bar->SetEdgeColors(0x32FFFFFF, 0x1EFFFFFF);
}

void CPK7BaseWindow::LightBar(CPK7HighlightWindow* bar) { bar->SetLitColor(0x320000); }

// Virtual calls made while this constructor runs, such as BuildTopBar and BottomBarRect, reach
// this class's versions, because the derived page does not exist yet. A page with a top bar of its
// own has to put it in afterwards.
CPK7BaseWindow::CPK7BaseWindow(CPK7Device* device, const CQMRect& rect, int pageId, int replacedId, const CQMString&,
                               const CQMString& icon)
    : CPK7Window(this, rect), m_pDevice(device), m_nPageID(pageId), m_nReplacedID(replacedId), m_icon(icon) {
    BuildBottomBar(icon);
    BuildNavigationBar(icon);
    BuildTopBar();
}

// The content goes first: its windows still reach the bars (their soft keys) as they go.
CPK7BaseWindow::~CPK7BaseWindow() { DeleteContent(); }

bool CPK7BaseWindow::IsStatusPage() const {
    return m_nPageID == kHome || m_nPageID == kClimate || m_nPageID == kSecurity || m_nPageID == kLighting;
}

// The variants lie over the same strip and are made once; SetBarMode later only switches which of
// them is visible. The title bar alone starts visible, which matches the initial m_nBarMode.
void CPK7BaseWindow::BuildBottomBar(const CQMString& icon) {
    const CQMRect strip = BottomBarRect();
    m_pTitleBar = AddBar(this, this, strip, false, 0, true);
    m_pPlainBar = AddBar(this, this, strip, true, 1, false);
    CQMRect rest = strip;
    // Breaking off a part shrinks the rect it is taken from, so rest is what the soft keys share.
    // On a page 240 wide, back, left and right get 80 pixels each.
    const CQMRect back = rest.BreakOffLeft(strip.width / 3, 0);
    m_pBackStrip = AddBar(this, this, back, true, 0, false);
    AddBarText(m_pBackStrip, this, back, kBarText)->SetText(LoadLocalString("Back", "Menu", 1), false);
    m_pSoftKeyStrip = AddBar(this, this, rest, true, 0, false);
    CQMRect right = rest;
    const CQMRect left = right.BreakOffLeft(rest.width / 2, 0);
    m_pSoftLeft = AddBarText(m_pSoftKeyStrip, this, left, kBarText);
    m_pSoftRight = AddBarText(m_pSoftKeyStrip, this, right, kBarText);
    m_pTitleText = AddBarText(m_pTitleBar, this, strip, kBarText);
    // On a status page m_pTitleIcon stays null, as m_pNavIcon does; PlaceTitleRow accepts a null
    // icon and centres the text alone.
    if (!IsStatusPage())
        m_pTitleIcon = m_pTitleBar->AddChild(std::make_unique<CPK7IconWindow>(this, CQMRect(strip.x, strip.y, kIconWidth, strip.height), kSystemFile, icon));
}

void CPK7BaseWindow::BuildNavigationBar(const CQMString& icon) {
    const CQMRect strip = BottomBarRect();
    // The bar is filled while this pointer still owns it and joins the page last. Moving the
    // pointer leaves the bar at its address, so the child pointers saved on the way stay valid.
    auto bar = std::make_unique<CPK7HighlightWindow>(this, strip, true, 1);
    bar->SetVisible(false, false);
    CQMRect middle = strip;
    const CQMRect left = middle.BreakOffLeft(kArrowWidth, 0);
    const CQMRect right = middle.BreakOffRight(kArrowWidth, 0);
    m_pLeftArrow = bar->AddChild(std::make_unique<CPK7IconWindow>(this, left, kSystemFile, CQMString("LEFT")));
    m_pRightArrow = bar->AddChild(std::make_unique<CPK7IconWindow>(this, right, kSystemFile, CQMString("RIGHT")));
    CQMRect halfLeft = middle;
    const CQMRect halfRight = halfLeft.BreakOffRight(middle.width / 2, 0);
    m_pNavLeft = AddBarText(bar.get(), this, halfLeft, kWhite);
    m_pNavRight = AddBarText(bar.get(), this, halfRight, kWhite);
    m_pNavCentre = AddBarText(bar.get(), this, strip, kWhite);
    if (!IsStatusPage())
        m_pNavIcon = bar->AddChild(std::make_unique<CPK7IconWindow>(this, CQMRect(left.x + left.width, strip.y, kIconWidth, strip.height), kSystemFile, icon));
    CPK7BaseWindow::ApplyBarColours(bar.get());
    m_pNavBar = AddChild(std::move(bar));
}

// ClientRect takes its upper edge from this height, so a taller zone header shortens the client
// area: with a header of 60 on a page 320 high, 238 rows remain above the bottom bar.
CQMRect CPK7BaseWindow::TopBarRect() const {
    int height = kBarHeight;
    if (!IsStatusPage() && m_pDevice)
        if (CAudioInterface* header = m_pDevice->CurrentAudioInterface()) height = header->IntAttribute();
    return CQMRect(Rect().x, Rect().y, Rect().width, height);
}

CQMRect CPK7BaseWindow::BottomBarRect() const {
    CQMRect page = Rect();
    return page.BreakOffBottom(kBarHeight, 0);
}

CQMRect CPK7BaseWindow::ClientRect() const {
    CQMRect client = Rect();
    client.BreakOffTop(TopBarRect().height, 0);
    client.BreakOffBottom(kBarHeight, 0);
    return client;
}

void CPK7BaseWindow::AddBatteryTo(CPK7Window* bar) {
    CQMRect battery(bar->Rect().x + 6, bar->Rect().y, kStatusWidth, bar->Rect().height);
    battery.CenterDownTo(kStatusWidth, 12);
    bar->AddChild(std::make_unique<CPK7BatteryWnd>(this, battery));
}

void CPK7BaseWindow::BuildTopBar() {
    // May run again on a live page. The title is a child of the old bar and goes with it, so both
    // pointers are cleared; only the status branch sets m_pTopTitle again.
    if (m_pTopBar) DeleteChild(m_pTopBar);
    m_pTopBar = nullptr;
    m_pTopTitle = nullptr;
    const CQMRect rect = TopBarRect();
    m_pTopBar = AddChild(std::make_unique<CPK7HighlightWindow>(this, rect, false, 0));
    CQMRect right = rect;
    right = right.BreakOffRight(kStatusWidth, 0);
    CQMRect inset = rect;
    inset.Inset(kTitleInset, 0);
    if (IsStatusPage()) {
        AddBatteryTo(m_pTopBar);
        m_pTopBar->AddChild(std::make_unique<CPK7IconWindow>(this, right, kSystemFile, m_icon));
        m_pTopTitle = m_pTopBar->AddChild(std::make_unique<CPK7TextWindow>(this, inset, kBarFont, kWhite, kCentred, CPK7TextWindow::kShorten));
        return;
    }
    // A zone with an interface gets that interface's controls as its header. Otherwise the bar
    // shows the zone's name in capitals, blank when there is no device or no zone.
    if (m_pDevice && m_pDevice->CurrentAudioInterface()) {
        BuildZoneHeader();
        return;
    }
    CAudioZone* zone = m_pDevice ? m_pDevice->CurrentZone() : nullptr;
    CQMString name = zone ? zone->Name() : CQMString();
    name.MakeUpper();
    m_pTopBar->AddChild(std::make_unique<CPK7TextWindow>(this, inset, kBarFont, kWhite, kCentred, CPK7TextWindow::kShorten))->SetText(name, false);
    AddBatteryTo(m_pTopBar);
    m_pTopBar->AddChild(std::make_unique<CPK7SourceIconWnd>(this, right));
}

void CPK7BaseWindow::ReplaceTopBar(std::unique_ptr<CPK7HighlightWindow> bar) {
    if (m_pTopBar) DeleteChild(m_pTopBar);
    // The old title went with the old bar. With the pointer null, SetTopTitle leaves the new bar's
    // content alone.
    m_pTopTitle = nullptr;
    m_pTopBar = AddChild(std::move(bar));
}

// The zone header's controls: redrawn with the bar, never on their own.
void CPK7BaseWindow::BuildZoneHeader() {
    // BuildTopBar calls this only after checking that the device and its current interface exist,
    // and after setting m_pTopBar; all three are used here without a test.
    CFormatLayout* layout = m_pDevice->CurrentAudioInterface()->LayoutByFormat(CPK7Device::kRemoteLayoutFormat);
    const CWndLayout* page = layout ? layout->Page(0) : nullptr;
    // Without a layout or a first page the loop never starts and the header stays an empty bar.
    for (int i = 0; page && i < page->NControls(); ++i) {
        std::unique_ptr<CPK7Window> control = CreateAudioControl(this, nullptr, nullptr, m_pTopBar->Rect(), CPK7Device::kNone, page->Control(i));
        if (!control) continue;
        control->SetRedrawThroughOwner(true);
        m_pTopBar->AddChild(std::move(control));
    }
}

void CPK7BaseWindow::SetBarMode(int mode) {
    // An unknown mode leaves both the visible bar and m_nBarMode as they were.
    if (!m_pTitleBar || mode < kTitleBar || mode > kPlainBar) return;
    m_nBarMode = mode;
    const bool navigation = mode >= kPageArrows && mode <= kNoArrows;
    m_pTitleBar->SetVisible(mode == kTitleBar, false);
    m_pNavBar->SetVisible(navigation, false);
    m_pBackStrip->SetVisible(mode == kSoftKeys, false);
    m_pSoftKeyStrip->SetVisible(mode == kSoftKeys, false);
    m_pPlainBar->SetVisible(mode == kPlainBar, false);
    if (!navigation) return;
    // Both tables are indexed by mode minus kPageArrows, so their rows must keep the order of the
    // enum: kTwoPages is row 2, with style 0 and side arrows, and kNoArrows is row 3, with style 3
    // and blank pictures.
    static constexpr int kStyles[] = {1, 1, 0, 3};
    static constexpr const char* kArrows[][2] = {{"LEFT", "RIGHT"}, {"UP", "DOWN"}, {"LEFT", "RIGHT"}, {"", ""}};
    const auto row = static_cast<std::size_t>(mode - kPageArrows);
    m_pNavBar->SetStyle(kStyles[row]);
    m_pLeftArrow->SetPicture(CQMString(kArrows[row][0]), false);
    m_pRightArrow->SetPicture(CQMString(kArrows[row][1]), false);
}

void CPK7BaseWindow::SetPageCountMode(int pages) {
    // Two pages give the home page the kTwoPages bar but any other page the arrows, so kTwoPages
    // is reached for home alone. With 0 or 1 page the plain bar shows.
    if ((m_nPageID == kHome && pages > 2) || (m_nPageID != kHome && pages > 1)) SetBarMode(kPageArrows);
    else SetBarMode(pages < 2 ? kPlainBar : kTwoPages);
}

// Icon and text side by side, the pair centred on the page (the icon) and on the bar (the text).
void CPK7BaseWindow::PlaceTitleRow(CPK7IconWindow* icon, CPK7TextWindow* text, const CQMRect& bar, int textWidth) {
    // With an icon 20 wide, a text of 100 and page and bar both 240 wide at x 0, the total is 120:
    // the icon goes to x 56 and the text to x 80, which leaves a gap of 4 between them.
    const int iconWidth = icon ? icon->PictureSize().first : 0;
    const int total = textWidth + iconWidth;
    const int top = Rect().y + Rect().height - 23;
    if (icon && iconWidth > 0) icon->SetRect(CQMRect(Rect().x + Rect().width / 2 - total / 2 - 4, top, iconWidth, kBarHeight));
    text->SetRect(CQMRect(bar.x + bar.width / 2 - total / 2 + iconWidth, top, textWidth, kBarHeight));
}

void CPK7BaseWindow::SetTitle(const CQMString& text, bool redraw) {
    const CPK7ResourceFile* fonts = m_pDevice ? m_pDevice->ResourceFile(kFontFile, false) : nullptr;
    if (!m_pNavBar->IsVisible()) {
        // Unchanged text needs no new placing, since the width it was placed by is the same.
        if (!m_pTitleText->SetText(text, false)) return;
        PlaceTitleRow(m_pTitleIcon, m_pTitleText, m_pTitleBar->Rect(), fonts ? fonts->TextWidthAt(kBarFont, text) : 0);
        m_pTitleBar->Redraw();
        return;
    }
    // The half labels share the strip with the centred one, so they are emptied before the title
    // is written across them.
    m_pNavLeft->SetText(CQMString(), false);
    m_pNavRight->SetText(CQMString(), false);
    CQMString shown = text;
    shown.MakeUpper();
    // Shortening comes before measuring, so the row is centred by the text that is really shown. A
    // page 240 wide allows 140 pixels, within the 150 that lie between the two arrows.
    if (fonts) shown = fonts->EllipsizeAt(kBarFont, shown, Rect().width - 100);
    const bool changed = m_pNavCentre->SetText(shown, false);
    PlaceTitleRow(m_pNavIcon, m_pNavCentre, m_pNavBar->Rect(), fonts ? fonts->TextWidthAt(kBarFont, shown) : 0);
    if (changed && redraw) m_pNavBar->Redraw();
}

bool CPK7BaseWindow::SetTitleText(const CQMString& text) {
    CQMString upper = text;
    upper.MakeUpper();
    return m_pTitleText->SetText(upper, false);
}

CQMString CPK7BaseWindow::TitleText() const { return m_pTitleText->Text(); }

void CPK7BaseWindow::SetTopTitle(const CQMString& text) {
    CQMString upper = text;
    upper.MakeUpper();
    // Pages without a status strip have no title in the top bar, so theirs goes to the bottom one.
    if (!IsStatusPage()) {
        SetTitle(upper, false);
        return;
    }
    if (m_pTopTitle) m_pTopTitle->SetText(upper, false);
    // With page arrows the bottom bar of a status page carries the local word for "All", looked up
    // in the section that fits the page; home and lighting share "Pages".
    if (m_nBarMode != kPageArrows) return;
    const char* section = m_nPageID == kClimate ? "HVAC Zones" : m_nPageID == kSecurity ? "Security Partitions" : "Pages";
    SetTitle(LoadLocalString("All", section, 1), false);
}

void CPK7BaseWindow::SetSoftKeys(const CQMString& left, const CQMString& right, bool redraw) {
    m_pSoftKeyStrip->SetStyle(left.IsEmpty() && right.IsEmpty() ? 0 : 2);
    // Both labels are set before either result is tested, so a change on the left cannot keep the
    // right one from being set.
    const bool leftChanged = m_pSoftLeft->SetText(left, false);
    const bool rightChanged = m_pSoftRight->SetText(right, false);
    if ((leftChanged || rightChanged) && redraw) m_pSoftKeyStrip->Redraw();
}

void CPK7BaseWindow::SetRightSoftKey(const CQMString& text, bool redraw) {
    // SetText comes first in the test, so the text is stored even when no redraw is wanted.
    if (m_pSoftRight->SetText(text, false) && redraw) m_pSoftKeyStrip->Redraw();
}

CQMString CPK7BaseWindow::SoftKey(int side) const { return (side == 0 ? m_pSoftLeft : m_pSoftRight)->Text(); }

void CPK7BaseWindow::OnRemoteStatus() {
    // The battery window reads the level and power state as it draws, so redrawing the bar is
    // enough to show them.
    if (m_pTopBar) m_pTopBar->Redraw();
}

void CPK7BaseWindow::FlashSoftKey(int part, CPK7Stream* stream, bool spare) {
    // Records whether the drawing is opened here, because only then is it closed here; a caller's
    // stream stays inside the caller's drawing.
    const bool own = !stream;
    if (own) {
        stream = m_pDevice ? m_pDevice->CommandStream(false) : nullptr;
        if (!stream) return;
        stream->BeginDrawing();
    }
    // The plain bar matches none of the branches, so a press on it shows nothing.
    if (m_nBarMode == kTitleBar) m_pTitleBar->FlashPart(part, *stream, spare);
    else if (m_nBarMode >= kPageArrows && m_nBarMode <= kNoArrows) m_pNavBar->FlashPart(part, *stream, spare);
    else if (m_nBarMode == kSoftKeys && part == CPK7HighlightWindow::kLeftPart) m_pBackStrip->FlashPart(CPK7HighlightWindow::kMiddlePart, *stream, spare);
    else if (m_nBarMode == kSoftKeys) {
        // The strip's own style (two labels or one) comes back after the press.
        const int style = m_pSoftKeyStrip->Style();
        // The strip holds the labels of the middle and right keys only, the left key having gone
        // to the back strip above. So the middle part becomes the strip's left one, and the right
        // part stays right.
        m_pSoftKeyStrip->SetStyle(2);
        m_pSoftKeyStrip->FlashPart(part == CPK7HighlightWindow::kMiddlePart ? CPK7HighlightWindow::kLeftPart : CPK7HighlightWindow::kRightPart, *stream, spare);
        m_pSoftKeyStrip->SetStyle(style);
    }
    if (own) stream->EndDrawing();
}

void CPK7BaseWindow::FlashKey(int key) {
    if (key == CPK7Device::kLeft) FlashSoftKey(CPK7HighlightWindow::kLeftPart);
    else if (key == CPK7Device::kSelect) FlashSoftKey(CPK7HighlightWindow::kMiddlePart);
    else if (key == CPK7Device::kRight) FlashSoftKey(CPK7HighlightWindow::kRightPart);
}

std::optional<int> CPK7BaseWindow::StepTab(int list, int code) {
    constexpr int kFirstOverview = 100;
    if (!m_pDevice) return std::nullopt;
    const int n = m_pDevice->TabCount(list);
    const int old = m_pDevice->CurrentIndex(list);
    int index = old;
    switch (code) {
        // With 3 tabs, left from index 0 gives 2 and right from 2 gives 0. With a single tab both
        // give 0 again, so nothing flashes and the caller sees no change.
        case CPK7Device::kLeft: index = index - 1 < 0 ? n - 1 : index - 1; break;
        case CPK7Device::kRight: index = index + 1 >= n ? 0 : index + 1; break;
        case CPK7Device::kSelect:
            if (n > 1) {
                // The flash draws on this page's bar, so it has to come before ShowPage. After
                // that call only the local copy of the index is used.
                FlashKey(code);
                // Overview page ids count up from 100 by list: list 2 opens page 102.
                m_pDevice->ShowPage(kFirstOverview + list);
            }
            return old;
        default: return std::nullopt;
    }
    if (index != old) FlashKey(code);
    return index;
}

void CPK7BaseWindow::RedrawBottomBar() {
    CPK7Stream* stream = m_pDevice ? m_pDevice->CommandStream(false) : nullptr;
    if (!stream) return;
    stream->BeginDrawing();
    DrawBottomBar(*stream);
    stream->EndDrawing();
}

void CPK7BaseWindow::DrawBottomBar(CPK7Stream& stream) {
    if (m_nBarMode == kTitleBar) m_pTitleBar->Erase(stream);
    else if (m_nBarMode >= kPageArrows && m_nBarMode <= kTwoPages) m_pNavBar->Erase(stream);
    else if (m_nBarMode == kSoftKeys) {
        m_pSoftKeyStrip->Erase(stream);
        m_pBackStrip->Erase(stream);
    }
    PaintInside(stream, BottomBarRect());
}

// DeleteContent spares only the windows named here. A new bar has to be added, or it would be
// deleted with the content and leave its member pointer dangling.
bool CPK7BaseWindow::IsBar(const CPK7Window* window) const {
    return window == m_pTitleBar || window == m_pPlainBar || window == m_pBackStrip || window == m_pSoftKeyStrip ||
           window == m_pNavBar || window == m_pTopBar;
}

void CPK7BaseWindow::DeleteContent() {
    // The windows are collected first because DeleteChild changes the list that the loop walks
    // over.
    std::vector<CPK7Window*> content;
    for (const auto& child : Children())
        if (!IsBar(child.get())) content.push_back(child.get());
    for (CPK7Window* window : content) DeleteChild(window);
}

void CPK7BaseWindow::ShowVolume(int volume) {
    // Restarted before the early return below, so a key held at an unchanged level still keeps the
    // bar on screen.
    m_volumeTimer.Restart();
    // Volume 50 lights 30 segments and 100 lights 60; the division rounds down, so volume 1 lights
    // none.
    const int lit = volume < 1 ? 0 : volume * kSegments / 100;
    CQMRect rows = m_pTopBar ? m_pTopBar->Rect() : TopBarRect();
    rows.CenterDownTo(rows.width, kBarHeight);
    // Leaves 2 rows free above and below: a band 22 high gives segments 18 high that start 2 rows
    // down.
    rows = CQMRect(rows.x, rows.y + rows.height / 2 - (rows.height - 4) / 2, rows.width, rows.height - 4);
    if (lit == m_nVolumeShown) return;
    CPK7Stream* stream = m_pDevice ? m_pDevice->CommandStream(false) : nullptr;
    if (!stream) return;
    stream->BeginDirect();
    // A value of -1 means the bar is not up yet, so the whole top strip is cleared and each
    // segment drawn. Later calls touch only the span between the old and the new count.
    if (m_nVolumeShown < 0) {
        stream->FillRectOpaque(TopBarRect(), 0);
        DrawVolumeSegments(*stream, 0, kSegments - 1, lit, rows);
    } else {
        // The clamp is needed because the counts run to 60 while the last segment is 59. Going
        // from 30 to 33 redraws segments 30 to 33.
        DrawVolumeSegments(*stream, std::clamp(std::min(lit, m_nVolumeShown), 0, kSegments - 1),
                           std::clamp(std::max(lit, m_nVolumeShown), 0, kSegments - 1), lit, rows);
    }
    // Stored only after drawing: had there been no stream, the old value would remain and the next
    // call would draw the full difference.
    m_nVolumeShown = lit;
}

void CPK7BaseWindow::DrawVolumeSegments(CPK7Stream& stream, int from, int to, int lit, const CQMRect& rows) const {
    // Segments are 2 pixels wide and count from x 0: segment 0 covers x 1 and 2, segment 59 covers
    // 237 and 238.
    for (int i = from; i <= to; ++i)
        stream.FillRectOpaque(CQMRect(4 * i + 1, rows.y, 2, rows.height), i < lit ? kSegmentLit : kSegmentUnlit);
}

void CPK7BaseWindow::Tick() {
    // While the remote sleeps nothing runs, the children's ticks included; an expired volume bar
    // is taken down on the first tick after waking.
    if (!m_pDevice || !m_pDevice->IsAwake()) return;
    // Going back to -1 before the test below lets the top bar return within this same tick.
    if (m_nVolumeShown >= 0 && m_volumeTimer.Elapsed() > kVolumeHoldMs) {
        m_nVolumeShown = -1;
        MarkTopBar();
    }
    // A mark set while the volume bar is up is kept until the bar goes, since a redraw now would
    // paint over the segments. The flag is cleared first, so a mark made during the redraw is not
    // lost.
    if (m_bTopBarDirty && m_nVolumeShown < 0) {
        m_bTopBarDirty = false;
        if (m_pTopBar) m_pTopBar->Redraw();
    }
    CPK7Window::Tick();
}

void CPK7BaseWindow::Draw(CPK7Stream&) { m_bTopBarDirty = false; }

bool CPK7BaseWindow::OnKeyDown(int code) {
    if (code == CPK7Device::kMenuKey || code == CPK7Device::kMediaKey) return false;
    return CPK7Window::OnKeyDown(code);
}
