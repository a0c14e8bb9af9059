/*
 * Runs a popup with two faces, one of them in it at a time. The constructor lays out the chooser,
 * and Load then fills its list behind a spinner. A tapped row enables the save button; the create
 * button has ShowNameEntry swap the chooser for a keyboard face. Both routes end in Save, which
 * sends the record and sets bit 0 of m_nCloseFlag. The close button sets the same bit, and OnIdle
 * acts on it, so no control has the popup closed under it during its own command.
 */
#include "brevant/pages/media/nowplaying/dselplaylist.h"

#include <memory>

#include "brevant/frame/mainwnd.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/kit/lbaudioitem.h"
#include "brevant/pages/media/kit/playlistlist.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/busyspinner.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/entryfieldwnd.h"
#include "brevant/ui/keyboardwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/transition.h"
#include "common/qmassert.h"
#include "common/serversend.h"

namespace {
constexpr int kMarginMetric = 39;
constexpr int kFontMetric = 4;
constexpr int kRegionStyle = 4;
constexpr int kTitleHeight = 60;
constexpr int kDividerHeight = 3;
constexpr int kCloseHeight = 50;
constexpr int kButtonWidth = 180;
constexpr int kRowHeight = 40;
constexpr int kSpinnerSize = 40;
constexpr int kKeyboardHeight = 250;
constexpr int kEntryBoxWidth = 400;
constexpr int kCentred = 0x12;
constexpr std::uint32_t kListStyle = 0x280000;
const char* const kCloseIcon = "MAIN\\96PT\\TRANSPORT\\DELETE";

// The 2 * m is what the inset by m takes off again, which leaves 50 for the buttons: with m = 10
// the row is 70 high.
int ButtonRowHeight(int m) { return 2 * (m + 25); }
}  // namespace

CSelectPlaylistPopup::CSelectPlaylistPopup(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone)
    : CPopupWnd(parent, rect, CQMString()), m_pZone(zone) {
    BuildChooser();
}

// Both faces go, whichever of them is in the popup.
CSelectPlaylistPopup::~CSelectPlaylistPopup() {
    // The cast gives both pointers one type, which the braced list needs. A face leaves the popup
    // before it is deleted, so no dead child stays behind.
    for (CQMWindow* face : {static_cast<CQMWindow*>(m_pChooser), m_pEntryPanel}) {
        if (!face) continue;
        RemoveChild(face);
        delete face;
    }
}

CQM3DButton* CSelectPlaylistPopup::AddCloseButton(CQMWindow* parent, const CQMRect& rect) {
    CQM3DButton* close = parent->AddIconButton(rect, kCloseButton, CQMString(kCloseIcon), 1);
    close->SetFaceColor(BlendColorPercent(close->GetFaceColor(), RGB(255, 0, 0), 50));
    return close;
}

void CSelectPlaylistPopup::BuildChooser() {
    const int m = CTheme::CurrentMetric(kMarginMetric);
    // Strips are cut from what is left of body, so the order fixes the layout. At a height of 400
    // and m = 10, the title takes 60, the button row 70 and the dividers 3 each, and the list gets
    // the remaining 264.
    m_pChooser = new CRRegionWnd(this, {0, 0, m_width, m_height}, kRegionStyle);
    m_pChooser->SetCornerRadius(0);
    AddChild(m_pChooser);
    CQMRect body(0, 0, m_width, m_height);
    const CQMRect title = body.BreakOffTop(kTitleHeight, 0);
    m_pChooser->CreateLabelEx(title, CQMString("Save Playlist", "Media"), CTheme::CurrentMetric(kFontMetric), 0,
                              kCentred, 0);
    CQMRect row = body.BreakOffBottom(ButtonRowHeight(m), 0);
    m_pChooser->AddChild(new CDividerWnd(m_pChooser, body.BreakOffBottom(kDividerHeight, 0), 1));
    m_pChooser->AddChild(new CDividerWnd(m_pChooser, body.BreakOffTop(kDividerHeight, 0), 1));
    body.Inset(1, 0);
    m_pList = new CPlaylistList(m_pChooser, body, m_pZone, kRowTapped, kNoPlaylists, kNoCommand);
    m_pList->SetCornerRadius(0);
    m_pList->SetListStyle(kListStyle, 1);
    m_pList->SetTextHeight(kRowHeight);
    m_pList->SetRowHeight(kRowHeight);
    m_pChooser->AddChild(m_pList);
    CQMRect closeStrip = title;
    closeStrip.CenterDownTo(closeStrip.width, kCloseHeight);
    closeStrip.Inset(1, 1);
    closeStrip.Translate(m, 0);
    AddCloseButton(m_pChooser, closeStrip.BreakOffLeft(ButtonRowHeight(m), m));
    row.Inset(m, m);
    m_pSave = m_pChooser->AddTextButton(row.BreakOffRight(kButtonWidth, m), kSaveButton, CQMString("Save", "Media"));
    m_pChooser->AddTextButton(row.BreakOffRight(kButtonWidth, m), kCreateNew, CQMString("Create New Playlist", "Media"));
    m_pSave->Enable(0, 0);
}

void CSelectPlaylistPopup::Load() {
    m_pList->Show(0, 1);
    m_pList->RequestAll();
    // The spinner lives on the stack, so it has to leave the overlays before this method returns.
    CBusySpinner spinner(GetCenteredRect(kSpinnerSize, kSpinnerSize), this, 0);
    if (g_pMainWnd) g_pMainWnd->AddOverlay(&spinner);
    m_pList->WaitLoaded();
    if (g_pMainWnd) g_pMainWnd->RemoveOverlay(&spinner);
    m_pList->Show(1, 1);
}

void CSelectPlaylistPopup::ShowNameEntry() {
    if (m_pEntryPanel) return;
    auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
    const CQMRect oldRect = GetScreenRect();
    // Taken while the chooser is still in the popup. Without a CMainWnd both images stay null and
    // the faces swap with no animation.
    std::unique_ptr<CDIBDC> before = main ? main->CaptureRect(oldRect) : nullptr;
    // Taken out but not deleted: m_pList and m_pSave still point to its controls, and the
    // destructor frees it.
    RemoveChild(m_pChooser);
    const int mainHeight = g_pMainWnd ? g_pMainWnd->GetHeight() : kEntryHeight;
    // Centred in height, at the left edge: a main window 600 high gives y = 300 - 165 = 135.
    // Without a main window y is 0.
    const CQMRect newRect(0, mainHeight / 2 - kEntryHeight / 2, kEntryWidth, kEntryHeight);
    SetRect(newRect);
    m_pFrame.reset();  // made for the chooser's size
    BuildEntryFace();
    std::unique_ptr<CDIBDC> after = main ? RenderToImage(2) : nullptr;
    if (main && before && after) {
        const CQMRect screen = main->GetScreenRect();
        // The set gets bare pointers; before and after own the images and, being declared earlier,
        // outlive it.
        CAnimationSet set(screen, nullptr, nullptr, screen, 0);
        set.Add(new CStretchAnimation(&set, before.get(), after.get(), oldRect, GetScreenRect(), nullptr, nullptr));
        set.Run();
        main->InvalidateRect(screen, 0);
    }
    m_pEntry->Activate();
}

void CSelectPlaylistPopup::BuildEntryFace() {
    const int m = CTheme::CurrentMetric(kMarginMetric);
    const int fontSize = CTheme::CurrentMetric(kFontMetric);
    CQMRect place(0, 0, kEntryWidth, kEntryHeight);
    place.Inset(1, 1);
    m_pEntryPanel = new CQMWindow(this, place, kKindPlain);
    AddChild(m_pEntryPanel);
    CQMRect r = m_pEntryPanel->GetClientRect();
    r.Inset(m, m);
    // The keyboard is cut off first, then the box, then the close button, so the caption gets what
    // lies between the button and the box.
    const CQMRect keys = r.BreakOffBottom(kKeyboardHeight, 0);
    CQMRect box = r.BreakOffRight(kEntryBoxWidth, 0);
    box.CenterDownTo(kEntryBoxWidth, fontSize * 150 / 100);
    auto* region = new CRRegionWnd(m_pEntryPanel, box, kRegionStyle);
    m_pEntryPanel->AddChild(region);
    m_pEntry = new CEntryFieldWnd(region, region->GetContentRect(), CQMString("New Playlist", "Media"), kEntryDone,
                                  kNoCommand, -1);
    m_pEntry->SetTextColor(CTheme::CurrentColour(3));
    m_pEntry->SetFontSize(fontSize);
    region->AddChild(m_pEntry);
    m_pEntryPanel->AddChild(new CKeyboardWnd(m_pEntryPanel, keys, m_pEntry, CQMString("Save", "Media")));
    const int width = m_pEntryPanel->GetWidth();
    // A twelfth of about six sevenths of the width: for 798 that is (798 - 114) / 12 = 57.
    const int column = (width - width / 7) / 12;
    CQMRect close = r.BreakOffLeft(column, 0);
    close.CenterDownTo(column, kCloseHeight);
    AddCloseButton(m_pEntryPanel, close);
    CTextLabel* caption =
        m_pEntryPanel->CreateLabelAligned(r, CQMString("Create New Playlist", "Media"), fontSize, 1);
    caption->SetTextColor(m_pEntry->GetTextColor());
}

// One save per popup: a second done notice of the field, before the popup is gone, sends nothing.
void CSelectPlaylistPopup::Save(int playlistID, const CQMString& name) {
    // With no zone nothing is sent and the flag stays clear, so the popup stays open. After the
    // close button the flag is set, and a late save is dropped.
    if (!m_pZone || (m_nCloseFlag & 1)) return;
    CQMMSG record(0, kMsgSavePlaylist);
    // The order of these calls is the order of the record's fields. A new playlist goes as
    // kNewPlaylist with the typed name, an existing one by its ID with an empty name.
    record.PutInt(m_pZone->GetZoneID());
    record.PutInt(playlistID);
    record.PutString(name);
    SendToServer(record);
    m_nCloseFlag |= 1;
}

CQMWindow* CSelectPlaylistPopup::SendCommand(int id) {
    switch (id) {
        case kRowTapped: m_pSave->Enable(1, 1); break;
        case kCreateNew: ShowNameEntry(); break;
        case kEntryDone:
            if (!m_pEntryPanel) {
                QMAssert("dselplaylist", 248, 1);
                break;
            }
            Save(kNewPlaylist, m_pEntry->GetText());
            break;
        case kCloseButton: m_nCloseFlag |= 1; break;
        case kSaveButton:
            if (const CLBAudioItem* row = m_pList->GetLoadedSelection()) Save(row->GetEntryID(), CQMString());
            break;
        default: break;
    }
    return this;
}

// The popup goes from its own idle pass: the pass stops here, since the popup is gone.
int CSelectPlaylistPopup::OnIdle(int busy) {
    const int result = CPopupWnd::OnIdle(busy);
    if (result == -1) return -1;
    // Without a main window the popup cannot be closed here; the bit stays set and the next pass
    // tries again.
    if (!(m_nCloseFlag & 1) || !g_pMainWnd) return result;
    g_pMainWnd->ClosePopup(1);
    return -1;
}
