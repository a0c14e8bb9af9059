/*
 * Shows the chemistry controller's readings and lets the user step six settings. Status messages
 * arrive through the server sink, ReadStatus copies the block into the members, and Refresh writes
 * the members to the labels and gauges. Button presses take the other way: Step changes a member
 * and stamps the time, Refresh shows it, and OnIdle sends all settings once the presses have
 * paused. The stamps keep incoming blocks from overwriting a value the user has just changed. The
 * salt level and saturation index are also kept in the model's status words, which outlive this
 * page's own fields.
 */
#include "brevant/pages/control/pool/poolchempage.h"

#include <algorithm>

#include "brevant/pages/control/pool/chlorinatorstatus.h"
#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/pooltextformat.h"
#include "brevant/ui/bargauge.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"
#include "common/tickdifference.h"

namespace {

constexpr int kGapMetric = 39;
constexpr int kTitleMetric = 4;
constexpr int kPadding = 6;
constexpr int kPanelTitleHeight = 40;
constexpr int kPanelTitleFont = 32;
constexpr int kReadingFontLimit = 85;
constexpr int kSetPointFont = 65;
constexpr COLORREF kSetPointColour = 0x0000FF;
constexpr int kArrowColumn = 70;
constexpr int kTankPercent = 15;
constexpr int kTankTitleHeight = 24;
constexpr int kTankTitleFont = 18;
constexpr int kTankCells = 1;
constexpr int kTankGaugeValue = 75;
constexpr int kRowLabelFont = 20;
constexpr int kRowValueFont = 30;
constexpr int kTallPanel = 600;
// Longer than kLocalWinsMs (12000), so that stamps set back by this much no longer hold off
// incoming values.
constexpr int kStampAgeMs = 15000;
// Lies outside -99..99, so it counts as no index wherever the range is tested.
constexpr int kNoIndex = 255;
constexpr int kIndexLimit = 99;
constexpr int kSaturationWord = 2;  // status word 3
constexpr int kSaltWord = 3;        // status word 4
const char* const kUpIcon = "MAIN\\96PT\\TRANSPORT\\UP";
const char* const kDownIcon = "MAIN\\96PT\\TRANSPORT\\DOWN";

// Formats a value held in hundredths: 752 with "%.2f" gives 7.52.
CQMString Hundredths(const char* format, int value) {
    CQMString text;
    text.Format(format, value * 0.01);
    return text;
}

}  // namespace

CPoolChemPage::CPoolChemPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolViewWnd(parent, rect, model) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const int gap = CTheme::CurrentMetric(kGapMetric);
    CQMRect area = GetClientRect();
    area.Inset(gap, gap);
    CQMRect left = area.BreakOffLeft(area.width * 60 / 100 + gap, gap);
    const int half = (left.height + gap) / 2;
    m_pPhPanel = AddReadingPanel(left.BreakOffTop(half, gap), "pH Level", kPhReading, kPhSetPoint, kCmdPhUp, m_acidColumn);
    m_pOrpPanel = AddReadingPanel(left, "ORP Level", kOrpReading, kOrpSetPoint, kCmdOrpUp, m_chlorineColumn);
    AddBalancePanel(area);

    // The sink is in place before the subscription and the request go out, so that the page can
    // already receive what they bring.
    if (CQMServer* server = GetServer()) server->AddSink(this);
    SendInts(0, pool::kMsgSubscribe, {m_pModel->m_nControllerID, ID()});
    // Nothing has been edited yet, so the first block has to be accepted in full.
    m_dwPhChange = m_dwOrpChange = m_dwBalanceChange = platform::TickCount() - kStampAgeMs;
    SendInts(ID(), pool::kMsgChemistryRequest, {m_pModel->m_nControllerID});
}

// Undoes the constructor's subscription with the same pair of IDs, and takes the sink off the
// server so that it does not keep a pointer to a destroyed page.
CPoolChemPage::~CPoolChemPage() {
    SendInts(0, pool::kMsgUnsubscribe, {m_pModel->m_nControllerID, ID()});
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

// Cuts the panel from the outside in: title on top, tank column on the left, arrows and set point
// in the right half, and the reading in what remains. The tank column is handed back because its
// gauge is made only when a tank level arrives.
CQMWindow* CPoolChemPage::AddReadingPanel(const CQMRect& rect, const char* title, Label reading, Label setPoint,
                                          int upCommand, CQMRect& tankColumn) {
    auto* panel = new CRRegionWnd(this, rect, CRRegionWnd::kStyleAll);
    AddChild(panel);
    CQMRect inner = panel->GetClientRect();
    inner.Inset(kPadding, kPadding);
    panel->CreateLabelAligned(inner.BreakOffTop(kPanelTitleHeight, 0), CQMString(title), kPanelTitleFont, 1);
    // In a panel 400 wide the tank gets 60, and the right half of 200 gives 70 to the arrows and
    // 130 to the set point.
    tankColumn = inner.BreakOffLeft(panel->GetWidth() * kTankPercent / 100, kPadding);
    CQMRect right = inner.BreakOffRight(panel->GetWidth() / 2, 0);
    AddArrows(panel, right.BreakOffRight(kArrowColumn, 0), upCommand, kNoCommand);
    const bool ph = reading == kPhReading;
    m_labels[setPoint] = CreateValueLabel(panel, right, CQMString(ph ? "0.0" : "000"), kSetPointFont);
    m_labels[setPoint]->SetTextColor(kSetPointColour);
    m_labels[reading] = CreateValueLabel(panel, inner, CQMString("--"), std::min(kReadingFontLimit, inner.height));
    return panel;
}

// The up arrow over the down arrow, both repeating; the down command follows the up one.
void CPoolChemPage::AddArrows(CQMWindow* parent, const CQMRect& column, int upCommand, int releaseCommand) {
    // Step relies on the same rule, up + 1 for down, so the two values of each pair in Command
    // must stay adjacent.
    const int commands[] = {upCommand, upCommand + 1};
    const char* const icons[] = {kUpIcon, kDownIcon};
    for (int i = 0; i < 2; ++i) {
        CQM3DButton* button = parent->AddIconButton(column.CreateYSection(i, 2, kPadding), commands[i], CQMString(icons[i]), 0);
        SetupRepeatButton(button, commands[i], releaseCommand);
        // The button is a child of the panel, but its commands are handled by the page.
        button->SetOwner(this);
    }
}

void CPoolChemPage::AddBalancePanel(const CQMRect& rect) {
    auto* panel = new CRRegionWnd(this, rect, CRRegionWnd::kStyleAll);
    AddChild(panel);
    CQMRect inner = panel->GetClientRect();
    inner.Inset(kPadding, kPadding);
    const int titleFont = CTheme::CurrentMetric(kTitleMetric);
    panel->CreateLabelAligned(inner.BreakOffTop(titleFont + kPadding, 0), CQMString("Water Balance", "Pool"), titleFont, 1);

    const bool tallScreen = IsTallScreen();
    const bool chlorinator = HasChlorinator();
    int rowHeight = tallScreen ? 70 : 58;
    int gap = 5;
    if (!chlorinator) {
        rowHeight = std::min(rowHeight, panel->GetHeight() / 4);
        gap = 4;
    }
    const int buttonWidth = tallScreen ? 60 : 55;
    // Each row is cut from the bottom, so the first call makes the lowest row. An upCommand of 0
    // makes a row without arrows, and its value gets the full right half.
    const auto row = [&](int height, const char* text, Label value, int upCommand, int releaseCommand) {
        CQMRect line = inner.BreakOffBottom(height, gap);
        if (upCommand) AddArrows(panel, line.BreakOffRight(buttonWidth, 0), upCommand, releaseCommand);
        CQMRect name = line.BreakOffLeft(line.width / 2, 0);
        panel->CreateLabelAligned(name, CQMString(text, "Pool"), kRowLabelFont, 0);
        m_labels[value] = CreateValueLabel(panel, line, CQMString("--"), kRowValueFont);
    };
    row(rowHeight, "Cyanuric Acid", kCyanuric, kCmdCyanuricUp, kCmdCyanuricRelease);
    row(rowHeight, "Alkalinity", kAlkalinity, kCmdAlkalinityUp, kCmdAlkalinityRelease);
    row(rowHeight, "Calcium Hardness", kCalcium, kCmdCalciumUp, kCmdCalciumRelease);
    // With a chlorinator the salt level is its reading, not a setting.
    if (chlorinator) row(tallScreen ? 70 : 29, "Salt Level", kSalt, 0, 0);
    else row(rowHeight, "Salt Level", kSalt, kCmdSaltUp, kCmdSaltRelease);
    const int saturationFont = panel->GetHeight() < kTallPanel ? 43 : 45;
    // Comes after the rows, because it fills whatever height they and the title leave.
    m_labels[kSaturation] = CreateValueLabel(panel, inner, CQMString("+0.00 Ideal"), saturationFont);
}

bool CPoolChemPage::HasChlorinator() const { return (m_pModel->m_dwEquipment & kChlorinator) != 0; }

CBarGauge* CPoolChemPage::AddTankGauge(CQMWindow* panel, const CQMRect& column, int secondCells, COLORREF colour,
                                       COLORREF secondColour) {
    CQMRect place = column;
    panel->CreateLabelAligned(place.BreakOffTop(kTankTitleHeight, 0), CQMString("Tank", "Pool"), kTankTitleFont, 1);
    auto* gauge = new CBarGauge(panel, place, kTankCells, secondCells, 0, 0, 0, 1);
    gauge->SetAllColors(colour, colour, colour, colour, secondColour, secondColour, secondColour, secondColour);
    gauge->SetUserValue(kTankGaugeValue);
    panel->AddChild(gauge);
    // The gauge can be added long after the page was first drawn, so it asks for its own repaint.
    if (IsShown()) gauge->InvalidateIfOnScreen();
    return gauge;
}

void CPoolChemPage::OnMessage(CQMMSG* record) {
    const int id = record->MessageID();
    if (id == pool::kMsgChemistry || id == pool::kMsgChemistryReply) ReadStatus(record);
}

void CPoolChemPage::ReadStatus(CQMMSG* record) {
    // Collects the reasons to refresh. A block equal to the last one can still count: when the
    // hold on a set point ends, take finds the user's value different from the controller's.
    bool changed = m_block.Read(record);
    const auto take = [&](std::int32_t& field, int value) {
        changed |= field != value;
        field = value;
    };
    m_nPh = m_block.PhReading();
    m_nOrp = m_block.OrpReading();
    if (TicksSince(m_dwPhChange) > kLocalWinsMs) take(m_nPhSetPoint, m_block.PhSetPoint());
    if (TicksSince(m_dwOrpChange) > kLocalWinsMs) take(m_nOrpSetPoint, m_block.OrpSetPoint());
    m_nSaturation = m_block.SaturationIndex();
    std::int32_t* words = m_pModel->m_statusWords.data();
    // One stamp covers all four balance values, so a step of the calcium hardness also holds back
    // alkalinity, cyanuric acid and salt for 12 seconds.
    if (TicksSince(m_dwBalanceChange) > kLocalWinsMs) {
        m_nCalcium = m_block.CalciumHardness();
        m_nAlkalinity = m_block.TotalAlkalinity();
        m_nCyanuric = m_block.CyanuricAcid();
        // The chlorinator's view keeps the last salt level the controller gave when this one has none.
        if (m_block.SaltUnits() != 0) words[kSaltWord] = m_block.SaltUnits();
        m_nSalt = SaltUnitsToPpm(words[kSaltWord]);
    }
    // Zero lies below the range Refresh accepts for either reading, so both show "--"; the index
    // is sent into the fallback below.
    if (m_block.ReadingsInvalid()) {
        m_nSaturation = kNoIndex;
        m_nPh = 0;
        m_nOrp = 0;
    }
    // Without a usable index the last good one from the model is shown; a usable one is saved
    // there for next time. If the saved word is out of range too, SaturationText gives "N/A".
    if (m_nSaturation < -kIndexLimit || m_nSaturation > kIndexLimit) m_nSaturation = words[kSaturationWord];
    else words[kSaturationWord] = m_nSaturation;

    m_nAcidTank = m_block.AcidTank();
    m_nChlorineTank = m_block.ChlorineTank();
    // A gauge is made once, at the first level other than 0, and then stays. The chlorine tank
    // gets none while a chlorinator is fitted.
    if (!m_pAcidGauge && m_nAcidTank != 0)
        m_pAcidGauge = AddTankGauge(m_pPhPanel, m_acidColumn, 5, 0xDCBEFF, 0x5A00FF);
    if (!m_pChlorineGauge && m_nChlorineTank != 0 && !HasChlorinator())
        m_pChlorineGauge = AddTankGauge(m_pOrpPanel, m_chlorineColumn, 6, 0x80FFFF, 0x00FFFF);
    // A reply to the page's own request refreshes even if nothing differs, which replaces the
    // placeholders of the constructor.
    if (record->MessageID() == pool::kMsgChemistryReply || changed) Refresh();
}

CQMString CPoolChemPage::SaturationText(int v) {
    if (v < -kIndexLimit || v > kIndexLimit) return CQMString("N/A", "Pool");
    // The sign is part of the format and the number goes in as its magnitude: -5 gives "-0.05
    // Ideal" and 25 gives "+0.25 Normal". The tests run from the top down, so each needs only its
    // lower bound.
    const char* format = v >= 31    ? "+0.%02d Scaling"
                         : v >= 11  ? "+0.%02d Normal"
                         : v >= 0   ? "+0.%02d Ideal"
                         : v >= -10 ? "-0.%02d Ideal"
                         : v >= -30 ? "-0.%02d Normal"
                                    : "-0.%02d Corrosive";
    return FormatPoolNumber(CQMString(format), v < 0 ? -v : v);
}

void CPoolChemPage::Refresh() {
    const int animate = IsLive() ? 1 : 0;
    const auto show = [&](Label which, const CQMString& text) { m_labels[which]->SetText(text, 0, animate); };
    // Accepts 4.00 to 10.00 pH; anything else, including the 0 of invalid readings, becomes "--".
    show(kPhReading, m_nPh >= 400 && m_nPh <= 1000 ? Hundredths("%.2f", m_nPh) : CQMString("--"));
    show(kOrpReading, m_nOrp >= 1 && m_nOrp <= 999 ? FormatPoolNumber(CQMString("%d"), m_nOrp) : CQMString("--"));
    show(kPhSetPoint, m_nPhSetPoint > 0 ? Hundredths("%.1f", m_nPhSetPoint) : CQMString("--"));
    show(kOrpSetPoint, m_nOrpSetPoint > 0 ? FormatPoolNumber(CQMString("%d"), m_nOrpSetPoint) : CQMString("--"));
    const auto tank = [](CBarGauge* gauge, int level) {
        // Levels 1 to 7 map to gauge positions 0 to 6. Any other level leaves the gauge as it was.
        if (gauge && level >= 1 && level <= 7) gauge->SetLevel(level - 1);
    };
    tank(m_pAcidGauge, m_nAcidTank);
    tank(m_pChlorineGauge, m_nChlorineTank);
    show(kSaturation, SaturationText(m_nSaturation));
    // A missing value keeps what the label showed.
    if (m_nCalcium > 0) show(kCalcium, FormatPoolNumber(CQMString("%d"), m_nCalcium));
    if (m_nAlkalinity > 0) show(kAlkalinity, FormatPoolNumber(CQMString("%d"), m_nAlkalinity));
    if (m_nSalt > 0) show(kSalt, FormatPoolNumber(CQMString("%d"), m_nSalt));
    // Shown even at 0, which is a valid setting here: its range in Step starts at 0, while those
    // of the three above start higher.
    show(kCyanuric, FormatPoolNumber(CQMString("%d"), m_nCyanuric));
}

CQMWindow* CPoolChemPage::SendCommand(int id) {
    OnCommand(id, 1);
    return this;
}

// Every step is rounded down to its multiple before the clamp.
void CPoolChemPage::Step(int id) {
    struct Setting {
        int up, step, min, max;
        // Pointers to members let one loop serve all six settings, and let the four balance
        // settings name the same stamp.
        std::int32_t CPoolChemPage::* value;
        std::uint32_t CPoolChemPage::* stamp;
    };
    // Columns are up command, step, minimum, maximum, value and stamp. The pH is in hundredths, so
    // 720 to 760 means 7.20 to 7.60. Each limit is a multiple of its step, so clamping never
    // leaves the grid.
    static constexpr Setting kSettings[] = {
        {kCmdPhUp, 10, 720, 760, &CPoolChemPage::m_nPhSetPoint, &CPoolChemPage::m_dwPhChange},
        {kCmdOrpUp, 10, 650, 800, &CPoolChemPage::m_nOrpSetPoint, &CPoolChemPage::m_dwOrpChange},
        {kCmdCalciumUp, 5, 25, 800, &CPoolChemPage::m_nCalcium, &CPoolChemPage::m_dwBalanceChange},
        {kCmdAlkalinityUp, 5, 25, 800, &CPoolChemPage::m_nAlkalinity, &CPoolChemPage::m_dwBalanceChange},
        {kCmdCyanuricUp, 3, 0, 201, &CPoolChemPage::m_nCyanuric, &CPoolChemPage::m_dwBalanceChange},
        {kCmdSaltUp, 50, 2600, 4700, &CPoolChemPage::m_nSalt, &CPoolChemPage::m_dwBalanceChange},
    };
    for (const Setting& s : kSettings) {
        if (id != s.up && id != s.up + 1) continue;
        std::int32_t& value = this->*s.value;
        const std::int32_t stepped = value + (id == s.up ? s.step : -s.step);
        // Calcium at 203 goes up to 208 and is cut to 205; down it goes to 198 and is cut to 195.
        // A pH set point still at 0 jumps to 720 on the first press.
        value = std::clamp(stepped / s.step * s.step, s.min, s.max);
        this->*s.stamp = platform::TickCount();
        return;
    }
}

// Runs for the release commands as well: they match no setting in Step, but they restart the pause
// before sending.
int CPoolChemPage::OnCommand(int id, int) {
    Step(id);
    Refresh();
    m_bPending = true;
    m_dwLastCommand = platform::TickCount();
    return 1;
}

int CPoolChemPage::OnIdle(int busy) {
    const int result = CPoolViewWnd::OnIdle(busy);
    // Each command moves m_dwLastCommand, so a held arrow leads to one message 750 ms after its
    // last repeat, not one per step.
    if (m_bPending && TicksSince(m_dwLastCommand) > kSendPauseMs) SendSettings();
    return result;
}

void CPoolChemPage::SendSettings() {
    // Cleared so that the next idle call does not send again. The message carries all six
    // settings, so those the user left alone go out with the values the page holds.
    m_bPending = false;
    SendInts(0, pool::kMsgChemistrySettings, {m_pModel->m_nControllerID, m_nPhSetPoint, m_nOrpSetPoint, m_nCalcium,
                                              m_nAlkalinity, m_nCyanuric, m_nSalt});
}
