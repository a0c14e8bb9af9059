/*
 * Lays out the buttons for one screen of sources and carries out their touches. BuildButtons gives
 * each button its source id as command id, so that OnCommand can find the entry again in the same
 * config. A touched source is set through the audio server, and the page reacts to the change that
 * follows. The window is also a sink of the zone from construction to destruction, which lets the
 * display buttons follow the zone's active display.
 */
#include "drivers/pk7drv/pk7sourceselectwnd.h"

#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7sourcepage.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"

namespace {

constexpr int kSystemPictures = 2;
constexpr int kSourcePictures = 6;
constexpr int kFlat = 4;
constexpr int kPictureOverLabel = 2;
constexpr int kFontSize = 11;
constexpr std::uint32_t kDisplayColour = 0x323232;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kNoSubSource = 0x7FFF;

// The grid's rows and columns for n sources: three columns, but two where they hold n in as
// many rows, and a single row of n up to three.
std::pair<int, int> GridOf(int n) {
    // Four sources give 2 rows of 2; five need 2 rows of 3, as 2 * 2 is less than 5. No sources
    // give 0 columns, at which BuildButtons stops.
    const int rows = n <= 3 ? 1 : (n + 2) / 3;
    int columns = 3;
    if (rows == 1) columns = n;
    else if (n % 3 != 0 && 2 * rows >= n) columns = 2;
    return {rows, columns};
}

}  // namespace

CPK7SourceSelectWnd::CPK7SourceSelectWnd(CPK7BaseWindow* page, const CQMRect& rect, CAudioZone* zone, const CPK7SourcePageConfig* config)
    : CPK7Window(page, rect), m_pZone(zone), m_pConfig(config) {
    if (m_pConfig) BuildButtons(*m_pConfig);
    // Added once the buttons are built, since a notification latches the display buttons.
    if (m_pZone) m_pZone->AddSink(static_cast<CObjectSink*>(this));
    UpdateDisplayButtons(0, 0, false);
}

CPK7SourceSelectWnd::~CPK7SourceSelectWnd() {
    // Otherwise the zone would keep a pointer to a destroyed window.
    if (m_pZone) m_pZone->RemoveSink(static_cast<CObjectSink*>(this));
}

CPK7Button* CPK7SourceSelectWnd::AddDisplayButton(const CQMRect& rect, int id, const char* text) {
    auto button = std::make_unique<CPK7Button>(Owner(), rect, kSystemPictures, CQMString("TV"), id, this, kFlat, kPictureOverLabel);
    button->SetColors(kDisplayColour, kWhite);
    button->SetFontSize(kFontSize);
    button->SetLabel(CQMString(text));
    return AddChild(std::move(button));
}

void CPK7SourceSelectWnd::BuildButtons(const CPK7SourcePageConfig& config) {
    DeleteChildren();
    // DeleteChildren has removed the buttons these pointed to. They stay null for the other kinds
    // of screen, and UpdateDisplayButtons skips them.
    m_pFirstDisplay = m_pSecondDisplay = nullptr;
    const int width = Rect().width, height = Rect().height;
    CQMRect area = Rect();
    if (config.Kind() == CPK7SourcePageConfig::kTwoDisplays) {
        const CQMRect top = area.BreakOffTop(height / 5, 0);
        m_pFirstDisplay = AddDisplayButton(top.CreateXSection(0, 2, 0), kFirstDisplay, "TV 1");
        m_pSecondDisplay = AddDisplayButton(top.CreateXSection(1, 2, 0), kSecondDisplay, "TV 2");
    }
    area.y += 10;
    area.height -= 20;
    const std::vector<CPK7SourceEntry>& entries = config.Entries();
    const auto [rows, columns] = GridOf(static_cast<int>(entries.size()));
    if (columns == 0) return;
    CQMRect grid = area;
    // Each column asks for a third of the window's width and a quarter more: at width 240, two
    // columns ask for 80 * 2 * 125 / 100 = 200. Rows do the same with the height, taken before the
    // display strip is broken off.
    grid.CenterDownTo(width / 3 * columns * 125 / 100, height / 3 * rows * 125 / 100);
    CPK7Device* device = Device();
    const CPK7ResourceFile* fonts = device ? device->FontFile() : nullptr;
    const int active = m_pZone && m_pZone->IsOn() ? m_pZone->ActiveSourceID() : 0x7FFF;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int at = static_cast<int>(i);
        // Filled row by row: entry 4 in three columns lands in row 1, column 1, all counted from
        // 0.
        CQMRect cell = grid.CreateYSection(at / columns, rows, 0).CreateXSection(at % columns, columns, 0);
        cell.Inset(2, 2);
        cell.CenterDownTo(kButtonWidth, kButtonHeight);
        const CPK7SourceEntry& entry = entries[i];
        auto button = std::make_unique<CPK7Button>(Owner(), cell, kSourcePictures, entry.iconName, entry.sourceId, this, 0, kPictureOverLabel);
        button->SetFontSize(kFontSize);
        CQMString label = entry.name;
        label.MakeUpper();
        // Without a font file the label goes on uncut; with one, the limit at width 240 is 80 - 6
        // = 74.
        button->SetLabel(fonts ? fonts->EllipsizeAt(kFontSize, label, width / 3 - 6) : label);
        if (entry.sourceId == active) button->SetLatched(true, false);
        AddChild(std::move(button));
    }
}

void CPK7SourceSelectWnd::UpdateDisplayButtons(int, int, bool redraw) {
    // Without a zone display 0 counts as active. A value other than 0 or 1 leaves both buttons
    // unlatched.
    const int display = m_pZone ? m_pZone->ActiveDisplay() : 0;
    if (m_pFirstDisplay) m_pFirstDisplay->SetLatched(display == 0, redraw);
    if (m_pSecondDisplay) m_pSecondDisplay->SetLatched(display == 1, redraw);
}

// Only the zone's display changes come on the remote's own thread (its display buttons).
int CPK7SourceSelectWnd::NotifyState(int, int flags) {
    if (flags & CAudioZone::kDisplayChanged) UpdateDisplayButtons(0, 0, true);
    return 1;
}

bool CPK7SourceSelectWnd::OnCommand(int id, int probe) {
    if (probe != 0) return false;
    if (id == kFirstDisplay || id == kSecondDisplay) {
        if (m_pZone) m_pZone->SetActiveDisplay(id == kFirstDisplay ? 1 : 2, 1);
        return true;
    }
    const CPK7SourceEntry* entry = m_pConfig ? m_pConfig->FindEntry(id) : nullptr;
    CAudioServer* audio = CAudioServer::Instance();
    if (!entry || !m_pZone || !audio) return false;
    // Read before the switch, as the zone may report the new source afterwards.
    const bool wasActive = m_pZone->ActiveSourceID() == id;
    audio->SetZoneSource(m_pZone->ID(), entry->sourceId, entry->subSourceId, kNoSubSource);
    // No change of source will come: the media page is shown now, and this window goes with it.
    if (wasActive)
        if (CPK7Device* device = Device()) device->ShowPage(CPK7Device::kMediaPage);
    return true;
}
