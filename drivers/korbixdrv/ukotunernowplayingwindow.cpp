#include "drivers/korbixdrv/ukotunernowplayingwindow.h"

#include <algorithm>

#include "common/localstring.h"
#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "drivers/korbixdrv/ukotunerwindow.h"
#include "varkel/audio/audiotuner.h"

namespace {

constexpr int kCentred = 18;
constexpr int kLeftMiddle = 17;
constexpr int kPlainFrequencyHeight = 50;
constexpr int kLeastSatelliteTop = 40;
constexpr int kBandCommandCode = 5014;

}  // namespace

CUKOTunerNowPlayingWindow::CUKOTunerNowPlayingWindow(CUKOQM* keypad, const CQMRect& rect, CAudioTuner* tuner,
                                                     CUKOTunerWindow* tunerWindow)
    : CUKOWindow(keypad, rect), m_pTuner(tuner), m_pTunerWindow(tunerWindow) {
    if (m_pTuner) m_pTuner->AddSink(static_cast<CObjectSink*>(this));
    Update(false);
}

CUKOTunerNowPlayingWindow::~CUKOTunerNowPlayingWindow() {
    if (m_pTuner) m_pTuner->RemoveSink(static_cast<CObjectSink*>(this));
}

CAudioZone* CUKOTunerNowPlayingWindow::Zone() const { return Keypad() ? Keypad()->Zone() : nullptr; }

// ---- layout

CUKOButton* CUKOTunerNowPlayingWindow::AddButton(const CQMRect& rect, const char* label, const char* section, int command) {
    CUKOWindow* listener = command == kFavsCommand || command == kGenresCommand ? static_cast<CUKOWindow*>(m_pTunerWindow) : this;
    return AddChild(std::make_unique<CUKOButton>(Keypad(), rect, LoadLocalString(label, section, 0), nullptr, command, listener));
}

void CUKOTunerNowPlayingWindow::BuildContent() {
    DeleteChildren();
    m_pFrequency = m_pStation = m_pArtist = m_pTrack = nullptr;
    m_pTune = m_pSeek = nullptr;
    CQMRect area = Rect();
    const CQMRect buttons = area.BreakOffBottom(Keypad() ? Keypad()->RowHeight() : 0, 0);
    CQMRect frequency;
    if (m_nBand == kTunerBandAM || m_nBand == kTunerBandFM) frequency = BuildAMFM(area, buttons);
    else if (m_nBand == kTunerBandXM || m_nBand == kTunerBandSirius) frequency = BuildSatellite(area, buttons);
    m_pFrequency = AddText(frequency, frequency.height, kCentred);
}

CQMRect CUKOTunerNowPlayingWindow::BuildAMFM(CQMRect area, const CQMRect& buttons) {
    const int size = Keypad() ? Keypad()->TextSize() : 0;
    CQMRect frequency = area.CreateSplitTop(kPlainFrequencyHeight);
    if (m_pTuner->IsHDTuner()) {
        area.BreakOffBottom(4, 0);
        m_pTrack = AddText(area.BreakOffBottom(size, 0), size, kCentred);
        CQMRect line = area.BreakOffBottom(size, 0);
        m_pStation = AddText(line.BreakOffLeft(line.width / 3, 0), size, kCentred);
        m_pArtist = AddText(line, size, kCentred);
        frequency = area;
    }
    AddButton(buttons.CreateXSection(3, 4, 2), "Band", "Media Tuner", kBandCommand);
    m_pTune = AddButton(buttons.CreateXSection(1, 4, 2), "Tune", "Media", kTuneCommand);
    m_pSeek = AddButton(buttons.CreateXSection(2, 4, 2), "Seek", "Media", kSeekCommand);
    AddButton(buttons.CreateXSection(0, 4, 2), "Favs", "Media", kFavsCommand);
    // Every layout starts in Tune mode.
    SelectMode(kTuneCommand, false);
    return frequency;
}

CQMRect CUKOTunerNowPlayingWindow::BuildSatellite(CQMRect area, const CQMRect& buttons) {
    const int size = Keypad() ? Keypad()->TextSize() : 0;
    CQMRect top = area.BreakOffTop(std::max(kLeastSatelliteTop, area.height * 2 / 3), 0);
    CQMRect rest = top;
    const CQMRect frequency = rest.BreakOffLeft(top.width / 3, 0);
    // The strip's top is at the height of the top area less a line, on the screen's rows.
    const CQMRect strip(rest.x, top.height - size, rest.width, 2 * size);
    m_pArtist = AddText(strip.CreateSplitTop(size), size, kLeftMiddle);
    m_pTrack = AddText(strip.CreateSplitBottom(size), size, kLeftMiddle);
    m_pStation = AddText(area, size, kLeftMiddle);
    const int sections = m_pTuner->IsAMFMXMTuner() || m_pTuner->IsAMFMSiriusTuner() ? 3 : 2;
    AddButton(buttons.CreateXSection(0, sections, 2), "Favs", "Media", kFavsCommand);
    AddButton(buttons.CreateXSection(1, sections, 2), "Genres", "Media", kGenresCommand);
    if (sections == 3) AddButton(buttons.CreateXSection(2, sections, 2), "Band", "Media Tuner", kBandCommand);
    return frequency;
}

void CUKOTunerNowPlayingWindow::SelectMode(int command, bool redraw) {
    if (m_pTune) m_pTune->SetLatched(command == kTuneCommand, redraw);
    if (m_pSeek) m_pSeek->SetLatched(command == kSeekCommand, redraw);
}

// ---- what the tuner shows

void CUKOTunerNowPlayingWindow::Update(bool redraw) {
    if (!m_pTuner) return;
    const int band = m_pTuner->IsBandAM()    ? kTunerBandAM
                     : m_pTuner->IsBandFM()  ? kTunerBandFM
                     : m_pTuner->IsBandSAT() ? kTunerBandXM
                                             : kNoTunerBand;
    if (band != m_nBand) {
        m_nBand = band;
        BuildContent();
        // The whole page is drawn on the keypad's next idle pass.
        if (redraw && Keypad()) Keypad()->SetRedraw();
        redraw = false;
    }
    if (!m_ramp.Running() && m_pFrequency) m_pFrequency->SetText(m_pTuner->ChannelText(), redraw);
    if (m_pStation) m_pStation->SetText(m_pTuner->StationName(), redraw);
    if (m_pArtist) m_pArtist->SetText(m_pTuner->Artist(), redraw);
    if (m_pTrack) m_pTrack->SetText(m_pTuner->Track(), redraw);
}

int CUKOTunerNowPlayingWindow::NotifyState(int, int) {
    m_bUpdateDue = true;
    return 1;
}

void CUKOTunerNowPlayingWindow::Tick() {
    if (m_bUpdateDue.exchange(false)) Update(true);
    ShowStep(m_ramp.Step());
    CUKOWindow::Tick();
}

// ---- buttons and keys

bool CUKOTunerNowPlayingWindow::OnCommand(int id, bool pressed) {
    if (!pressed || !m_pTuner) return false;
    if (id == kBandCommand) {
        m_pTuner->TunerCommand(kBandCommandCode, NextTunerBand(*m_pTuner, m_nBand), 0, Zone());
        return true;
    }
    if (id != kTuneCommand && id != kSeekCommand) return false;
    SelectMode(id, true);
    return true;
}

int CUKOTunerNowPlayingWindow::OnKey(int key) {
    if (key != kUpKey && key != kDownKey) return 0;
    if (!m_pTuner) return 1;
    if (m_pSeek && m_pSeek->IsLatched()) {
        if (key == kUpKey) m_pTuner->SeekUp(Zone());
        else m_pTuner->SeekDown(Zone());
        if (m_pFrequency) m_pFrequency->SetText(CQMString("-"), true);
        for (CUKOTextWindow* text : {m_pStation, m_pArtist, m_pTrack})
            if (text) text->SetText(CQMString(), true);
    } else if (m_pTune && m_pTune->IsLatched()) {
        ShowStep(m_ramp.Start(*m_pTuner, key == kDownKey));
    }
    return 1;
}

void CUKOTunerNowPlayingWindow::ShowStep(std::optional<int> frequency) {
    if (frequency && m_pFrequency) m_pFrequency->SetText(m_pTuner->ChannelText(*frequency), true);
}

// The finger leaves the touch zone: the frequency reached is tuned.
bool CUKOTunerNowPlayingWindow::OnPenUp() {
    if (!m_ramp.Running()) return CUKOWindow::OnPenUp();
    if (const std::optional<int> frequency = m_ramp.Release()) m_pTuner->TuneTo(*frequency, 0, Zone());
    return true;
}
