/*
 * Shows a music source's text lines, progress and play symbol above a bar of buttons. The sink
 * methods only store what is reported, under m_reportLock, and ShowReported moves it into the
 * child windows, once from the constructor and then on each Tick. OnCommand handles the play
 * button alone, choosing between play, pause and resume by the shown symbol and the zone's current
 * mode.
 */
#include "drivers/korbixdrv/ukomp3nowplayingwindow.h"

#include <utility>

#include "common/localstring.h"
#include "drivers/devicepages/musiclists.h"
#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukomediapage.h"
#include "drivers/korbixdrv/ukoprogress.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/audiozone.h"

namespace {

constexpr int kInset = 2;
constexpr int kBar = 32, kSmallBar = 22;
constexpr int kSmallScreen = 128;
constexpr int kTopGap = 6;
constexpr int kProgressHeight = 10;
constexpr int kProgressAboveMiddle = 8;
constexpr int kBarParts = 4;
constexpr int kBarGap = 2;
constexpr int kTransportSet = 3;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kPlayZoneCommand = 5008;
constexpr int kPauseZoneCommand = 5006;
constexpr int kResumeZoneCommand = 5007;
// The transport set's symbols.
constexpr const char* kPlaySymbol = "1";
constexpr const char* kPlayingSymbol = "2";
constexpr const char* kPausedSymbol = "3";

// The mode of the music source the keypad's zone plays now; 0 without one.
int ZoneMusicMode(CUKOQM* keypad) {
    CAudioZone* zone = keypad ? keypad->Zone() : nullptr;
    auto* system = zone ? dynamic_cast<CAudioSystem*>(zone->ActiveMP3()) : nullptr;
    return system ? system->MP3Source().GetMode() : 0;
}

}  // namespace

CUKOMP3NowPlayingWindow::CUKOMP3NowPlayingWindow(CUKOQM* keypad, const CQMRect& rect, CAudioSystem* system, CUKOQMPage* mediaPage,
                                                 CUKOWindow* stack)
    : CUKOWindow(keypad, rect), m_pSystem(system) {
    const int textSize = keypad ? keypad->TextSize() : 20;
    CQMRect area = rect;
    area.Inset(kInset, kInset);
    // A screen 128 pixels high or less gets the 22 pixel bar, a higher one the 32 pixel bar;
    // without a keypad the larger one is used.
    const bool small = keypad && keypad->ScreenHeight() <= kSmallScreen;
    const CQMRect bar = area.BreakOffBottom(small ? kSmallBar : kBar, 0);
    area.Inset(0, kInset);
    area.BreakOffTop(kTopGap, 0);
    for (CUKOTextWindow*& line : m_pLines)
        line = AddChild(std::make_unique<CUKOTextWindow>(keypad, area.BreakOffTop(textSize, 0), textSize, kWhite, CUKOTextWindow::kCentred));
    // The progress bar sits in what the button bar and the text lines left over. If 32 pixels
    // remain, it starts 32 / 2 - 8 = 8 below their top and ends at 18.
    m_pProgress = AddChild(std::make_unique<CUKOProgress>(
        keypad, CQMRect(area.x, area.y + area.height / 2 - kProgressAboveMiddle, area.width, kProgressHeight)));
    auto part = [&](int i) { return bar.CreateXSection(i, kBarParts, kBarGap); };
    AddChild(std::make_unique<CUKOButton>(keypad, part(0), kTransportSet, CQMString("11"), mediaPage, CUKOMediaPage::kPreviousCommand, nullptr));
    m_pPlay = AddChild(std::make_unique<CUKOButton>(keypad, part(1), kTransportSet, CQMString(kPlaySymbol), nullptr, kPlayCommand, this));
    AddChild(std::make_unique<CUKOButton>(keypad, part(2), kTransportSet, CQMString("10"), mediaPage, CUKOMediaPage::kNextCommand, nullptr));
    AddChild(std::make_unique<CUKOButton>(keypad, part(3), LoadLocalString("Music", "Media", 0), nullptr, kMusicCommand, stack));
    if (m_pSystem) {
        m_pSystem->RegisterSink(this);
        // The current state arrives now, drawn with the window.
        m_pSystem->HandleUpdateSink(this);
    }
    // Comes after the children are made, since it writes into them, and asks for no redraw of its
    // own.
    ShowReported(false);
}

CUKOMP3NowPlayingWindow::~CUKOMP3NowPlayingWindow() {
    // Leaves the system while the lock and the stored reports still exist, as the sink methods use
    // both.
    if (m_pSystem) m_pSystem->UnRegisterSink(this);
}

void CUKOMP3NowPlayingWindow::SetLine(int i, const CQMString& text) {
    std::lock_guard<std::mutex> lock(m_reportLock);
    // A later report replaces one not shown yet, so a tick shows just the latest text.
    m_reportedLines[i] = text;
}

void CUKOMP3NowPlayingWindow::OnProgress(int percent) {
    std::lock_guard<std::mutex> lock(m_reportLock);
    m_reportedProgress = percent;
}

void CUKOMP3NowPlayingWindow::OnPlayState(int playing) {
    std::lock_guard<std::mutex> lock(m_reportLock);
    m_reportedPlaying = playing;
}

// Stores empty texts and zeros rather than nullopt, which would mean nothing was reported and
// leave the old content standing. It doesn't hold the lock itself, because the methods it calls
// each take it and std::mutex can't be locked twice by one thread.
void CUKOMP3NowPlayingWindow::OnClear() {
    for (int i = 0; i < 3; ++i) SetLine(i, CQMString());
    OnProgress(0);
    OnPlayState(0);
}

void CUKOMP3NowPlayingWindow::ShowReported(bool redraw) {
    std::optional<CQMString> lines[3];
    std::optional<int> progress;
    std::optional<int> playing;
    {
        // The reports are moved out and reset in one locked step, and the lock is released before
        // any window is touched, so a reporting thread doesn't wait for the drawing.
        std::lock_guard<std::mutex> lock(m_reportLock);
        for (int i = 0; i < 3; ++i) lines[i] = std::exchange(m_reportedLines[i], std::nullopt);
        progress = std::exchange(m_reportedProgress, std::nullopt);
        playing = std::exchange(m_reportedPlaying, std::nullopt);
    }
    for (int i = 0; i < 3; ++i)
        if (lines[i]) m_pLines[i]->SetText(*lines[i], redraw);
    if (progress) m_pProgress->SetPercent(*progress, redraw);
    if (!playing) return;
    // A report of 0 gives symbol "1". Any other value only says that play has begun, so the zone's
    // mode picks "2" while playing and "3" otherwise.
    const char* symbol = *playing == 0 ? kPlaySymbol : ZoneMusicMode(Keypad()) == kMusicPlaying ? kPlayingSymbol : kPausedSymbol;
    m_pPlay->SetPicture(CQMString(symbol), redraw);
}

void CUKOMP3NowPlayingWindow::Tick() {
    ShowReported(true);
    CUKOWindow::Tick();
}

// A press while symbol "1" is shown sends 5008. With another symbol the mode is read afresh: 5006
// pauses a playing source, and 5007 resumes in any other mode.
bool CUKOMP3NowPlayingWindow::OnCommand(int id, bool pressed) {
    CAudioZone* zone = Keypad() ? Keypad()->Zone() : nullptr;
    if (!pressed || !zone || id != kPlayCommand) return false;
    // What the source does now decides, not the symbol shown since.
    if (m_pPlay->Picture().CompareNoCase(CQMString(kPlaySymbol)) == 0) zone->ZoneCommand(kPlayZoneCommand, 0, 0);
    else zone->ZoneCommand(ZoneMusicMode(Keypad()) == kMusicPlaying ? kPauseZoneCommand : kResumeZoneCommand, 0, 0);
    return true;
}
