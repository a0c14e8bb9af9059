/*
 * Builds and runs the page behind a camera tile. The constructor works out the video and column
 * rectangles, then fills a content window with a controller layout, a recorder window or the live
 * video and its column, depending on the entry and m_nSelection. Commands arrive in SendCommand,
 * which rebuilds the content for another mode or swaps the column for the preset panel. The page
 * also holds the tile's thumbnail stream and a still of the video, and passes pictures between
 * them so that tile and page can each open on what the other showed last.
 */
#include "brevant/pages/video/camerapage.h"

#include <algorithm>
#include <string>

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/sidecontrols/videovolumebar.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/touchactivity.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/video/cameracontentwnd.h"
#include "brevant/pages/video/camerasnapshot.h"
#include "brevant/pages/video/camerastepcontrol.h"
#include "brevant/pages/video/cameratabitem.h"
#include "brevant/pages/video/presetpad.h"
#include "brevant/pages/video/recorderwnd.h"
#include "brevant/pages/video/resolutionselector.h"
#include "brevant/pages/video/videopageview.h"
#include "brevant/pages/video/videownd.h"
#include "brevant/ui/animation.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/layoutwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/screenlayout.h"
#include "brevant/ui/sidebar.h"
#include "brevant/ui/streamwavdevice.h"
#include "brevant/ui/theme.h"
#include "common/serversend.h"

namespace {

constexpr int kRowInset = 4;
constexpr int kIconFlags = 0x24;
constexpr int kLiveSlide = 3;
constexpr int kRecorderSlide = 2;
constexpr std::uint32_t kOldImageOptions = 0x904;
constexpr std::uint32_t kNewImageOptions = 0x908;

// The side bar tells the page when the top bar lets it go.
class CCameraSideBar : public CSideBar {
public:
    CCameraSideBar(CQMWindow* parent, CCameraPage* page, const CQMRect& rect)
        : CSideBar(parent, page, rect, CCameraPage::kCommandMode), m_pPage(page) {}
    ~CCameraSideBar() override {
        if (m_pPage) m_pPage->SideBarDestroyed();
    }
    // The top bar holds this window as its child, so it can outlive the page. The page's
    // destructor calls this, or the destructor above would call into a deleted page.
    void ForgetPage() { m_pPage = nullptr; }

private:
    CCameraPage* m_pPage;
};

CMainWnd* MainWnd() { return g_pLiveMainWnd; }

// Upper-cased, but its line-break pairs keep their lower-case n, or the button would show "\N".
CQMString UpperText(const char* key, const char* section) {
    CQMString text(key, section);
    text.MakeUpper();
    text.ToWide();
    std::u16string chars(static_cast<const char16_t*>(text));
    // The pair is two characters, a backslash and a letter, so at + 1 is the letter and the search
    // resumes behind it at at + 2.
    for (std::size_t at = chars.find(u"\\N"); at != std::u16string::npos; at = chars.find(u"\\N", at + 2)) chars[at + 1] = u'n';
    return CQMString(chars.c_str());
}

}  // namespace

// ComputeLayout must run before BuildContent, which places the windows by its rectangles and may
// pick the size class from its video height.
CCameraPage::CCameraPage(CQMWindow* parent, const CQMRect& rect, CCameraTabItem* entry)
    : CPageWnd(parent, rect, entry ? entry->item : nullptr), m_pEntry(entry) {
    m_nPageTypeId = kPageType;
    ComputeLayout();
    BuildContent();
}

CCameraPage::~CCameraPage() {
    KillTimer();
    // While the preset panel is up the column has no parent, so deleting the window tree would not
    // reach it.
    DeleteDetachedColumn();
    if (GetFocusWnd() && IsSelfOrDescendant(GetFocusWnd())) SetFocusWnd(nullptr);
    // This is the volume ComputeLayout read, with -1 meaning that none was read. The qualified
    // call goes to CWavDevice's own function even if the device's class overrides it.
    if (g_pWaveDevice && m_nSavedVolume >= 0) g_pWaveDevice->CWavDevice::SetVolume(m_nSavedVolume);
    m_pThumbnail.reset();
    m_pSnapshot.reset();
    // The cast holds because AdjustRect is the one place that sets a side bar, and it makes a
    // CCameraSideBar.
    if (m_pSideBar) static_cast<CCameraSideBar*>(m_pSideBar)->ForgetPage();
}

// A missing entry counts as a layout page, so code that has passed this test can use m_pEntry
// without checking it for null.
int CCameraPage::IsLayoutPage() const { return !m_pEntry || m_pEntry->IsLayoutPage(); }

// Size by height wins over the fixed sizes, and small wins over medium; with no option set the
// class is 2. By height, 240 gives 0, 241 to 320 gives 1 and 321 gives 2.
int CCameraPage::GetSizeClass() const {
    const int options = m_pEntry ? m_pEntry->options : 0;
    if (options & CCameraTabItem::kSizeByHeight) return m_nVideoHeight > 320 ? 2 : m_nVideoHeight > 240 ? 1 : 0;
    if (options & CCameraTabItem::kSmallSize) return 0;
    if (options & CCameraTabItem::kMediumSize) return 1;
    return 2;
}

// The largest 4:3 picture in steps of 20 x 15 that leaves room for the 175-pixel column, centred
// on the page; the column stands a little in from the right edge and draws over the picture's edge.
void CCameraPage::ComputeLayout() {
    SetTouchActive(0);
    const int width = m_width, height = m_height;
    // A page of 1024 x 600 starts with n = 829 / 20 = 41 and a height of 615. Two steps down bring
    // it to 585, the first height within 590, so n is 39 and the picture 780 x 585.
    int n = (width - 195) / 20;
    int videoHeight = 15 * n;
    while (videoHeight > height - 10 && n > 0) {
        videoHeight -= 15;
        --n;
    }
    m_nVideoWidth = 20 * n;
    m_nVideoHeight = videoHeight;
    // On that page k is (1024 - 780 - 175) / 3 = 23 and the column starts at 1024 - 175 - 11 =
    // 838, while the centred picture runs from 122 to 902.
    const int k = (width - m_nVideoWidth - kColumnWidth) / 3;
    m_columnRect = {width - kColumnWidth - k / 2, 0, kColumnWidth, height};
    const int x = std::max(width / 2 - m_nVideoWidth / 2, 1);
    const int y = std::max(height / 2 - m_nVideoHeight / 2, 1);
    m_nOverlap = std::max(2 * x + m_nVideoWidth - width, 0);
    m_videoRect = {x, y, m_nVideoWidth - m_nOverlap, m_nVideoHeight};
    if (g_pWaveDevice) m_nSavedVolume = g_pWaveDevice->CWavDevice::GetVolume();
}

void CCameraPage::BuildContent() {
    const CQMRect client = GetClientRect();
    // The layout and recorder contents leave these null, and the other methods take null to mean
    // that there is no video or column to work on.
    m_pVideo = nullptr;
    m_pColumn = m_pPresetPanel = nullptr;
    if (IsLayoutPage()) {
        m_pContent = new CLayoutWnd(this, client, kKindPlain, kLayoutId, m_pEntry ? m_pEntry->cameraId : 0, kNoCommand,
                                    GetScreenLayoutType());
        AddChild(m_pContent);
        return;
    }
    auto* content = new CCameraContentWnd(this, client);
    content->SetColors(GetFaceColor(), GetFaceColor());
    m_pContent = content;
    AddChild(content);
    if (m_nSelection == 1) {
        content->AddChild(new CRecorderWnd(content, content->GetClientRect(), m_pEntry->cameraId));
        return;
    }
    const int sizeClass = GetSizeClass();
    // The video window must exist before the column is built: the page view row is given a pointer
    // to it, and an empty column moves it.
    m_pVideo = new CVideoWnd(content, m_videoRect, m_nVideoWidth, m_nVideoHeight, this, 0, m_pEntry->cameraId,
                             sizeClass, 1);
    content->AddChild(m_pVideo);
    content->SetVideoWindow(m_pVideo);
    BuildColumn(sizeClass);
    m_pVideo->SetCapabilities(m_pEntry->flags);
}

void CCameraPage::BuildColumn(int sizeClass) {
    const int flags = m_pEntry->flags, options = m_pEntry->options, camera = m_pEntry->cameraId;
    enum Row { kPageView, kResolution, kPresetStrip, kStep, kVolume };
    // The order of the tests is the order of the rows from top to bottom. The two options take a
    // row away, while the three flags add one.
    std::vector<Row> rows;
    if (!(options & CCameraTabItem::kNoPageView)) rows.push_back(kPageView);
    if (!(options & CCameraTabItem::kNoResolution)) rows.push_back(kResolution);
    if (flags & CCameraTabItem::kPresets) rows.push_back(kPresetStrip);
    if (flags & CCameraTabItem::kStepControl) rows.push_back(kStep);
    if (flags & CCameraTabItem::kHasAudio) rows.push_back(kVolume);
    // Without rows no column is made and the video is centred in the content instead. m_pColumn
    // stays null, which also keeps TogglePresetPanel from doing anything.
    if (rows.empty()) {
        const int width = m_nVideoWidth - m_nOverlap;
        m_videoRect.x = m_width / 2 - width / 2;
        m_pVideo->SetRect({m_pContent->GetWidth() / 2 - width / 2, m_videoRect.y, width, m_videoRect.height});
        return;
    }
    m_pColumn = new CQMWindow(m_pContent, m_columnRect, kKindPlain);
    m_pColumn->SetColors(GetFaceColor(), GetFaceColor());
    m_pContent->AddChild(m_pColumn);
    const int h = m_pColumn->GetHeight();
    const int count = static_cast<int>(rows.size()), total = count * kRowHeight;
    // Rows too tall for three quarters of the column share it; the last takes the rounding.
    const bool scaled = total > h * 75 / 100;
    // Five rows in a column 600 high need 300, less than 450, so they keep their 60 and start at
    // 150.
    int top = scaled ? 0 : (h - total) / 2;
    for (int i = 0; i < count; ++i) {
        // Four rows in a column 310 high need 240, more than 232, so the first three get 310 * 60
        // / 240 = 77 each and the last gets the remaining 79.
        const int height = !scaled ? kRowHeight : i + 1 < count ? h * kRowHeight / total : h - top;
        const CQMRect rect{0, top + kRowInset, m_pColumn->GetWidth(), height - 2 * kRowInset};
        top += height;
        CQMWindow* control = nullptr;
        switch (rows[static_cast<std::size_t>(i)]) {
            case kPageView: {
                auto* view = new CVideoPageView(m_pColumn, m_pVideo, rect, camera, sizeClass);
                view->SetBevelWidth(0);
                control = view;
                break;
            }
            case kResolution: control = new CResolutionSelector(m_pColumn, camera, rect); break;
            case kPresetStrip: {
                auto* strip = new CButtonStrip(m_pColumn, rect, 2, 0);
                strip->AddButton(0, 2, kCommandGoTo, CQMString(""), 0, UpperText("Go to\\nPreset", "Video 2-Line"));
                strip->AddButton(1, 2, kCommandSave, CQMString(""), 0, UpperText("Save\\nPreset", "Video 2-Line"));
                control = strip;
                break;
            }
            case kStep: control = new CCameraStepControl(m_pColumn, camera, rect, flags); break;
            case kVolume: control = new CVideoVolumeBar(m_pColumn, camera, rect); break;
        }
        m_pColumn->AddChild(control);
    }
}

// Layout pages and cameras without a recorder leave the rectangle whole. Otherwise the side bar
// takes its right end and becomes a child of the bar, not of the page, which is why the two have
// to tell each other when they go.
CQMRect CCameraPage::AdjustRect(CQMWindow* bar, const CQMRect& rect) {
    if (m_pThumbnail && m_pVideo) m_pVideo->ShowImage(m_pThumbnail->GetPicture());
    if (!bar || IsLayoutPage() || !m_pEntry->HasRecorder()) return rect;
    CQMRect rest = rect;
    m_pSideBar = new CCameraSideBar(bar, this, rest.BreakOffRight(kSideBarWidth, 0));
    const struct {
        const char* text;
        const char* icon;
    } modes[] = {{"Live", "MAIN\\96PT\\SIDEBAR\\LIVE"}, {"DVR", "MAIN\\96PT\\SIDEBAR\\DVR"}};
    // The button order fixes the meaning of m_nSelection: 0 is the live view and 1 is the
    // recorder, as BuildContent tests it.
    for (const auto& mode : modes)
        m_pSideBar->AddButton(CQMString(mode.text, "Video"), CQMString(mode.icon))->SetIcon(CQMString(mode.icon), kIconFlags);
    m_pSideBar->Select(m_nSelection, 0);
    bar->AddChild(m_pSideBar);
    return rest;
}

void CCameraPage::TakeSnapshot() {
    if (!m_pVideo) return;
    m_pSnapshot = m_pVideo->TakeStill();
}

void CCameraPage::OnShow(int show, int force) {
    CPageWnd::OnShow(show, force);
    if (!show) {
        // Before the video window lets its frame go.
        TakeSnapshot();
        return;
    }
    // The page opens on the tile's last picture; the tile's stream is not needed meanwhile.
    SetThumbnailStream(nullptr, 0, 1);
}

// Opening the panel can happen at once, because the button that asked sits in the column, which is
// only detached and not deleted. With the panel up, each of the three preset commands just asks
// for it to be closed.
CQMWindow* CCameraPage::SendCommand(int id) {
    if (id == kCommandMode) SwitchMode();
    if (id >= kCommandGoTo && id <= kCommandDone) {
        if (m_pPresetPanel)
            m_bClosePanel = 1;
        else
            TogglePresetPanel(id);
    }
    return this;
}

int CCameraPage::OnIdle(int busy) {
    if (m_bClosePanel) {
        // Cleared before the toggle, so that one request closes the panel once. The base class
        // gets its idle call in a later pass.
        m_bClosePanel = 0;
        if (m_pPresetPanel) TogglePresetPanel(kCommandDone);
        return 1;
    }
    return CPageWnd::OnIdle(busy);
}

void CCameraPage::DeleteDetachedColumn() {
    m_bClosePanel = 0;
    // A preset panel means that the column is detached and belongs to the page. Without one the
    // column is a child of the content and goes with it, so only the pointer is dropped. The panel
    // itself is left to the content in both cases.
    if (m_pPresetPanel) delete m_pColumn;
    m_pColumn = nullptr;
    m_pPresetPanel = nullptr;
}

void CCameraPage::SwitchMode() {
    CMainWnd* main = MainWnd();
    if (!m_pSideBar) return;
    if (main && main->GetPopupContent()) {
        // The side bar has already moved its selection, so it is set back to the mode still on the
        // page.
        m_pSideBar->Select(m_nSelection, 0);
        return;
    }
    // This must come before the content is deleted, since a detached column is no longer among its
    // children, and m_pPresetPanel, which tells whether it is detached, must still be set.
    DeleteDetachedColumn();
    std::unique_ptr<CDIBDC> oldImage = main ? main->CaptureWindow(m_pContent) : nullptr;
    delete m_pContent;
    m_pContent = nullptr;
    m_pVideo = nullptr;
    // BuildContent chooses between video and recorder by this value, so it has to be taken over
    // first.
    m_nSelection = m_pSideBar->GetSelectedIndex();
    BuildContent();
    m_pContent->Show(1, 0);
    std::unique_ptr<CDIBDC> newImage = main ? main->CaptureWindow(m_pContent) : nullptr;
    if (main && oldImage && newImage)
        main->SlidePageTransition(oldImage.get(), newImage.get(), m_pContent, m_nSelection == 1 ? kRecorderSlide : kLiveSlide);
    Invalidate();
}

// The command picks both the title and the pad's mode; anything but kCommandGoTo gives the saving
// panel. The caller adds the result to the content.
CQMWindow* CCameraPage::MakePresetPanel(int command) {
    auto* panel = new CQMWindow(m_pContent, m_columnRect, kKindPlain);
    panel->SetColors(GetFaceColor(), GetFaceColor());
    CQMRect box = panel->GetClientRect();
    // The 324 of the box split into a title band of 54, a Done band of 54 and 216 between them, in
    // which the 200 of the pad are centred with 8 to spare above and below.
    box.CenterDownTo(box.width, kPanelHeight);
    const CQMRect title = box.BreakOffTop(kPanelBand, 0);
    panel->CreateLabelAligned(title, CQMString(command == kCommandGoTo ? "Go to Preset" : "Save Preset", "Video"),
                              CTheme::CurrentMetric(4), 1);
    CQMRect done{box.x, box.y + box.height - kPanelBand, box.width, kPanelBand};
    box.height -= kPanelBand;
    done.Inset(0, kRowInset);
    panel->CreateTextButton(done, kCommandDone, CQMString("Done", ""));
    box.CenterDownTo(box.width, kPadHeight);
    const int mode = command == kCommandGoTo ? CPresetPad::kModeGoTo : CPresetPad::kModeSave;
    panel->AddChild(new CPresetPad(panel, m_pEntry->cameraId, box, mode));
    return panel;
}

void CCameraPage::TogglePresetPanel(int command) {
    if (!m_pContent || !m_pColumn) return;
    std::unique_ptr<CDIBDC> oldImage, newImage;
    if (!m_pPresetPanel) {
        // Each branch takes the old picture before it touches the windows, and the new one once
        // the replacement is in the content.
        oldImage = m_pColumn->RenderToImage(0);
        m_pContent->RemoveChild(m_pColumn);
        m_pColumn->SetParent(nullptr);  // the page owns it while the panel is up
        m_pColumn->Show(0, 0);
        m_pPresetPanel = MakePresetPanel(command);
        m_pContent->AddChild(m_pPresetPanel);
        newImage = m_pPresetPanel->RenderToImage(0);
    } else {
        oldImage = m_pPresetPanel->RenderToImage(0);
        // Deleting the panel also deletes the Done button and the pad, so this branch must not run
        // from within one of their commands; OnIdle is what leads here.
        delete m_pPresetPanel;
        m_pPresetPanel = nullptr;
        m_pColumn->Show(1, 0);
        m_pContent->AddChild(m_pColumn);
        newImage = m_pColumn->RenderToImage(0);
    }
    SlideColumn(oldImage.get(), newImage.get());
    if (m_pVideo) SendInts(m_pVideo->ID(), CVideoWnd::kMsgCameraState, {m_pVideo->GetCameraId()});
}

// The old picture moves half a column to the left while the new one comes in from a column's
// width to the right.
void CCameraPage::SlideColumn(CDIBDC* oldImage, CDIBDC* newImage) {
    if (!oldImage || !newImage || !m_pContent) return;
    const CQMRect place = m_pColumn ? m_pColumn->GetScreenRect() : m_columnRect;
    CQMRect area = place;
    // The area covers two column widths, 350 pixels, so that the new picture can start beside the
    // old one. It then moves 175 to the left and ends exactly on the column's place, while the old
    // one moves 87.
    area.width += kColumnWidth;
    CAnimationSet set(area, nullptr, nullptr, area, 0);
    CAnimation* out = set.AddMoveBy(oldImage, place, -kColumnWidth / 2, 0, 0, 0, 0);
    out->m_dwFlags = kOldImageOptions;
    out->SetEndValue(0);
    CQMRect start = place;
    start.x += kColumnWidth;
    CAnimation* in = set.AddMoveBy(newImage, start, -kColumnWidth, 0, 1, 0, 0);
    in->m_dwFlags = kNewImageOptions;
    in->SetStartValue(0);
    set.Run();
    Invalidate();
}

// With a tile, a stream that already exists is left as it is, even if the size differs. A new one
// takes over the page's still, which leaves m_pSnapshot null until the next TakeSnapshot.
void CCameraPage::SetThumbnailStream(CTabItem* tile, int size, int keep) {
    if (tile) {
        if (m_pThumbnail || IsLayoutPage()) return;
        m_pThumbnail = std::make_unique<CCameraSnapshot>(m_pEntry, size);
        m_pThumbnail->SetInitialImage(std::move(m_pSnapshot));
        return;
    }
    // The picture belongs to the stream, so it has to be handed over before the reset destroys
    // both.
    if (keep && m_pThumbnail && m_pVideo) m_pVideo->ShowImage(m_pThumbnail->GetPicture());
    m_pThumbnail.reset();
}

void CCameraPage::EnableThumbnailStream(int on) {
    if (m_pThumbnail) m_pThumbnail->Start(on);
}

// Returns 0 when nothing was drawn, and the tab then paints its own waiting text. An existing
// stream decides alone; the still is used only when there is none.
int CCameraPage::DrawThumbnail(CQMDC* dc, const CQMRect& rect) {
    if (m_pThumbnail) return m_pThumbnail->Draw(dc, rect);
    CDIBDC* image = dc ? dc->GetDIB() : nullptr;
    if (!m_pSnapshot || !image) return 0;
    CQMRect target = rect;
    // StretchBlt writes straight into the image behind the dc, so the dc's origin must be added by
    // hand: with an origin of 100, 50 a tile at 10, 5 goes to 110, 55.
    target.Translate(dc->GetOrigin().x, dc->GetOrigin().y);
    CDIBDC::StretchBlt({0, 0, m_pSnapshot->m_width, m_pSnapshot->m_height}, target, m_pSnapshot.get(), image);
    return 1;
}
