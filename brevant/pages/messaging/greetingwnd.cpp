/*
 * Shows and controls the greeting of one mailbox through a small state machine of idle, playing
 * and recording. Commands change the state and start or stop the sound; the idle pass then follows
 * a running play or recording and does the refreshes that messages have asked for. The default or
 * custom texts are not set from local knowledge: the window sends a request, and the reply reaches
 * ShowInfo through OnMessage. Sound is stopped according to the current state, so the state is set
 * to idle only after the stop.
 */
#include "brevant/pages/messaging/greetingwnd.h"

#include <algorithm>

#include "brevant/core/astream.h"
#include "brevant/pages/messaging/messagingtext.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/recordread.h"
#include "common/serversend.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

constexpr int kSideInset = 20;
constexpr int kBandReserve = 60;
constexpr int kMaxTop = 50;
constexpr int kMaxButtons = 60;
constexpr int kLabelFont = 25;
// The constructor clears the low three bits of this and sets kLeftAligned: 18 becomes 16, then 17.
constexpr int kLabelFormat = 18;
constexpr int kLeftAligned = 1;
constexpr int kBarFaceColour = 4;

CQMString Local(const char* key) { return CQMString(key, "Messaging"); }

}  // namespace

// Reads into a local first, so the caller's info stays untouched when a field is missing.
bool CGreetingWnd::Info::Read(CQMMSG& record, Info* info) {
    record.ResetRead();
    Info read;
    if (!ReadInt(&record, read.defaultFlag) || !record.GetTime(read.recorded)) return false;
    *info = read;
    return true;
}

CGreetingWnd::CGreetingWnd(CQMWindow* parent, const CQMRect& rect, std::int32_t mailbox)
    : CQMWindow(parent, rect, kKindPlain), m_nMailbox(mailbox),
      m_pRecordingStream(std::make_unique<CAudioStream>()), m_dwStartTick(platform::TickCount()) {
    CQMRect band = GetClientRect();
    band.CenterDownTo(band.width, kMaxBand);
    CQMRect left = band.CreateSplitLeft(band.width / 2);
    // The right half takes the odd pixel: a band 401 wide splits into 200 and 201.
    CQMRect right = band.CreateSplitRight(band.width - band.width / 2);
    left.Inset(kSideInset, 0);
    right.Inset(kSideInset, 0);

    // Leaves at least 60 below the texts and the bar: a band of 120 gives a top of 50, one of 100
    // gives 40.
    const int top = std::min(band.height - kBandReserve, kMaxTop);
    const CQMRect texts = left.BreakOffTop(top, 0);
    for (CTextLabel** label : {&m_pFirstLabel, &m_pSecondLabel}) {
        *label = CreateLabelAligned(texts.CreateYSection(label == &m_pFirstLabel ? 0 : 1, 2, 0), CQMString(), kLabelFont, 0);
        (*label)->SetTextFormat((kLabelFormat & ~7) | kLeftAligned);
    }
    m_pLevelBar = new CEditWnd(this, right.BreakOffTop(top, 0), 0, 0);
    m_pLevelBar->SetFaceColor(CTheme::CurrentColour(kBarFaceColour));
    m_pLevelBar->SetBevelWidth(m_pLevelBar->GetHeight() / 2 - 4);
    m_pLevelBar->SetValue(0, 0, 0, 0);
    AddChild(m_pLevelBar);

    // The height that is left after the top was broken off is one of the limits, so the buttons do
    // not reach up into the texts. A band of 120 gives the least of 60, 60 and 70, which is 60.
    const int buttons = std::min({band.height / 2, kMaxButtons, left.height});
    auto* edit = new CButtonStrip(this, left.CreateSplitBottom(buttons), 2, 0);
    AddChild(edit);
    m_pUseDefault = edit->AddButton(0, 2, kCmdUseDefault, CQMString(), 0, Local("Use Default"));
    m_pRecordNew = edit->AddButton(1, 2, kCmdRecordNew, CQMString(), 0, Local("Record New"));
    auto* transport = new CButtonStrip(this, right.CreateSplitBottom(buttons), 2, 0);
    AddChild(transport);
    m_pStop = transport->AddButton(0, 2, kCmdStop, CQMString("MAIN\\96PT\\TRANSPORT\\STOP"), 0, Local("Stop"));
    m_pPlay = transport->AddButton(1, 2, kCmdPlay, CQMString("MAIN\\96PT\\TRANSPORT\\PLAY"), 0, Local("Play"));
    m_pStop->Enable(0, 0);
    m_pUseDefault->Enable(0, 0);
    // The greeting itself is what the user listens for.
    for (CQM3DButton* button : {m_pRecordNew, m_pStop, m_pPlay}) {
        button->SetPressSound(CQMString());
        button->SetReleaseSound(CQMString());
    }

    if (CQMServer* server = GetServer()) {
        server->AddSink(this);
        // Remembered so that the destructor removes the sink only if it was added here.
        m_bRegistered = 1;
    }
    SendInts(ID(), kMsgAskState, {m_nMailbox});
}

CGreetingWnd::~CGreetingWnd() {
    if (m_bRegistered)
        if (CQMServer* server = GetServer()) server->RemoveSink(this);
    // Has to run in the destructor body, while m_nState still tells what is running and the
    // recording stream handed to the device still exists.
    Stop();
    m_nState = kIdle;
}

// Runs a command and then refreshes texts, buttons and bar for the new state. Unknown ids change
// no state but get the refresh too.
CQMWindow* CGreetingWnd::SendCommand(int id) {
    switch (id) {
        case kCmdRecordNew:
            // StartRecording begins with Stop, which must still see the old state; kRecording is
            // set only afterwards.
            StartRecording();
            m_nState = kRecording;
            break;
        case kCmdStop:
            // Save and Stop both need the state as it was, so idle is set after them.
            if (m_nState == kRecording)
                Save();
            else
                Stop();
            m_nState = kIdle;
            break;
        case kCmdPlay:
            // Stays kPlaying even when Play gets no usable answer; FollowPlayback then finds no
            // active output and returns the window to idle.
            m_nState = kPlaying;
            Play();
            break;
        case kCmdUseDefault:
            if (m_bHasCustomGreeting) {
                CQMQuery query;
                query.Request(kMsgUseDefault, {m_nMailbox});
            }
            break;
        default: break;
    }
    UpdateAll(1);
    return this;
}

void CGreetingWnd::OnMessage(CQMMSG* record) {
    const std::int16_t id = record->MessageID();
    if (id >= kMsgSettingsChanged && id <= kMsgLastSettingsChanged) {
        // Only marked here, so several change messages in a row lead to one refresh in the next
        // idle pass.
        m_bRefresh = 1;
        return;
    }
    Info info;
    if (id != kMsgState || !Info::Read(*record, &info)) return;
    ShowInfo(info, IsShown());
    UpdateButtons(IsShown());
}

void CGreetingWnd::ShowInfo(const Info& info, int animate) {
    m_bHasCustomGreeting = info.defaultFlag == 0;
    if (!m_bHasCustomGreeting) {
        SetTexts(Local("Default Greeting"), CQMString(), animate);
        return;
    }
    const CQMTime& t = info.recorded;
    SetTexts(Local("Custom Greeting"), FormatLocal("Recorded %d/%d/%d", "Messaging", t.Month(), t.Day(), t.Year()),
             animate);
}

// A label that already has the text is left alone, so repeated state replies do not set it or
// animate it again.
void CGreetingWnd::SetTexts(const CQMString& first, const CQMString& second, int animate) {
    for (auto [label, text] : {std::pair{m_pFirstLabel, &first}, std::pair{m_pSecondLabel, &second}})
        if (!(label->GetText() == *text)) label->SetText(*text, 0, animate);
}

// While recording, the texts come from the local clock. Otherwise this only sends a request, and
// the labels change when the reply arrives.
void CGreetingWnd::UpdateTexts(int animate) {
    if (m_nState != kRecording) {
        SendInts(ID(), kMsgAskState, {m_nMailbox});
        return;
    }
    CQMString seconds;
    // Ticks are milliseconds: 1500 of them show as 1.5 seconds.
    seconds.Format(u"%0.1f seconds", TicksSince(m_dwStartTick) * 0.001);
    SetTexts(Local("Recording..."), seconds, animate);
}

// Record New and Play need the idle state and Stop needs any other, so one sound runs at a time.
// Use Default also needs a custom greeting to replace.
void CGreetingWnd::UpdateButtons(int animate) {
    const int idle = m_nState == kIdle;
    m_pRecordNew->Enable(idle, animate);
    m_pPlay->Enable(idle, animate);
    m_pStop->Enable(!idle, animate);
    m_pUseDefault->Enable(idle && m_bHasCustomGreeting, animate);
}

bool CGreetingWnd::UpdateProgress(int animate) {
    int level = 0;
    // The lower limit keeps a length of 0 out of the division. For a greeting of 10 seconds, 2500
    // ticks give 250000 / 10000 = 25, and the level is capped at 100 if the play runs longer.
    if (m_nState == kPlaying && m_dGreetingLength > 0.1) {
        level = std::min(static_cast<int>(TicksSince(m_dwStartTick) * 100 / (m_dGreetingLength * 1000)), 100);
        animate = 0;
    }
    if (level == m_pLevelBar->GetValue()) return false;
    SetBarLevel(level, animate);
    return true;
}

void CGreetingWnd::SetBarLevel(int level, int animate) { m_pLevelBar->SetValue(level, 1, animate, kBarMsPerRange); }

bool CGreetingWnd::UpdateAll(int animate) {
    UpdateTexts(animate);
    UpdateButtons(animate);
    return UpdateProgress(animate);
}

int CGreetingWnd::OnIdle(int busy) {
    // A blocked window does nothing here and keeps m_bRefresh, so the refresh is made up for once
    // it is no longer blocked.
    if (g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)) return busy;
    bool changed = false;
    if (m_bRefresh) {
        m_bRefresh = 0;
        changed = UpdateAll(IsShown());
    }
    // The follow call stands before the "or", so it runs even when the refresh has already changed
    // something.
    if (m_nState == kPlaying) changed = FollowPlayback() || changed;
    if (m_nState == kRecording) changed = FollowRecording() || changed;
    return CQMWindow::OnIdle(busy || changed);
}

void CGreetingWnd::OnShow(int show, int force) {
    CQMWindow::OnShow(show, force);
    if (show) return;
    // Hidden: the greeting stops, and a recording goes unsent.
    Stop();
    // The stream is emptied without going through Save, after Stop has closed the input and before
    // the state is lost.
    if (m_nState == kRecording) m_pRecordingStream->DeleteAll();
    m_nState = kIdle;
    UpdateAll(0);
}
