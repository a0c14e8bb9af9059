/*
 * Shows what the tuner is playing in a layout that depends on the band, and turns buttons, held
 * tuning and remote keys into tuner calls. Update is the centre: it rebuilds the children when the
 * band changes and then copies the tuner's texts into whichever of them exist. Tuner notices only
 * raise a flag, which Tick turns into an Update. Two states hold Update back: direct entry stops
 * it altogether, and a running tuning ramp keeps the frequency text for itself.
 */
#include "drivers/pk7drv/pk7tunernowplayingwindow.h"

#include <algorithm>
#include <string>

#include "common/localstring.h"
#include "drivers/devicepages/tunerpages.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7iconwindow.h"
#include "drivers/pk7drv/pk7stackwindow.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr int kCentredMiddle = 18;
constexpr int kArrowPictures = 3;
constexpr int kSatellitePictures = 5;
constexpr int kFrequencyFont = 80;
constexpr int kLongFrequencyFont = 60;
constexpr int kLineFont = 24;
constexpr int kHDNameFont = 10;
constexpr int kButtonFont = 21;
constexpr int kLabelHeight = 21;
constexpr int kControlHeight = 120;
constexpr int kLineHeight = 24;
constexpr int kSatelliteStrip = 60;
constexpr int kSatelliteBandStrip = 70;
constexpr int kChannelBand = 104;
constexpr int kPlainLabel = 0;
constexpr int kWrappedLabel = 1;
constexpr int kTuneCommand = 5014;

}  // namespace

CPK7TunerNowPlayingWindow::CPK7TunerNowPlayingWindow(CPK7BaseWindow* page, const CQMRect& rect, CAudioTuner* tuner, CPK7StackWindow* stack)
    : CPK7Window(page, rect), m_pTuner(tuner), m_pStack(stack) {
    // The cast names the CObjectSink base, and the destructor removes the sink through the same
    // cast. With a null tuner nothing is registered and Update returns before it builds any
    // children.
    if (m_pTuner) m_pTuner->AddSink(static_cast<CObjectSink*>(this));
    Update(false);
}

CPK7TunerNowPlayingWindow::~CPK7TunerNowPlayingWindow() {
    if (m_pTuner) m_pTuner->RemoveSink(static_cast<CObjectSink*>(this));
}

// Keeps the order of the characters that remain: "98.5 FM" becomes "98.5".
CQMString CPK7TunerNowPlayingWindow::DigitsOnly(const CQMString& text) {
    std::string kept = NarrowText(text);
    std::erase_if(kept, [](char c) { return c != '-' && c != '.' && (c < '0' || c > '9'); });
    return CQMString(kept.c_str());
}

// ---- layout

void CPK7TunerNowPlayingWindow::BuildContent() {
    // The pointers cleared below refer to children that are deleted here. Each layout sets only
    // those it uses, and the rest must be null because Update tests them before use.
    DeleteChildren();
    m_pFrequency = m_pStation = m_pArtist = m_pTrack = nullptr;
    m_pIcon = nullptr;
    m_pAddFavorite = nullptr;
    if (m_nBand == kBandAM || m_nBand == kBandFM) return BuildAMFM(Rect());
    if (m_nBand == kBandXM || m_nBand == kBandSirius) return BuildSatellite(Rect());
    // With no band the text gets an empty rectangle, and CPK7Window::Paint does not draw a window
    // without area.
    m_pFrequency = AddText(CQMRect(), kFrequencyFont, kCentredMiddle, CPK7TextWindow::kShorten);
}

CPK7Button* CPK7TunerNowPlayingWindow::AddLabelButton(const CQMRect& rect, const CQMString& label, int id) {
    // Browse is sent to the stack window, which opens the genre list; the other buttons report to
    // this window's OnCommand. A line break in the label selects the wrapped style.
    auto button = std::make_unique<CPK7Button>(Owner(), rect, label, id, id == kBrowse ? static_cast<CPK7Window*>(m_pStack) : this, 0,
                                               label.Find('\n') >= 0 ? kWrappedLabel : kPlainLabel);
    button->SetFontSize(kButtonFont);
    return AddChild(std::move(button));
}

void CPK7TunerNowPlayingWindow::AddUpDownColumn(const CQMRect& column, const CQMString& label, int up, int down) {
    // The label sits between two buttons of equal height. A column of 116 gives (116 - 21) / 2 =
    // 47 for each button, and the odd pixel stays free.
    const int half = (column.height - kLabelHeight) / 2;
    AddChild(std::make_unique<CPK7Button>(Owner(), column.CreateSplitTop(half), kArrowPictures, CQMString("UP"), up, this, 0, 0));
    AddChild(std::make_unique<CPK7Button>(Owner(), column.CreateSplitBottom(half), kArrowPictures, CQMString("DOWN"), down, this, 0, 0));
    AddTextWindow(CQMRect(column.x, column.y + half, column.width, kLabelHeight), kButtonFont, kWhite, label, CPK7TextWindow::kShorten);
}

// Opening a sub-view switches the bar to soft keys, so each layout sets the mode and title again
// when it is built.
void CPK7TunerNowPlayingWindow::ShowFavoritesTitle() {
    if (CPK7BaseWindow* page = Owner()) {
        page->SetBarMode(CPK7BaseWindow::kNoArrows);
        page->SetTitle(LoadLocalString("Favorites", "Media", 1), false);
    }
}

// The area is a copy that shrinks with every piece broken off, so the order of the calls is the
// order from the bottom up. The frequency comes last and gets what is left.
void CPK7TunerNowPlayingWindow::BuildAMFM(CQMRect area) {
    CQMRect controls = area.BreakOffBottom(kControlHeight, 0);
    controls.height -= 4;
    CQMRect columns[3];
    for (int i = 0; i < 3; ++i) {
        columns[i] = controls.CreateXSection(i, 3, 0);
        columns[i].Inset(2, 0);
    }
    // Only HD tuners get station, artist and track lines here; for others the three pointers stay
    // null. The station takes a third of its line and the artist the rest.
    if (m_pTuner->IsHDTuner()) {
        area.BreakOffBottom(4, 0);
        m_pTrack = AddText(area.BreakOffBottom(kLineHeight, 0), kLineFont, kCentredMiddle, CPK7TextWindow::kShorten);
        CQMRect line = area.BreakOffBottom(kLineHeight, 0);
        m_pStation = AddText(line.BreakOffLeft(line.width / 3, 0), kLineFont, kCentredMiddle, CPK7TextWindow::kShorten);
        m_pArtist = AddText(line, kLineFont, kCentredMiddle, CPK7TextWindow::kShorten);
        m_pStation->SetFontSize(kHDNameFont);
        m_pArtist->SetFontSize(kHDNameFont);
    }
    AddUpDownColumn(columns[1], LoadLocalString("Tune", "Media", 0), kTuneUp, kTuneDown);
    AddUpDownColumn(columns[2], LoadLocalString("Seek", "Media", 0), kSeekUp, kSeekDown);
    const int half = (columns[0].height - kLabelHeight) / 2;
    AddLabelButton(columns[0].CreateSplitTop(half), LoadLocalString("Band", "Media Tuner", 0), kBandCommand);
    // Tuners whose presets are of the device kind get no add button, so m_pAddFavorite stays null
    // for them.
    if (m_pTuner->PresetKind() != CAudioTuner::kPresetKindDevice)
        m_pAddFavorite = AddLabelButton(columns[0].CreateSplitBottom(half), LoadLocalString("Add\nFav", "Media", 0), kAddFavorite);
    ShowFavoritesTitle();
    m_pFrequency = AddText(area, kFrequencyFont, kCentredMiddle, CPK7TextWindow::kShorten);
}

void CPK7TunerNowPlayingWindow::BuildSatellite(CQMRect area) {
    CQMRect strip = area.BreakOffBottom(kSatelliteStrip, 0);
    strip.height -= 12;
    strip.Inset(4, 0);
    // The add button takes the left third of the strip when there is one, and Browse then gets the
    // remainder; otherwise Browse fills the whole strip.
    if (m_pTuner->PresetKind() != CAudioTuner::kPresetKindDevice)
        m_pAddFavorite = AddLabelButton(strip.BreakOffLeft(strip.width / 3, 4), LoadLocalString("Add\nFav", "Media", 0), kAddFavorite);
    AddLabelButton(strip, LoadLocalString("Browse\nStations", "Media", 0), kBrowse);
    // Only tuners that combine AM/FM with a satellite service get a band button in this layout.
    if (m_pTuner->IsAMFMXMTuner() || m_pTuner->IsAMFMSiriusTuner()) {
        CQMRect band = area.BreakOffBottom(kSatelliteBandStrip, 0);
        band.height -= 20;
        band.Inset(20, 0);
        AddLabelButton(band.CreateXSection(2, 3, 2), CQMString(), kBandCommand);
    }
    // The upper part gets two thirds of the height but at least 40: a height of 90 gives 60, and a
    // height of 45 gives 40 instead of 30.
    CQMRect top = area.BreakOffTop(std::max(40, area.height * 2 / 3), 0);
    top.CenterDownTo(top.width, kChannelBand);
    m_pStation = AddText(top.BreakOffBottom(kLineHeight, 0), kLineFont, kCentredMiddle, CPK7TextWindow::kShorten);
    m_pIcon = AddChild(std::make_unique<CPK7IconWindow>(Owner(), top.BreakOffLeft(top.width / 3, 0), kSatellitePictures, CQMString()));
    m_pFrequency = AddText(top, kFrequencyFont, kCentredMiddle, CPK7TextWindow::kShorten);
    area.CenterDownTo(area.width, 2 * kLineHeight);
    m_pArtist = AddText(area.BreakOffTop(kLineHeight, 0), kLineFont, kCentredMiddle, CPK7TextWindow::kShorten);
    m_pTrack = AddText(area, kLineFont, kCentredMiddle, CPK7TextWindow::kShorten);
    ShowFavoritesTitle();
}

// ---- what the tuner shows

void CPK7TunerNowPlayingWindow::SetFrequencyText(const CQMString& text, bool redraw) {
    if (!m_pFrequency) return;
    // Up to six characters use the large font: "107.9" is drawn at 80, a text of seven characters
    // at 60.
    m_pFrequency->SetFontSize(text.GetLength() < 7 ? kFrequencyFont : kLongFrequencyFont);
    m_pFrequency->SetText(text, redraw);
}

void CPK7TunerNowPlayingWindow::Update(bool redraw) {
    // During direct entry the frequency text shows the typed digits, which an update would
    // overwrite.
    if (m_bEntry || !m_pTuner) return;
    // The satellite test comes first, and any satellite band is mapped to kBandXM, so one layout
    // serves them.
    const int band = m_pTuner->IsBandSAT() ? kBandXM : m_pTuner->IsBandAM() ? kBandAM : m_pTuner->IsBandFM() ? kBandFM : kNoBand;
    if (band != m_nBand) {
        m_nBand = band;
        BuildContent();
        if (redraw) RedrawPage();
        // The whole page has just been requested, so the setters below need not redraw their
        // windows one by one.
        redraw = false;
    }
    // While the ramp runs, the text shows the ramp's frequency, not the one the tuner is still on.
    if (!m_ramp.Running()) SetFrequencyText(DigitsOnly(m_pTuner->ChannelText()), redraw);
    if (m_pStation) m_pStation->SetText(m_pTuner->StationName(), redraw);
    if (m_pArtist) m_pArtist->SetText(m_pTuner->Artist(), redraw);
    if (m_pTrack) m_pTrack->SetText(m_pTuner->Track(), redraw);
    if (m_pIcon && m_nBand == kBandXM) {
        CQMString icon = m_pTuner->SATRadIcon(), picture;
        // The picture name is the icon name with the extension added, all in capitals: "rock"
        // gives "ROCK.PNG".
        picture.Format(u"%s.PNG", static_cast<const char16_t*>(icon));
        picture.MakeUpper();
        m_pIcon->SetPicture(picture, redraw);
    }
    if (m_pAddFavorite) m_pAddFavorite->SetEnabled(!m_pTuner->IsTunerFavorite(), redraw);
}

// Called on other threads, so it touches nothing but the atomic flag. Several notices between two
// ticks lead to a single update.
int CPK7TunerNowPlayingWindow::NotifyState(int, int) {
    m_bUpdateDue = true;
    return 1;
}

void CPK7TunerNowPlayingWindow::Tick() {
    // The flag is cleared before the update reads the tuner, so a notice that arrives meanwhile
    // sets it again and is handled on the next tick.
    if (m_bUpdateDue.exchange(false)) Update(true);
    ShowStep(m_ramp.Step());
    CPK7Window::Tick();
}

// ---- buttons

bool CPK7TunerNowPlayingWindow::OnCommand(int id, int down) {
    // Any button press or release that reaches this window ends a direct entry first.
    if (m_bEntry) EndEntry();
    if (down) {
        // Tune is the only command that acts on the press, by starting the ramp. Its release is
        // accepted below without action, since OnPenUp does the tuning.
        if (id != kTuneUp && id != kTuneDown) return false;
        StartRamp(id);
        return true;
    }
    switch (id) {
        case kBandCommand: ChangeBand(); return true;
        case kSeekUp:
        case kSeekDown: Seek(id); return true;
        case kAddFavorite: AddFavorite(); return true;
        case kTuneUp:
        case kTuneDown: return true;
        default: return false;
    }
}

void CPK7TunerNowPlayingWindow::ChangeBand() {
    CPK7Device* device = Device();
    // m_nBand is left alone here; the layout changes when Update finds the tuner on another band.
    m_pTuner->TunerCommand(kTuneCommand, NextTunerBand(*m_pTuner, m_nBand), 0, device ? device->CurrentZone() : nullptr);
}

void CPK7TunerNowPlayingWindow::Seek(int id) {
    CPK7Device* device = Device();
    CAudioZone* zone = device ? device->CurrentZone() : nullptr;
    if (id == kSeekUp) m_pTuner->SeekUp(zone);
    else m_pTuner->SeekDown(zone);
    // The old station no longer applies, so a dash and empty texts stand in until an update reads
    // the tuner again.
    SetFrequencyText(CQMString("-"), true);
    for (CPK7TextWindow* text : {m_pStation, m_pArtist, m_pTrack})
        if (text) text->SetText(CQMString(), true);
}

void CPK7TunerNowPlayingWindow::AddFavorite() {
    if (m_pTuner->IsBandSAT()) CTunerServer::AddNewSatPreset(m_pTuner);
    else CTunerServer::AddNewStation(m_pTuner);
    CAudioServer::BroadcastNewPresets(m_pTuner);
    // Sets the state of the add button at once instead of waiting for a tuner notice.
    Update(true);
}

// ---- the tuning ramp

void CPK7TunerNowPlayingWindow::StartRamp(int id) { ShowStep(m_ramp.Start(*m_pTuner, id == kTuneDown)); }

// An empty value means that there is no new step, and the text stays as it is.
void CPK7TunerNowPlayingWindow::ShowStep(std::optional<int> frequency) {
    if (frequency) SetFrequencyText(DigitsOnly(m_pTuner->ChannelText(*frequency)), true);
}

bool CPK7TunerNowPlayingWindow::OnPenUp() {
    if (!m_ramp.Running()) return CPK7Window::OnPenUp();
    // The tuner is tuned once, on release, to the frequency the ramp ended on; if the ramp returns
    // none, no tuning takes place.
    if (const std::optional<int> frequency = m_ramp.Release()) {
        CPK7Device* device = Device();
        m_pTuner->TuneTo(*frequency, 0, device ? device->CurrentZone() : nullptr);
    }
    // The held button lets go too, or it would stay pressed; its release is no command here.
    CPK7Window::OnPenUp();
    return true;
}

// ---- keys

bool CPK7TunerNowPlayingWindow::OnButton(int code, bool down) {
    if (!down) return false;
    // Key codes are turned into digits by their distance from kDigit0: 2113 gives 5. kEnter is
    // passed on unchanged, as 2123 cannot be mistaken for a digit.
    if (code >= kDigit0 && code <= kDigit9) {
        DigitKey(code - kDigit0);
        return true;
    }
    if (code == kEnter) {
        DigitKey(kEnter);
        return true;
    }
    if (code != kCancel) return false;
    // The entry has to end first, because Update does nothing while m_bEntry is set. Cancel counts
    // as handled even when no entry is active.
    if (m_bEntry) {
        EndEntry();
        Update(true);
    }
    return true;
}

bool CPK7TunerNowPlayingWindow::OnKeyDown(int code) {
    // Outside the satellite layout these two keys stop here and do not reach the children.
    if ((code == CPK7Device::kSelect || code == CPK7Device::kRight) && m_nBand != kBandXM) return true;
    return CPK7Window::OnKeyDown(code);
}

bool CPK7TunerNowPlayingWindow::OnKeyUp(int code) {
    // Unlike the press, the release still goes on to the children after the bar is redrawn.
    if ((code == CPK7Device::kSelect || code == CPK7Device::kRight) && m_nBand != kBandXM)
        if (CPK7BaseWindow* page = Owner()) page->RedrawBottomBar();
    return CPK7Window::OnKeyUp(code);
}
