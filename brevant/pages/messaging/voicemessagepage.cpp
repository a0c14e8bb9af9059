/*
 * Runs the voice mail page: a list of messages, a strip of buttons below it and a popup while
 * something plays or records. The bits in m_dwState say what is going on and decide which buttons,
 * progress and commands apply. Buttons, popup and idle pass act through OnCommand, while
 * controller messages arrive at OnMessage, which adjusts the bits and often asks the list to
 * reload. OnListReady then restores the selection and resumes an interrupted play. StopAudio reads
 * the state to know what to end, so it must run before the state is replaced.
 */
#include "brevant/pages/messaging/voicemessagepage.h"

#include <algorithm>

#include "brevant/core/astream.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/sidecontrols/volumebar.h"
#include "brevant/frame/topbar.h"
#include "brevant/pages/messaging/voicemessagelist.h"
#include "brevant/ui/flat3dbutton.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/messagecountwnd.h"
#include "brevant/ui/scrollpanel.h"
#include "brevant/ui/streamwavdevice.h"
#include "common/localstring.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/recordread.h"
#include "platform/clock.h"

namespace {

constexpr const char* kSection = "Messaging";
constexpr int kStripColumns = 7;
constexpr int kButtonStyle = 10;
constexpr int kIconFlags = 0x36;
constexpr int kButtonKind = 4;
// The states in which KeepSelection does not let a tap move the selection.
constexpr std::uint32_t kBusy = CVoiceMessagePage::kPlaying | CVoiceMessagePage::kDeleting | CVoiceMessagePage::kTimedClip;

}  // namespace

CVoiceMessagePage::CVoiceMessagePage(CQMWindow* parent, const CQMRect& rect, std::int32_t mailbox)
    : CQMWindow(parent, rect, parent ? parent->GetKind() : kKindPlain), m_nMailbox(mailbox) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    m_dwStartTick = m_dwKeepAwakeTick = m_dwRewindTick = platform::TickCount();
    CQMRect client = GetClientRect();
    // Cuts the strip off the bottom of client, so the content window made next fills what remains.
    BuildStrip(client);
    m_pContent = new CQMWindow(this, client, kKindPlain);
    m_pContent->SetFaceColor(GetFaceColor());
    AddChild(m_pContent);
    m_pList = new CVoiceMessageList(m_pContent, m_pContent->GetClientRect(), kCmdRowTapped, mailbox);
    m_pContent->AddChild(m_pList);
    CFontFitter(this).FitChildren(this, kButtonKind, -1);
    if (CQMServer* server = GetServer()) {
        // Registered after the children exist, because the message handlers use m_pList without a
        // check.
        server->AddSink(this);
        m_bRegistered = 1;
    }
}

CVoiceMessagePage::~CVoiceMessagePage() {
    if (m_dwState & kTimedClip) ToggleTimedClip();
    // Unregistered before the audio is wound up, so that the server no longer calls a page being
    // destroyed.
    if (m_bRegistered)
        if (CQMServer* server = GetServer()) server->RemoveSink(this);
    // A recording still running is saved, not dropped. The state must not be reset before this, as
    // StopAudio needs kRecording to stop the input.
    SaveRecording();
    StopAudio();
    m_dwState = kIdle;
    ApplyVolume();
}

void CVoiceMessagePage::BuildStrip(CQMRect& client) {
    m_pStrip = new CScrollPanel(this, client.BreakOffBottom(CTopBar::Height(), 0), CScrollPanel::kHorizontal);
    AddChild(m_pStrip);
    CQMRect band = m_pStrip->GetClientRect();
    // At a width of 703, u is 100: the volume bar takes 200, four buttons take 100 each, and
    // Record gets the remaining 103 with the rounding.
    const int u = band.width / kStripColumns;
    const CQMRect volume = band.BreakOffRight(2 * u, 0);
    m_pPlay = AddStripButton(band.BreakOffLeft(u, 0), {kCmdPlay, "Play", "Media", 1, "MAIN\\96PT\\TRANSPORT\\PLAY"});
    m_pPlayAll = AddStripButton(band.BreakOffLeft(u, 0), {kCmdPlayAll, "Play All", kSection, 1, "MAIN\\96PT\\TRANSPORT\\PLAY"});
    m_pMark = AddStripButton(band.BreakOffLeft(u, 0), {kCmdMark, "Mark", kSection, 0, "MAIN\\96PT\\SIDEBAR\\MARK MSSG"});
    m_pDelete = AddStripButton(band.BreakOffLeft(u, 0), {kCmdDelete, "Delete", kSection, 0, "MAIN\\96PT\\SIDEBAR\\DELETE MSSG"});
    m_pRecord = AddStripButton(band, {kCmdRecord, "Record", kSection, 1, "MAIN\\96PT\\TRANSPORT\\RECORD"});
    m_pVolume = new CVolumeBar(m_pStrip, volume, kCmdVolume, CVolumeBar::kFlagSeparateButtons);
    m_pVolume->SetLevel(g_pWaveDevice ? g_pWaveDevice->GetVolume() : 0, 0, 0);
    m_pStrip->AddChild(m_pVolume);
}

CFlat3DButton* CVoiceMessagePage::AddStripButton(const CQMRect& rect, const StripButton& face) {
    CFlat3DButton* button = m_pStrip->AddFlat3DButton(rect, kButtonStyle, LoadLocalString(face.key, face.section, face.upper),
                                                      CQMString(face.icon), kIconFlags, this);
    button->SetCommandId(face.command);
    return button;
}

// Takes the box from the right of the rectangle and returns the rest for the caller's own use.
// Until this is called there is no box, which is why UpdateCounts checks for one.
CQMRect CVoiceMessagePage::CreateCountBox(CQMWindow* parent, const CQMRect& rect) {
    CQMRect rest = rect;
    m_pCountBox = new CMessageCountBox(parent, rest.BreakOffRight(kCountBoxWidth, 0));
    parent->AddChild(m_pCountBox);
    CMessageCountWnd::SetCounts(m_pCountBox, m_pList->GetNewCount(), m_pList->GetOldCount(), 0);
    return rest;
}

void CVoiceMessagePage::UpdateCounts(int animate) {
    if (m_pCountBox) CMessageCountWnd::SetCounts(m_pCountBox, m_pList->GetNewCount(), m_pList->GetOldCount(), animate);
}

void CVoiceMessagePage::NoteActivity() {
    if (auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd)) main->NoteActivity();
}

// Commands arriving this way count as coming from a child; the page's own calls to OnCommand pass
// 0. Stop uses the difference to decide whether to redraw the list.
CQMWindow* CVoiceMessagePage::SendCommand(int id) {
    OnCommand(id, 1);
    return this;
}

// Works in two passes: the first switch holds the commands that need a selected message, the
// second those that do not. With nothing selected, kCmdPlay matches neither and only the display
// is updated.
int CVoiceMessagePage::OnCommand(int command, int fromChild) {
    NoteActivity();
    if (command == kCmdListReady) {
        OnListReady();
        return 1;
    }
    // Kept for kCmdRowTapped, which may have to put the selection back after the list has moved
    // it.
    const int oldIndex = m_nSelected;
    m_nSelected = m_pList->GetSelectedIndex();
    bool handled = m_nSelected >= 0;
    if (handled) {
        switch (command) {
            case kCmdPlay:
                // The state is set after the call, so that StopAudio inside it can still end a
                // recording or live listening properly.
                PlaySelected(0);
                m_nPlayKind = kKindSingle;
                m_dwState = kPlayingOne;
                break;
            case kCmdRewindPressed:
                // The starting level of the rewind: while the button is held the sound is stopped,
                // and ProgressPosition counts down from here. At position 0 there is nothing to
                // rewind.
                m_nRewindLevel = m_pPopup ? m_pPopup->GetPosition() : 0;
                m_dwRewindTick = platform::TickCount();
                if ((m_dwState & kPlaying) && m_nRewindLevel >= 1) {
                    StopAudio();
                    m_dwState |= kRewinding;
                }
                break;
            case kCmdRewindReleased:
                if (m_dwState & kRewinding) {
                    UpdateProgress();  // the position reached now, not at the last idle pass
                    // Cleared only after the update above, which would otherwise work out the
                    // position from the bytes played.
                    m_dwState &= ~kRewinding;
                    PlaySelected(m_pPopup ? m_pPopup->GetPosition() : 0);
                }
                break;
            case kCmdTimedClip:
                ToggleTimedClip();
                break;
            case kCmdDelete:
                if (!Delete()) return 1;
                break;
            case kCmdMark:
                Mark();
                break;
            default:
                handled = false;
                break;
        }
    }
    if (!handled) {
        switch (command) {
            case kCmdPlayAll:
                PlayAll();
                m_dwState = kPlayingAll;
                break;
            case kCmdStop:
                Stop(fromChild);
                break;
            case kCmdVolume:
                ApplyVolume();
                // The volume changes no count, button or progress, so the full update is skipped.
                return 1;
            case kCmdRowTapped:
                KeepSelection(oldIndex);
                break;
            case kCmdRecord:
                ShowPopup(CMessagePlayerPopup::kRecording, {CQMString("Recording", kSection), {}, {}, {}});
                StartRecording();
                m_dwState = kRecording;
                break;
            case kCmdStopRecording:
                if (m_dwState & kRecording) SaveRecording();
                ClosePopup();
                m_dwState = kIdle;
                ApplyVolume();
                break;
            case kCmdTimedClip:
                // Leaving needs no selection: one lost during the clip must not keep it running.
                if (m_dwState & kTimedClip) ToggleTimedClip();
                break;
            default:
                break;
        }
    }
    UpdateAll(IsOnScreen());
    return 1;
}

// OnSoundEnded and Delete take m_nSelected for the message in progress, so a tap during a play, a
// delete or a timed clip is undone here.
void CVoiceMessagePage::KeepSelection(int oldIndex) {
    if (!(m_dwState & kBusy) || m_nSelected == oldIndex) return;
    m_pList->SelectIndex(oldIndex, 0);
    m_nSelected = oldIndex;
}

void CVoiceMessagePage::PlayAll() {
    // New messages come first; old ones are played only when there are no new ones.
    const int kind = m_pList->CountOfKind(CVoiceMessage::kKindNew) ? CVoiceMessage::kKindNew : CVoiceMessage::kKindOld;
    m_nPlayKind = kind;
    // Starts with the last of the kind, since OnSoundEnded works upwards: of three messages this
    // is the one with n = 2.
    const int index = m_pList->IndexOfKind(kind, m_pList->CountOfKind(kind) - 1);
    if (index != m_nSelected) {
        m_nSelected = index;
        m_pList->SelectIndex(index, 0);
        m_pList->EnsureVisible(index, 0);
        m_pList->Invalidate();
    }
    PlaySelected(0);
}

void CVoiceMessagePage::Stop(int fromChild) {
    // Remembered because StopAudio clears kListening. A stop that ended live listening must not
    // start it again at once, while one that ended a play goes back to it.
    const std::uint32_t was = m_dwState;
    StopAudio();
    ClosePopup();
    m_dwState = kIdle;
    ApplyVolume();
    if (!(was & kListening)) StartListening();
    // Waits for a fresh list, so that the selection set next lands on the new rows.
    m_pList->LoadListNow();
    m_pList->SelectIndex(m_nSelected, 0);
    if (fromChild) m_pList->Invalidate();
}

bool CVoiceMessagePage::Delete() {
    const CVoiceMessage* message = m_pList->GetMessageAt(m_nSelected);
    if (!message) return false;
    // Copied now, because the request goes out last, after the selection and perhaps the state
    // have changed.
    const std::int32_t id = message->GetMessageID();
    StopAudio();
    // Tells FollowPlayback that the silence is not the end of the message; the controller's
    // kMsgChanged clears it.
    m_dwState |= kDeleting;
    int next = -1;
    // The message to follow is the one above, as in playing all. Its index still holds after the
    // reload, because the deleted row lies below it. It stays -1 when the deleted message is the
    // first of the kind.
    if (m_nSelected != m_pList->IndexOfKind(m_nPlayKind, 0)) next = m_pList->PreviousOfKind(m_nPlayKind, m_nSelected);
    if (!(m_dwState & kPlaying)) {
        m_nSelected = -1;
    } else {
        // Nothing is played yet: OnListReady starts this message once the reloaded list has
        // arrived.
        m_nSelected = next;
        if (next == -1) {
            m_dwState = kIdle;
            ApplyVolume();
            // Nothing follows: the player goes rather than stand over a list it keeps disabled.
            ClosePopup();
        }
    }
    CQMQuery query;
    return query.Request(kMsgDelete, {id}) == 1;
}

void CVoiceMessagePage::Mark() {
    CVoiceMessage* message = m_pList->GetMessageAt(m_nSelected);
    if (!message) return;
    m_pList->MarkNew(message);
    UpdateCounts(1);
    CQMQuery query;
    query.Request(kMsgMarkNew, {message->GetMessageID()});
}

void CVoiceMessagePage::OnListReady() {
    const int count = m_pList->GetCount();
    // A selection beyond a shortened list moves to the last row: index 4 with 3 messages left
    // becomes 2. No selection stays none.
    m_nSelected = count == 0 || m_nSelected < 0 ? -1 : std::min(m_nSelected, count - 1);
    m_pList->SelectIndex(m_nSelected, 0);
    CQMQuery query;
    query.AskString(m_strTextB, kMsgAskTextB);
    query.AskString(m_strTextA, kMsgAskTextA);
    // Refuses during a play or a timed clip, so the play bits survive for the test below.
    StartListening();
    UpdateAll(IsOnScreen());
    // The reload forgot where the message was: it plays again from its start.
    if ((m_dwState & kPlaying) && (m_dwState & kReloadPending)) PlaySelected(0);
    m_dwState &= ~kReloadPending;
}

void CVoiceMessagePage::OnMessage(CQMMSG* record) {
    record->ResetRead();
    switch (record->MessageID()) {
        case kMsgChanged:
            // Turns the wait for the delete into a wait for the reload. Both bits keep
            // FollowPlayback from ending the play, and OnListReady clears the second.
            m_dwState &= ~kDeleting;
            m_dwState |= kReloadPending;
            m_pList->SendRequest();
            break;
        case kMsgTexts:
            if (record->GetString(m_strTextA)) record->GetString(m_strTextB);
            UpdateAll(IsOnScreen());
            break;
        case kMsgLiveEnded: {
            m_dwState &= ~(kClipAudio | kTimedClip);
            // The live audio is over: the buttons come back.
            if (m_dwState & kListening) {
                m_dwState = kIdle;
                if (g_pWaveDevice) g_pWaveDevice->StopOutput();
            }
            std::int32_t saved = 0;
            ReadInt(record, saved);
            // With a nonzero number the page is updated when the reloaded list is ready, otherwise
            // right away.
            if (saved) {
                m_dwState |= kReloadPending;
                m_pList->SendRequest();
            } else {
                UpdateAll(IsOnScreen());
            }
            break;
        }
        case kMsgLiveOffered:
            StartListening();
            UpdateButtons(0);
            break;
        case kMsgClipAudio:
            m_dwState |= kClipAudio;
            // From here the clip's limit and progress are measured from the start of its audio,
            // not from the moment the clip was entered.
            m_dwStartTick = platform::TickCount();
            OpenClipAudio(record);
            break;
        case kMsgClipAudioEnded:
            if (!(m_dwState & kTimedClip)) break;
            m_dwState |= kClipEnding;
            m_dwStartTick = platform::TickCount();
            UpdateCounts(0);
            break;
        default:
            break;
    }
}

void CVoiceMessagePage::OnConnectionChanged(int connected) {
    // Messages may have changed while the connection was down, and a request from before may never
    // be answered.
    if (connected) m_pList->SendRequest();
}

void CVoiceMessagePage::OnShow(int show, int force) {
    CQMWindow::OnShow(show, force);
    if (!show) {
        if (m_dwState & kPlaying) OnCommand(kCmdStop, 0);
        if (m_dwState & kRecording) DropRecording();
        // Tested after kPlaying, because stopping a play can start live listening again; this
        // second stop then ends it, and Stop does not restart what was already listening.
        if (m_dwState & kListening) OnCommand(kCmdStop, 0);
        if (m_dwState & kTimedClip) OnCommand(kCmdTimedClip, 0);
    }
    m_dwState = kIdle;
}

void CVoiceMessagePage::UpdateAll(int animate) {
    UpdateCounts(animate);
    UpdateButtons(animate);
    UpdateProgress();
}

void CVoiceMessagePage::UpdateButtons(int) {
    // Live listening locks all five buttons whatever is selected; they return with the first
    // update after the bit is gone.
    if (m_dwState & kListening) {
        for (CFlat3DButton* button : {m_pPlay, m_pPlayAll, m_pMark, m_pDelete, m_pRecord}) button->Enable(0, 1);
        return;
    }
    const bool playing = (m_dwState & kPlaying) != 0;
    const bool recording = (m_dwState & kRecording) != 0;
    const CVoiceMessage* selected = m_pList->GetSelectedMessage();
    m_pRecord->Enable(!playing && !recording, 1);
    m_pPlayAll->Enable(!recording, 1);
    m_pPlay->Enable(!recording && m_nSelected >= 0 && !playing, 1);
    // Marking makes an old message new, so it is offered only for one that is not new already.
    m_pMark->Enable(!recording && selected && !selected->IsNew(), 1);
    m_pDelete->Enable(!recording && selected, 1);
}

// The order of the tests decides: the prompt and the rewind happen while kPlaying is set, so both
// must be tested before the byte count is used.
int CVoiceMessagePage::ProgressPosition() const {
    const std::uint32_t now = platform::TickCount();
    if (m_dwState & kTimedClip)
        return m_dwState & kClipAudio ? static_cast<int>(static_cast<std::int64_t>(now - m_dwStartTick) * 100 / kClipProgressMs) : 0;
    if (m_dwState & kPrompt) return 100;
    if (!(m_dwState & kPlaying)) return 0;
    if (m_dwState & kRewinding)
        return std::max(0, m_nRewindLevel - static_cast<int>((now - m_dwRewindTick) / kRewindStepMs));
    if (m_nTotalLength <= 0 || !g_pWaveDevice) return 0;
    // Started at 40 with 50000 of 200000 bytes played, this gives 40 + 25 = 65. The product is
    // formed in 64 bits so that long messages do not overflow it, and UpdateProgress limits the
    // sum to 100.
    return m_nStartPercent + static_cast<int>(static_cast<std::int64_t>(g_pWaveDevice->GetBytesPlayed()) * 100 / m_nTotalLength);
}

void CVoiceMessagePage::UpdateProgress() {
    if (m_pPopup) m_pPopup->SetPosition(std::clamp(ProgressPosition(), 0, 100));
}

void CVoiceMessagePage::ShowPopup(int mode, const CMessagePlayerPopup::Texts& texts) {
    m_pList->Enable(0, 1);
    if (m_pPopup) {
        // In the same mode only the texts change, so playing all moves from one message to the
        // next without a fade.
        if (m_pPopup->GetMode() == mode) {
            m_pPopup->SetTexts(texts);
            return;
        }
        ClosePopup();
        // ClosePopup has just enabled the list, which must stay disabled under the new popup.
        m_pList->Enable(0, 1);
    }
    const bool onScreen = IsOnScreen();
    // The picture is taken before the popup is added, so that it shows the content without it.
    std::unique_ptr<CDIBDC> before;
    if (onScreen) {
        auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
        before = main ? main->CaptureWindowRect(m_pContent, m_pContent->GetScreenRect()) : m_pContent->RenderToImage(0);
    }
    const CQMRect place{m_pContent->GetLeft(), m_pContent->GetTop(), m_pContent->GetWidth(), m_pContent->GetHeight()};
    m_pPopup = new CMessagePlayerPopup(this, place, mode, texts);
    AddChild(m_pPopup);
    if (onScreen) m_pPopup->FadeIn(before.get());
    if (g_pMainWnd) g_pMainWnd->InvalidateWindow(m_pPopup);
}

void CVoiceMessagePage::ClosePopup() {
    // Done before the check, so the list comes back even when no popup is up.
    m_pList->Enable(1, 1);
    if (!m_pPopup) return;
    if (IsOnScreen()) m_pPopup->FadeOut(m_pContent);
    // Taken off the page before it is deleted, so that no child pointer outlives it. The member is
    // then nulled, because the idle pass tests it before each use.
    RemoveChild(m_pPopup);
    delete m_pPopup;
    m_pPopup = nullptr;
    if (g_pMainWnd) g_pMainWnd->InvalidateWindow(m_pContent);
}
