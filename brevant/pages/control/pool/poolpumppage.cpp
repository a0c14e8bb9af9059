/*
 * Shows one pump's speed settings and readings and lets the user change them. A timer polls the
 * pump; each reply comes to OnMessage, which copies its entries into m_entries, builds the rows
 * once, and refreshes texts, buttons and gauges. Presses come to OnCommand, where the last digit
 * of the id picks the entry: an arrow changes the value on the page alone, and its release sends
 * it. m_bEditing links the two paths by holding replies off while an arrow is in use.
 */
#include "brevant/pages/control/pool/poolpumppage.h"

#include <algorithm>

#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/pooltextformat.h"
#include "brevant/pages/control/pool/pumpstatus.h"
#include "brevant/ui/bargauge.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"

namespace {

constexpr int kTitleMetric = 4;
constexpr int kSpeedGroupWidth = 520;
constexpr int kGroupGap = 10;
constexpr int kPadding = 6;
constexpr int kStripHeight = 32;
constexpr int kBoxTitleHeight = 28;
constexpr int kBoxFont = 20;
constexpr int kBarEdge = 5;
constexpr int kFilterWidth = 130;
constexpr int kRowGap = 5;
constexpr int kUnitsWidth = 110;
constexpr int kArrowWidth = 60;
constexpr int kValueWidth = 120;
constexpr int kSymbolUp = 6;
constexpr int kSymbolDown = 7;
constexpr COLORREF kArrowColour = 0x00FF00;
constexpr int kBoxMs = 250;
constexpr int kMaxPower = 3300;
constexpr int kFilterCells = 35;
constexpr int kUnitsGpm = 30;
constexpr int kUnitsRpm = 1000;
constexpr int kRpmStep = 10;
// circuit numbers that stand for the heat status of the bodies
constexpr int kPoolHeater = 155;
constexpr int kSpaHeater = 156;
constexpr int kEitherHeater = 157;
constexpr int kSolar = 158;
constexpr int kHeaterOn = 0x2;
constexpr int kSolarOn = 0x1;

// The level of a value on a scale up to full, in percent.
int Percent(std::int32_t value, int full) {
    // The product is 64-bit so that a large reading cannot overflow, and the clamp keeps the bar
    // in range: 1650 of 3300 gives 50, 4000 gives 100 and a negative reading 0. full must not be
    // 0.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} * 100 / full, 0, 100));
}

}  // namespace

CPoolPumpPage::CPoolPumpPage(CQMWindow* parent, const CQMRect& rect, int pump, CPoolModel* model)
    : CPoolViewWnd(parent, rect, model), m_nPump(pump) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    CQMRect area = GetClientRect();
    CQMRect top = area.BreakOffTop(std::min(area.height, IsTallScreen() ? 300 : 220) + kGroupGap, kGroupGap);
    top.CenterDownTo(std::min(kSpeedGroupWidth, top.width), top.height);
    m_pSpeedGroup = CreateGroupWindow(this, top, CQMString("Flow Rate Settings", "Pool"), 0);
    m_pBoxGroup = new CQMWindow(this, area, kKindPlain);
    AddChild(m_pBoxGroup);
    AddBoxes(m_pBoxGroup->GetClientRect());

    if (CQMServer* server = GetServer()) server->AddSink(this);
    // Asked at once, so the first values need not wait for the timer. The boxes and the sink come
    // before it, because the reply is delivered to the sink and written to the bars.
    RequestStatus();
    SetTimer(kPollMs);
    if (m_pModel->IsVariablePump(m_nPump)) {
        // These controllers report no power, speed or flow of such a pump.
        const int type = m_pModel->m_byControllerType;
        // Types 13 and 14 have all three boxes disabled; for other types just the flow box is,
        // title included, as the bar's parent is that box.
        if (type == 13 || type == 14) m_pBoxGroup->Enable(0, 0);
        else m_bars[kFlow]->GetParent()->Enable(0, 0);
    }
}

CPoolPumpPage::~CPoolPumpPage() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CPoolPumpPage::AddBoxes(const CQMRect& rect) {
    auto* panel = new CRRegionWnd(m_pBoxGroup, rect, CRRegionWnd::kStyleAll);
    m_pBoxGroup->AddChild(panel);
    CQMRect inner = panel->GetClientRect();
    inner.Inset(kPadding, kPadding);
    CQMRect strip = inner.BreakOffBottom(kStripHeight, kPadding);
    const CQMString titles[kBoxes] = {CQMString("Power Usage (Watts)", "Pool"), CQMString("RPM"), CQMString("Flow (GPM)")};
    for (int i = 0; i < kBoxes; ++i) {
        auto* box = new CQMWindow(panel, inner.CreateXSection(i, kBoxes, kPadding), kKindPlain);
        panel->AddChild(box);
        CQMRect place = box->GetClientRect();
        box->CreateLabelAligned(place.BreakOffTop(kBoxTitleHeight, 0), titles[i], kBoxFont, 1);
        auto* bar = new CEditWnd(box, place, 0, 0);
        bar->SetEdgeWidth(kBarEdge);
        bar->SetFontSize(kBoxFont);
        box->AddChild(bar);
        m_bars[static_cast<std::size_t>(i)] = bar;
    }
    // A variable pump gets neither filter label nor gauge; ShowStatus tests m_pFilterGauge before
    // it uses either, so the two must be made together.
    if (m_pModel->IsVariablePump(m_nPump)) return;
    const int font = IsTallScreen() ? 22 : 16;
    panel->CreateLabelAligned(strip.BreakOffLeft(kFilterWidth, 0), CQMString("Filter Status", "Pool"), font, 0);
    m_pFilterLabel = panel->CreateLabelAligned(strip.BreakOffRight(kFilterWidth, 0), CQMString(""), font, 1);
    m_pFilterGauge = new CBarGauge(panel, strip, 25, 0, 5, 5, 0, 0);
    m_pFilterGauge->SetAllColors(0x00C800, 0x4B8C00, 0x00D7D7, 0x0000FF, 0x00E100, 0x4B8C00, 0x00FFFF, 0x0000FF);
    panel->AddChild(m_pFilterGauge);
}

void CPoolPumpPage::RequestStatus() { SendInts(ID(), pool::kMsgPumpStatus, {m_pModel->m_nControllerID, m_nPump}); }

void CPoolPumpPage::OnTimer() { RequestStatus(); }

void CPoolPumpPage::OnMessage(CQMMSG* record) {
    // A reply during an edit is dropped whole, or it would put the controller's old value over the
    // one being stepped; a poll after the release brings fresh values.
    if (record->MessageID() != pool::kMsgPumpStatusReply || m_bEditing || !m_pModel->IsOnline()) return;
    PumpStatus status;
    if (!status.Read(record)) return;
    m_nKind = status.kind;
    for (int i = 0; i < kEntries; ++i) {
        PumpSpeedEntry& entry = m_entries[static_cast<std::size_t>(i)];
        const PumpStatus::Entry& given = status.entries[static_cast<std::size_t>(i)];
        entry.circuit = static_cast<std::uint8_t>(given.circuit);
        entry.value = given.value;
        entry.rpm = given.rpm;
    }
    // The rows depend on the kind and circuits just stored, and the calls below on the buttons and
    // labels made here, so the order matters. Later replies change values but not the layout.
    if (!m_bRowsBuilt) BuildRows();
    OnPoolStatus();
    for (int i = 0; i < kEntries; ++i) ShowEntryText(i);
    ShowStatus(status);
}

// Each used entry in order takes the next row; a short list still gets rows of a full one's size.
void CPoolPumpPage::BuildRows() {
    m_bRowsBuilt = true;
    const int used = static_cast<int>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const PumpSpeedEntry& e) { return e.circuit != 0; }));
    if (used == 0) return;
    m_nRows = std::max(used, IsTallScreen() ? 5 : 4);
    CQMRect content = m_pSpeedGroup->GetClientRect();
    content.BreakOffTop(CTheme::CurrentMetric(kTitleMetric), 0);
    int row = 0;
    for (int i = 0; i < kEntries; ++i)
        if (m_entries[static_cast<std::size_t>(i)].circuit != 0) AddRow(i, content.CreateYSection(row++, m_nRows, kRowGap));
}

// Pieces are cut from the right: the units button if the kind has one, the up arrow, the down
// arrow and the value; the circuit button takes the rest. Ids are built from the entry's index,
// not its row, because unused entries take no row.
void CPoolPumpPage::AddRow(int entry, CQMRect row) {
    PumpSpeedEntry& e = m_entries[static_cast<std::size_t>(entry)];
    CQMWindow* group = m_pSpeedGroup;
    if (m_nKind == kSwitchableKind) {
        CQM3DButton* units = group->AddTextButton(row.BreakOffRight(kUnitsWidth, kRowGap), kCmdUnits + entry, CQMString("RPM/GPM"));
        units->SetCornerRadius((row.height - 6) / 2);
        units->SetOwner(this);
    }
    for (const auto& [command, symbol] : {std::pair{kCmdUp, kSymbolUp}, std::pair{kCmdDown, kSymbolDown}}) {
        CQM3DButton* arrow = group->AddSymbolButton(row.BreakOffRight(kArrowWidth, kRowGap), command + entry, symbol);
        arrow->SetTextColor(kArrowColour);
        SetupRepeatButton(arrow, command + entry, kCmdRelease + entry);
        arrow->SetOwner(this);
    }
    e.label = CreateValueLabel(group, row.BreakOffRight(kValueWidth, kRowGap), CQMString(""), 0);
    e.button = group->AddPushButton(row, m_pModel->FunctionText(e.circuit), kCmdCircuit + entry);
    e.button->SetOwner(this);
    // A number that the model knows as no circuit, such as a heat status number, cannot be
    // switched, so its button just shows a state.
    if (!m_pModel->FindCircuitByNumber(e.circuit)) e.button->Enable(0, 0);
}

void CPoolPumpPage::ShowEntryText(int entry) {
    const PumpSpeedEntry& e = m_entries[static_cast<std::size_t>(entry)];
    if (e.label) e.label->SetText(FormatPoolNumber(CQMString(e.rpm ? "%d RPM" : "%d GPM"), e.value), 0, IsLive());
}

void CPoolPumpPage::ShowStatus(const PumpStatus& status) {
    const int animate = IsLive() ? 1 : 0;
    const auto show = [&](Box box, int value, int full) {
        CEditWnd* bar = m_bars[static_cast<std::size_t>(box)];
        bar->SetText(FormatPoolNumber(CQMString("%d"), value), 0, animate);
        bar->SetValue(Percent(value, full), 1, animate, kBoxMs);
    };
    show(kPower, status.power, kMaxPower);
    show(kSpeed, status.speed, kMaxRpm);
    // A flow of 0 is shown as 0, but any other reading outside kMinGpm to kMaxGpm shows dashes and
    // leaves the bar's level as it was.
    if (status.flow != 0 && (status.flow < kMinGpm || status.flow > kMaxGpm)) m_bars[kFlow]->SetText(CQMString("--"), 0, animate);
    else show(kFlow, status.flow, kMaxGpm);
    if (status.kind != kFilterKind || !m_pFilterGauge || status.filter < 0 || status.filter > 100) return;
    m_pFilterLabel->SetText(FormatPoolNumber(CQMString("%d %%"), status.filter), 0, animate);
    // Rounds up to whole cells, so 1 percent already fills one: 50 gives 1849 / 100 = 18 of 35,
    // and 0 gives none.
    m_pFilterGauge->SetLevel((status.filter * kFilterCells + 99) / 100);
}

bool CPoolPumpPage::IsHeating(int number) const {
    const auto& heat = m_pModel->m_heatStatus;
    switch (number) {
        case kPoolHeater: return heat[CPoolModel::kPool] & kHeaterOn;
        case kSpaHeater: return heat[CPoolModel::kSpa] & kHeaterOn;
        // With pool at 1 and spa at 2 the union is 3, so kEitherHeater and kSolar both hold while
        // kPoolHeater does not.
        case kEitherHeater: return (heat[CPoolModel::kPool] | heat[CPoolModel::kSpa]) & kHeaterOn;
        case kSolar: return (heat[CPoolModel::kPool] | heat[CPoolModel::kSpa]) & kSolarOn;
        default: return false;
    }
}

// Circuits show their state; the heat status numbers follow the bodies and cannot be switched.
void CPoolPumpPage::OnPoolStatus() {
    const int animate = IsLive() ? 1 : 0;
    for (PumpSpeedEntry& e : m_entries) {
        if (!e.button) continue;
        // The circuit lookup comes first, so a number that the model knows as a circuit shows that
        // circuit's state, and the heat status is the fallback.
        if (const CPoolCircuitEntry* circuit = m_pModel->FindCircuitByNumber(e.circuit)) {
            e.button->SetSelected(circuit->m_nState != 0, 0, animate);
            continue;
        }
        e.button->SetSelected(IsHeating(e.circuit), 0, animate);
    }
}

void CPoolPumpPage::SendSpeed(int entry) {
    const PumpSpeedEntry& e = m_entries[static_cast<std::size_t>(entry)];
    SendInts(0, pool::kMsgSetPumpSpeed, {m_pModel->m_nControllerID, m_nPump, entry, e.value, e.rpm});
}

// The value is clamped before and after the step: a 0 counts as the minimum, so a step up starts
// from there. In RPM a count of 3 moves it by 30, in GPM by 3. Nothing is sent until the release.
void CPoolPumpPage::Step(int entry, int step) {
    PumpSpeedEntry& e = m_entries[static_cast<std::size_t>(entry)];
    m_bEditing = true;
    if (e.rpm) e.value = std::clamp(std::clamp(e.value, kMinRpm, kMaxRpm) + kRpmStep * step, kMinRpm, kMaxRpm);
    else e.value = std::clamp(std::clamp(e.value, kMinGpm, kMaxGpm) + step, kMinGpm, kMaxGpm);
    ShowEntryText(entry);
}

// Unlike the light panels, this page hands no command on to the base: ids it does not know end
// here too.
CQMWindow* CPoolPumpPage::SendCommand(int id) {
    OnCommand(id, 1);
    return this;
}

// A held arrow's repeats come with their count as the step. Every command is the page's.
int CPoolPumpPage::OnCommand(int id, int count) {
    const int k = std::max(count, 1);
    // The command bases must be multiples of ten for id - entry to match a case, which leaves room
    // for ten entries at most. kCmdUnits must stay the highest base, as the range test ends with
    // it.
    const int entry = id % 10;
    if (id < kCmdUp || id >= kCmdUnits + kEntries || entry >= kEntries) return 1;
    PumpSpeedEntry& e = m_entries[static_cast<std::size_t>(entry)];
    switch (id - entry) {
        case kCmdUp: Step(entry, k); break;
        case kCmdDown: Step(entry, -k); break;
        case kCmdRelease:
            m_bEditing = false;
            SendSpeed(entry);
            break;
        case kCmdCircuit:
            if (CPoolCircuitEntry* circuit = m_pModel->FindCircuitByNumber(e.circuit); circuit && e.button)
                m_pModel->SetCircuitOn(circuit, e.button->IsSelected());
            break;
        case kCmdUnits:
            // The kind is checked again because a reply accepted after the rows were built may
            // have changed it.
            if (m_nKind != kSwitchableKind) break;
            e.rpm = e.rpm ? 0 : 1;
            // The value is reset, not converted: 1500 RPM becomes 30 GPM, and switching back gives
            // 1000 RPM.
            e.value = e.rpm ? kUnitsRpm : kUnitsGpm;
            SendSpeed(entry);
            ShowEntryText(entry);
            break;
        default: break;
    }
    return 1;
}
