/*
 * Lays out the page for the zone's player and keeps the two in step. Two values steer it:
 * m_nInfoKind picks the view on the right, and m_nMode the set of buttons in the bar. The zone
 * reports changes through NotifyState, which goes on to SetInfoKind and from there to
 * SetTransportMode, where the bar is rebuilt. Taps come in through SendCommand, which sends
 * records without waiting and keeps a guess of the play state in m_nLocalState until a report on a
 * queue replaces it. Buttons the current bar lacks are null, so code that uses them tests first.
 */
#include "brevant/pages/media/nowplaying/playlistpage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/nowplaying/dselplaylist.h"
#include "brevant/pages/media/nowplaying/playstatelist.h"
#include "brevant/pages/media/nowplaying/streaminfoview.h"
#include "brevant/pages/media/nowplaying/trackartwnd.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/transition.h"
#include "common/serversend.h"
#include "platform/clock.h"

namespace {
constexpr int kMaxBarHeight = 50;
constexpr int kDividerHeight = 3;
constexpr int kOptionsWidth = 100;
constexpr int kQueueBarWidth = 300;
constexpr int kStreamBarWidth = 200;
constexpr int kOptionMinWidth = 100;
constexpr int kBarFontMetric = 41;
constexpr int kOptionsRadiusMetric = 9;
constexpr int kEmptyTextSize = 14;
constexpr int kSavePopupWidth = 550;
constexpr int kSavePopupHeight = 400;
constexpr std::uint32_t kBarButtonFlags = 8;
constexpr int kTextIconOption = 54;
constexpr int kIconOption = 1;
constexpr int kSlideIn = 3;
constexpr int kSlideOut = 2;
constexpr int kNoTransition = -1;
constexpr std::uint32_t kOldImageEffect = 16;
constexpr std::uint32_t kNewImageEffect = 8;
const char* const kPlayIcon = "MAIN\\96PT\\TRANSPORT\\PLAY";
const char* const kPauseIcon = "MAIN\\96PT\\TRANSPORT\\PAUSE";

enum ZoneCommand { kShuffleCmd = 5002, kRepeatCmd = 5003, kPreviousCmd = 5005, kStopCmd = 5006, kPauseCmd = 5007,
                   kPlayCmd = 5008, kNextCmd = 5009 };
enum PlayState { kPaused = 4000, kLastStopped = 4003, kPlaying = 4004, kPlayingStepped = 4005 };

CMainWnd* MainWnd() { return dynamic_cast<CMainWnd*>(g_pMainWnd); }

CQMString Upper(const char* key) {
    CQMString text(key, "Media");
    text.MakeUpper();
    return text;
}

// States 4000 to 4003 show the play icon and any other value the pause icon, so 4004 and also 0
// give pause.
const char* PlayPauseIcon(int playState) {
    return playState >= kPaused && playState <= kLastStopped ? kPlayIcon : kPauseIcon;
}

// Without a font server the width is 0, and the minimum width of the option buttons decides.
int TextWidth(int size, const CQMString& text) {
    return g_pFontServer ? g_pFontServer->GetTextExtent(size, text).width : 0;
}

template <class Button>
Button* AddBar(CQMWindow* parent, const CQMRect& bar, int index, int count, int command, const char* icon,
               const CQMString& text) {
    CQMRect rect = bar.CreateXSection(index, count, 0);
    rect.Inset(1, 1);
    auto* button = new Button(parent, rect, command);
    button->SetStyle(CQM3DButton::kFlat, 1);
    int option = kIconOption;
    if (!text.IsEmpty()) {
        button->SetText(text, 0, 0);
        button->SetFontSize(CTheme::CurrentMetric(kBarFontMetric));
        option = kTextIconOption;
    }
    button->SetIcon(CQMString(icon), option);
    button->SetShape(0, 0, 0);
    button->SetFlags(kBarButtonFlags);
    parent->AddChild(button);
    return button;
}
}  // namespace

CQM3DButton* AddBarButton(CQMWindow* parent, const CQMRect& bar, int index, int count, int command, const char* icon,
                          const CQMString& text) {
    return AddBar<CQM3DButton>(parent, bar, index, count, command, icon, text);
}

CQMPushButton* AddBarToggle(CQMWindow* parent, const CQMRect& bar, int index, int count, int command,
                            const char* icon, const CQMString& text) {
    return AddBar<CQMPushButton>(parent, bar, index, count, command, icon, text);
}

CPlaylistPage::CPlaylistPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, COLORREF face)
    : CMenuPageBase(parent, rect), m_pZone(zone), m_dwLastActivity(platform::TickCount()) {
    if (m_pZone) m_pZone->AddSink(this);
    SetColors(face, face);
    CQMRect area = GetClientRect();
    m_barRect = area.BreakOffBottom(std::min(CTopBar::Height(), kMaxBarHeight), 0);
    CQMRect divider = area.BreakOffBottom(kDividerHeight, 0);
    divider.Inset(-1, 0);
    AddChild(new CDividerWnd(this, divider, 1));
    // Five eighths of the full width go to the right, cut from area once the bar and the divider
    // are off: 800 gives 500, and the art keeps 300.
    const CQMRect right = area.BreakOffRight(GetClientRect().width * 5 / 8, 0);
    m_pArt = new CTrackArtWnd(this, area, m_pZone);
    AddChild(m_pArt);
    m_pList = new CPlayStateList(this, right, kListChosen, kListChosen + 1, m_pZone);
    m_pList->SetEmptyText(CQMString("Playlist is Empty.\nUse the Music Library to add tracks", "Media"), kEmptyTextSize);
    AddChild(m_pList);
    m_pStream = new CStreamInfoView(this, m_pZone, right, kKindPlain);
    AddChild(m_pStream);
    m_pStream->SetKeepHidden(1);
    m_pStream->Show(0, 1);
    // Without a zone the page is finished here: it gets no buttons, and m_bShownForAnimation stays
    // 0.
    if (!m_pZone) return;
    m_pZone->RequestTrackList();
    m_pZone->RequestArt(1);
    // The kind is in the low 16 bits. The flags this page tests, 0x20000 and 0x400000, lie above
    // them, so a compare without the mask would fail whenever one is set.
    m_nInfoKind = m_pZone->GetPlayerInfoKind() & 0xFFFF;
    if (m_nInfoKind == CAudioZoneData::kPlayerStream) {
        m_pList->SetKeepHidden(1);
        m_pList->Show(0, 1);
        m_pStream->SetKeepHidden(0);
        m_pStream->Show(1, 0);
    }
    // Reads the zone's present state as if both had just changed. The buttons do not exist yet, so
    // they are skipped, and m_bShownForAnimation is still 0, which keeps this first layout from
    // animating.
    NotifyState(0, CAudioZoneData::ZoneTracksChanged | CAudioZoneData::ZoneSourceInfoChanged);
    SetTransportMode(ModeOfKind(m_nInfoKind), kNoTransition);
    m_bShownForAnimation = 1;
}

CPlaylistPage::~CPlaylistPage() {
    // The zone was given a pointer to this page, which must not outlive the page.
    if (m_pZone) m_pZone->RemoveSink(this);
}

bool CPlaylistPage::IsOnScreenNow() {
    return m_bShownForAnimation && IsShown() && g_pMainWnd && !g_pMainWnd->IsWindowBlocked(this);
}

int CPlaylistPage::ModeOfKind(int kind) const {
    if (kind == CAudioZoneData::kPlayerQueue) return kQueueTransport;
    if (kind == CAudioZoneData::kPlayerStream) return kStreamTransport;
    return kNoTransport;
}

// The bars a kind can switch between, as opposed to the one it starts with. A queue has 1 | 4 = 5,
// two bits, and more than one bit is what brings the options button; a stream has one bit and gets
// none.
int CPlaylistPage::GetModeMask() const {
    if (m_nInfoKind == CAudioZoneData::kPlayerQueue) return kQueueTransport | kQueueOptions;
    if (m_nInfoKind == CAudioZoneData::kPlayerStream) return kStreamTransport;
    return 0;
}

int CPlaylistPage::NotifyState(int, int bits) {
    if (!m_pZone) return 1;
    // Until the page has seen a player's kind there is no layout on the screen to change from:
    // the first one is laid out at once.
    const int animate = IsOnScreenNow() && m_nInfoKind != 0;
    if (bits & CAudioZoneData::ZoneTracksChanged) {
        // The list comes first, because UpdateSaveButton reads its count.
        m_pList->UpdateTrackList(m_pZone, animate);
        UpdateSaveButton(IsOnScreen());
    }
    if (!(bits & CAudioZoneData::ZoneSourceInfoChanged)) return 1;
    // A kind that is neither queue nor stream leaves the layout as it is.
    const int kind = m_pZone->GetPlayerInfoKind() & 0xFFFF;
    UpdateSaveButton(IsOnScreen());
    if (kind == CAudioZoneData::kPlayerQueue) {
        UpdatePlayer(animate);
        // Done after UpdatePlayer, which may have rebuilt the bar. With the options bar up there
        // is no such button.
        if (m_pPlayPause) m_pPlayPause->SetIconIfChanged(CQMString(PlayPauseIcon(m_pZone->GetPlayerValue(3))), kIconOption, 1);
    } else if (kind == CAudioZoneData::kPlayerStream) {
        SetInfoKind(kind, animate);
    }
    return 1;
}

void CPlaylistPage::UpdatePlayer(int animate) {
    // Comes first, because a change of kind replaces the buttons whose pointers are read below.
    SetInfoKind(CAudioZoneData::kPlayerQueue, animate);
    // A set bit disables its button: a mask of 0x21 turns off shuffle and next.
    const int mask = m_pZone->GetPlayerValue(6);
    const std::pair<CQM3DButton*, int> masked[] = {
        {m_pRepeat, 0x40}, {m_pShuffle, 0x20}, {m_pPrevious, 0x10}, {m_pStop, 0x08}, {m_pNext, 0x01}};
    for (const auto& [button, bit] : masked)
        if (button) button->Enable((mask & bit) ? 0 : 1, IsOnScreen());
    const int unreliable = m_pZone->GetPlayerInfoKind() & kStateUnreliable;
    const std::pair<CQMPushButton*, int> toggles[] = {{m_pRepeat, 1}, {m_pShuffle, 2}};
    for (const auto& [toggle, value] : toggles) {
        if (!toggle) continue;
        // Depends on the enabling above: a disabled toggle shows as off, and so does an unreliable
        // state, whatever the zone's value.
        const int selected = toggle->IsSelfEnabled() && !unreliable ? m_pZone->GetPlayerValue(value) != 0 : 0;
        if (selected != toggle->IsSelected()) toggle->SetSelected(selected, 0, animate);
    }
    m_pList->UpdatePlayState(m_pZone, animate, unreliable);
    m_nLocalState = m_pZone->GetPlayerValue(3);
}

void CPlaylistPage::SetInfoKind(int kind, int animate) {
    // The same kind again changes nothing, so an open options bar survives further reports on a
    // queue.
    if (kind == m_nInfoKind) return;
    // Set before SetTransportMode runs, since GetModeMask reads it to decide on the options
    // button.
    m_nInfoKind = kind;
    CMainWnd* main = animate ? MainWnd() : nullptr;
    const CQMRect screen = GetScreenRect();
    // Has to be taken before the views swap. It is null when not animating, which skips the whole
    // animation below.
    std::unique_ptr<CDIBDC> before = main ? main->CaptureWindowRect(this, screen) : nullptr;
    const bool queue = kind == CAudioZoneData::kPlayerQueue;
    CQMWindow* shown = queue ? static_cast<CQMWindow*>(m_pList) : m_pStream;
    CQMWindow* hidden = queue ? static_cast<CQMWindow*>(m_pStream) : m_pList;
    hidden->SetKeepHidden(1);
    hidden->Show(0, 1);
    shown->SetKeepHidden(0);
    if (IsShown()) shown->Show(1, 0);
    if (!queue) m_nLocalState = kPlaying;
    if (before) {
        std::unique_ptr<CDIBDC> after = RenderToImage(2);
        if (after) {
            CAnimationSet set(screen, nullptr, nullptr, screen, 0);
            set.AddMove(before.get(), screen, screen, 0, 0, 0, 100, 100)->m_dwFlags |= kOldImageEffect;
            set.AddMove(after.get(), screen, screen, 1, 0, 0, 0, 100)->m_dwFlags |= kNewImageEffect;
            set.Run();
        }
        InvalidateIfOnScreen();
    }
    SetTransportMode(ModeOfKind(kind), animate ? kSlideIn : kNoTransition);
}

CQM3DButton* CPlaylistPage::GetBarButton(int command) const {
    switch (command) {
        case kPlay: return m_pPlayPause;
        case kStop: return m_pStop;
        case kPrevious: return m_pPrevious;
        case kNext: return m_pNext;
        case kShuffle: return m_pShuffle;
        case kRepeat: return m_pRepeat;
        case kClear: return m_pClear;
        case kSave: return m_pSave;
        default: return nullptr;
    }
}

void CPlaylistPage::DeleteBarButtons() {
    // m_pOptions is left out: it stays through a switch between the queue's two bars and is the
    // button whose command causes that switch, so deleting it here would destroy the sender in its
    // own call. The toggles need their own loop, since a CQMPushButton** does not convert to a
    // CQM3DButton**.
    CQM3DButton** buttons[] = {&m_pPlayPause, &m_pStop, &m_pPrevious, &m_pNext, &m_pClear, &m_pSave};
    for (CQM3DButton** button : buttons) {
        if (!*button) continue;
        RemoveChild(*button);
        delete *button;
        *button = nullptr;
    }
    for (CQMPushButton** toggle : {&m_pShuffle, &m_pRepeat}) {
        if (!*toggle) continue;
        RemoveChild(*toggle);
        delete *toggle;
        *toggle = nullptr;
    }
}

void CPlaylistPage::SetTransportMode(int mode, int transition) {
    if (mode == m_nMode) return;
    if (!IsOnScreenNow()) transition = kNoTransition;
    CMainWnd* main = transition != kNoTransition ? MainWnd() : nullptr;
    const int mask = GetModeMask();
    CQMRect faded = m_barRect;
    // An options button that stays is kept out of the fade: a bar 800 wide then fades over 700.
    if (std::popcount(static_cast<unsigned>(mask)) > 1 && m_pOptions) faded.width -= kOptionsWidth;
    const CQMRect screen{ToScreenX(faded.x), ToScreenY(faded.y), faded.width, faded.height};
    // The cross-fade needs three images, each from its own moment: the old bar here, the bar
    // without buttons after DeleteBarButtons, and the new one once its buttons are in.
    std::unique_ptr<CDIBDC> old = main ? main->CaptureRect(screen) : nullptr;
    DeleteBarButtons();
    m_nMode = mode;
    std::unique_ptr<CDIBDC> empty = main ? main->CaptureWindowRect(nullptr, screen) : nullptr;
    if (std::popcount(static_cast<unsigned>(mask)) < 2 || mode == kNoTransport) {
        if (m_pOptions) {
            RemoveChild(m_pOptions);
            delete m_pOptions;
            m_pOptions = nullptr;
        }
    } else if (!m_pOptions) {
        // With the bar at x = 0 and a Right() of 799, the button starts at 799 + 1 - 100 = 700.
        const CQMRect right{m_barRect.Right() + 1 - kOptionsWidth, m_barRect.y, kOptionsWidth, m_barRect.height};
        m_pOptions = AddBarToggle(this, right, 0, 1, kOptions, "MAIN\\96PT\\SIDEBAR\\SETTINGS", Upper("Options"));
        m_pOptions->SetCornerRadius(std::max(CTheme::CurrentMetric(kOptionsRadiusMetric), 0));
        m_pOptions->SetStyle(CQM3DButton::kShape1, 1);
    }
    CQMRect bar = m_barRect;
    if (m_pOptions) bar.width -= kOptionsWidth;
    if (mode == kQueueOptions)
        AddOptionButtons(bar);
    else
        AddModeButtons(bar);
    if (!main || !old || !empty) return;
    std::unique_ptr<CDIBDC> arriving = main->CaptureWindowRect(nullptr, screen);
    CAnimationSet set(screen, nullptr, nullptr, screen, 0);
    // The release calls hand the three images over to the animation, unlike SetInfoKind, which
    // keeps ownership of its two.
    set.Add(new CCrossFadeAnimation(&set, empty.release(), old.release(), arriving.release(), transition, screen));
    set.Run();
    main->InvalidateRect(screen, 0);
}

void CPlaylistPage::AddModeButtons(const CQMRect& bar) {
    CQMRect r = bar;
    // Reads m_nMode, so SetTransportMode has to set it before the call; kNoTransport adds nothing.
    if (m_nMode == kQueueTransport) {
        r.CenterDownTo(kQueueBarWidth, r.height);
        m_pPrevious = AddBarButton(this, r, 0, 3, kPrevious, "MAIN\\96PT\\TRANSPORT\\TRACK_BACK", CQMString());
        m_pPlayPause = AddBarButton(this, r, 1, 3, kPlay, PlayPauseIcon(m_pZone ? m_pZone->GetPlayerValue(3) : 0),
                                    CQMString());
        m_pNext = AddBarButton(this, r, 2, 3, kNext, "MAIN\\96PT\\TRANSPORT\\TRACK_FORWARD", CQMString());
    } else if (m_nMode == kStreamTransport) {
        r.CenterDownTo(kStreamBarWidth, r.height);
        m_pPlayPause = AddBarButton(this, r, 0, 2, kPlay, kPlayIcon, CQMString());
        m_pStop = AddBarButton(this, r, 1, 2, kStop, "MAIN\\96PT\\TRANSPORT\\STOP", CQMString());
    }
}

void CPlaylistPage::AddOptionButtons(const CQMRect& bar) {
    const std::uint32_t flags = m_pZone ? static_cast<std::uint32_t>(m_pZone->GetSourceFlags()) : 0;
    const bool save = !(flags & kNoSave);
    const bool clear = !(flags & kNoClear);
    const CQMString saveText = Upper("Save Playlist");
    const CQMString clearText = Upper("Clear Playlist");
    const int size = CTheme::CurrentMetric(kBarFontMetric);
    // The columns are equal, so the widest text sets the width: texts of 130 and 124 give 138, and
    // four buttons take 552.
    const int width = std::max({kOptionMinWidth, TextWidth(size, clearText) + 8, TextWidth(size, saveText) + 8});
    const int count = 2 + (save ? 1 : 0) + (clear ? 1 : 0);
    CQMRect r = bar;
    r.CenterDownTo(count * width, r.height);
    m_pRepeat = AddBarToggle(this, r, 0, count, kRepeat, "MAIN\\96PT\\TRANSPORT\\REPEAT", Upper("Repeat"));
    m_pShuffle = AddBarToggle(this, r, 1, count, kShuffle, "MAIN\\96PT\\TRANSPORT\\RANDOM", Upper("Shuffle"));
    // The running index closes the gap when the save button is left out: clear then takes index 2
    // of 3 columns.
    int index = 2;
    if (save) m_pSave = AddBarButton(this, r, index++, count, kSave, "MAIN\\96PT\\MEDIALIB\\PLAYLIST", saveText);
    if (clear) {
        m_pClear = AddBarButton(this, r, index, count, kClear, "MAIN\\96PT\\TRANSPORT\\DELETE", clearText);
        m_pClear->SetFlags(m_pClear->GetFlags() | CQMButton::kHoldToActivate);
        m_pClear->m_strGlowText = CQMString("Hold to Clear Playlist", "Media");
    }
    if (m_pZone) {
        m_pRepeat->SetSelected(m_pZone->GetPlayerValue(1) != 0, 0, 0);
        m_pShuffle->SetSelected(m_pZone->GetPlayerValue(2) != 0, 0, 0);
    }
    UpdateSaveButton(0);
}

void CPlaylistPage::UpdateSaveButton(int repaint) {
    if (!m_pSave || !m_pZone) return;
    const bool savable = m_pList->GetCount() > 0 && !(m_pZone->GetPlayerInfoKind() & kQueueNotSavable);
    m_pSave->Enable(savable ? 1 : 0, repaint);
}

void CPlaylistPage::SendZoneCommand(int command, int argument) {
    if (m_pZone) SendInts(0, kMsgZoneCommand, {m_pZone->GetZoneID(), command, argument, 0});
}

void CPlaylistPage::Toggle(CQMPushButton* toggle, int command) {
    // The toggle has flipped before its command arrives, so its present state is the wanted one
    // and goes out as 1 or 0.
    if (toggle) SendZoneCommand(command, toggle->IsSelected() ? 1 : 0);
}

CQMWindow* CPlaylistPage::SendCommand(int id) {
    m_dwLastActivity = platform::TickCount();
    const bool queue = m_nInfoKind == CAudioZoneData::kPlayerQueue;
    switch (id) {
        case kPlay:
            // m_nLocalState makes quick taps alternate before the zone answers: in a queue at 4004
            // a tap sends 5007 and sets 4000, and the next sends 5008 and sets 4004. At 4005 the
            // same button stops the queue.
            if (queue && m_nLocalState == kPlaying) return SendCommand(kPlayPause);
            if (queue && m_nLocalState == kPlayingStepped) return SendCommand(kStop);
            if (m_nLocalState != kPlayingStepped) {
                SendZoneCommand(kPlayCmd, 0);
                m_nLocalState = kPlaying;
            }
            break;
        case kPlayPause:
            // A stream gets a pause whatever the local state; a queue that is neither playing nor
            // paused gets nothing.
            if (m_nLocalState == kPlaying || m_nInfoKind == CAudioZoneData::kPlayerStream) {
                SendZoneCommand(kPauseCmd, 0);
                m_nLocalState = kPaused;
            } else if (m_nLocalState == kPaused) {
                SendZoneCommand(kPlayCmd, 0);
                m_nLocalState = kPlaying;
            }
            break;
        case kStop: SendZoneCommand(kStopCmd, 0); break;
        case kRepeat: Toggle(m_pRepeat, kRepeatCmd); break;
        case kShuffle: Toggle(m_pShuffle, kShuffleCmd); break;
        case kPrevious:
            // Value 2 is the shuffle setting. With it off the neighbouring row is the one to come,
            // so the list moves without waiting; with it on, the page cannot tell and leaves the
            // selection to the zone's report.
            if (m_pZone && m_pZone->GetPlayerValue(2) == 0) m_pList->SelectPrevious();
            SendZoneCommand(kPreviousCmd, 0);
            break;
        case kNext:
            if (m_pZone && m_pZone->GetPlayerValue(2) == 0) m_pList->SelectNext();
            SendZoneCommand(kNextCmd, 0);
            break;
        case kDeleteTrack:
            if (m_pZone && !(static_cast<std::uint32_t>(m_pZone->GetSourceFlags()) & kNoDelete))
                m_pList->DeleteRow(m_pList->GetSelectedIndex());
            break;
        case kClear:
            // Tested again here, since the button was made from the flags as they were when the
            // bar was built.
            if (m_pZone && !(static_cast<std::uint32_t>(m_pZone->GetSourceFlags()) & kNoClear))
                SendInts(0, kMsgClearQueue, {m_pZone->GetZoneID()});
            break;
        case kOptions:
            if (!m_pOptions) break;
            if (m_pOptions->IsSelected()) {
                SetTransportMode(kQueueOptions, kSlideIn);
                // Set a second time, since the transition may have used up part of the time after
                // which the bar closes itself.
                m_dwLastActivity = platform::TickCount();
            } else {
                SetTransportMode(kQueueTransport, kSlideOut);
            }
            break;
        case kSave:
            if (m_pSave) OpenSavePopup();
            break;
        default: break;
    }
    return this;
}

// The playlists are loaded before the popup opens: it waits for them, at most five seconds.
void CPlaylistPage::OpenSavePopup() {
    if (!g_pMainWnd) return;
    CQMRect rect = g_pMainWnd->GetScreenRect();
    rect.CenterDownTo(kSavePopupWidth, kSavePopupHeight);
    auto* popup = new CSelectPlaylistPopup(g_pMainWnd, rect, m_pZone);
    popup->Load();
    g_pMainWnd->OpenPopup(popup, rect, m_pSave->GetScreenRect(), 1);
}

int CPlaylistPage::OnPenDown(int x, int y, int keyState) {
    if (HitTest(x, y)) m_dwLastActivity = platform::TickCount();
    return CMenuPageBase::OnPenDown(x, y, keyState);
}

// The options bar closes by itself after a while without a touch, unless a popup is open.
int CPlaylistPage::OnIdle(int busy) {
    // A difference of exactly 5000 still keeps the bar open.
    if (m_pOptions && m_pOptions->IsSelected() && platform::TickCount() - m_dwLastActivity > kOptionsCloseMs) {
        if (g_pMainWnd && !g_pMainWnd->GetPopupContent()) {
            SetTransportMode(kQueueTransport, kSlideOut);
            // SetTransportMode leaves the selected state of the button alone, so it is switched
            // off here.
            m_pOptions->SetSelected(0, 0, 1);
        } else {
            // Restarted while a popup is open, so the bar stays for the full time after the popup
            // has gone.
            m_dwLastActivity = platform::TickCount();
        }
    }
    return CMenuPageBase::OnIdle(busy);
}

void CPlaylistPage::OnShow(int show, int force) {
    // Runs on hiding as well as on showing, so the page comes back with the kind's first bar. It
    // has to precede the next line because it can create or delete m_pOptions.
    if (m_pZone) SetTransportMode(ModeOfKind(m_pZone->GetPlayerInfoKind() & 0xFFFF), kNoTransition);
    if (m_pOptions) m_pOptions->SetSelected(0, 0, 0);
    CMenuPageBase::OnShow(show, force);
}

void CPlaylistPage::OnReselect() {
    if (!m_pOptions || !m_pOptions->IsSelected()) return;
    // Switched off first, because the kOptions command reads this state and then goes back to the
    // queue's transport buttons.
    m_pOptions->SetSelected(0, 0, 1);
    SendCommand(kOptions);
}
