/*
 * Polls the chlorinator on a timer and shows its outputs, super-chlorinate hours and salt level,
 * with controls for the first two. The bars hold the output settings themselves: arrows step the
 * bar's value, and Send reads it back when the arrow is released. Hours are held in m_nHours and
 * go out only with Start. Edits push the next poll back so that it does not replace them, while
 * Start and Stop poll at once. When a chemistry controller is in charge, the output controls are
 * not made and only the salt level is updated.
 */
#include "brevant/pages/control/pool/poolchlorinatorpage.h"

#include <algorithm>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/pages/control/pool/chlorinatorstatus.h"
#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/pooltextformat.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/serversend.h"
#include "common/tickdifference.h"

namespace {

constexpr int kGapMetric = 39;
constexpr int kTitleMetric = 4;
constexpr int kFrameColour = 4;
constexpr int kSymbolRight = 4;
constexpr int kSymbolLeft = 5;
constexpr COLORREF kArrowColour = 0xFF0000;
constexpr int kArrowWidth = 65;
constexpr int kRowLabelWidth = 150;
constexpr int kRowGap = 5;
constexpr int kHoursWidth = 110;
constexpr int kButtonWidth = 100;
constexpr int kNarrowHoursLabel = 40;
constexpr int kNoticeFont = 25;
constexpr int kBarMsPerRange = 1000;
constexpr int kSaltWord = 3;  // status word 4
constexpr double kBarBlend = 0.15;
constexpr double kBandBlend = 0.35;
constexpr int kBandTextFormat = 18;

struct SaltAdviceBand {
    int share;  // percent of the bar's width
    int top;    // ppm
    COLORREF colour;
    const char* advice;
};

// The tops must rise, since SaltBarPosition starts each band at the top of the one before and
// SaltBandColour takes the first that fits. The shares add up to 100.
constexpr SaltAdviceBand kBands[] = {
    {19, 2600, 0x0000FF, "Very Low Salt Level. Chlorinator may not operate. Add 2 bags of salt."},
    {17, 2800, 0x00C8FF, "Low Salt Level.\nAdd one bag of salt."},
    {43, 4500, 0x00FF00, "Optimum Salt Level"},
    {21, 5000, 0x80FF80, "Salt level too high. Drain 1 foot of water out of pool and refill. Repeat as necessary"},
};
// Levels up to this one fill no part of the first band.
constexpr int kBarFloor = 1800;  // the bar's left end

// The band frames under the salt bar: one face each, outlined, neighbours sharing their edge.
class SaltBandFrames : public CQMWindow {
public:
    SaltBandFrames(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindPlain) {}

    // The band's rectangle; the last one takes what the others leave.
    CQMRect BandRect(int band) const {
        // Every share is rounded down on its own, so the left edge has to be summed the same way.
        // At a width of 303 the first three take 57, 51 and 130, and the last gets 65.
        int left = 0;
        for (int i = 0; i < band; ++i) left += m_width * kBands[i].share / 100;
        const bool last = band == static_cast<int>(std::size(kBands)) - 1;
        // The extra pixel lets a band's right outline fall on the left outline of the next one.
        return {left, 0, last ? m_width - left : m_width * kBands[band].share / 100 + 1, m_height};
    }
    // Used for the frames and for the labels on them, so that the text background matches the
    // band.
    COLORREF BandFace(int band) const { return BlendColor(GetFaceColor(), kBands[band].colour, kBandBlend); }

    void Draw(CQMDC* dc) override {
        for (int i = 0; i < static_cast<int>(std::size(kBands)); ++i) {
            const CQMRect r = BandRect(i);
            dc->FillRect(BandFace(i), r);
            dc->DrawFrame(CTheme::CurrentColour(kFrameColour), r);
        }
    }
};

}  // namespace

CPoolChlorinatorPage::CPoolChlorinatorPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolViewWnd(parent, rect, model), m_nTextFont(IsTallScreen() ? 22 : 20) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const bool tall = IsTallScreen();
    CQMRect area = GetClientRect();
    const int gap = CTheme::CurrentMetric(kGapMetric);
    area.Inset(gap, 0);
    area.BreakOffTop(tall ? 50 : 25, 0);
    const CQMRect output = area.BreakOffTop(tall ? 220 : 170, 0);
    area.BreakOffTop(tall ? 65 : 45, 0);
    m_pOutputPanel = CreateGroupWindow(this, output, CQMString("Chlorinator Output"), 0);
    AddOutputRows(m_pOutputPanel->GetClientRect());
    AddSaltPanel(area.BreakOffTop(std::min(130, area.height), 0));
    // Fills the bar before the first poll; ShowSalt needs m_pSaltBar, so it follows AddSaltPanel.
    ShowSalt(0, 0);
    // Lets the first timer tick poll without waiting for kPollMs.
    m_bPollNow = true;
    SetTimer(kTimerMs);
}

bool CPoolChlorinatorPage::IsChemistryInControl() const {
    return (m_pModel->m_dwEquipment & CPoolModel::kChemistryController) != 0;
}

void CPoolChlorinatorPage::AddOutputRows(CQMRect content) {
    content.BreakOffTop(CTheme::CurrentMetric(kTitleMetric), 0);
    // The third row is for super-chlorination, which is offered only without a chemistry
    // controller.
    const int rows = IsChemistryInControl() ? 2 : 3;
    const CQMString output("Output", "Pool");
    const CQMString bodies[] = {FormatPoolText(CQMString("%s %s"), m_pModel->PoolBodyName(), output),
                                FormatPoolText(CQMString("%s %s"), m_pModel->SpaBodyName(), output)};
    for (int i = 0; i < 2; ++i) {
        const CQMRect row = content.CreateYSection(i, rows, kRowGap);
        // No bars or arrows are made in this case; the null checks in ShowOutput, StepOutput and
        // Send allow for that.
        if (IsChemistryInControl()) {
            CQMRect place = row;
            m_pOutputPanel->CreateLabelAligned(place.BreakOffLeft(kRowLabelWidth, 0), bodies[i], m_nTextFont, 0);
            m_pOutputPanel->CreateLabelAligned(place, CQMString("IntelliChem in Control"), kNoticeFont, 0);
            continue;
        }
        (i == 0 ? m_pPoolBar : m_pSpaBar) = AddOutputRow(row, bodies[i], i == 0 ? kCmdPoolUp : kCmdSpaUp);
    }
    if (!IsChemistryInControl()) AddSuperChlorinateRow(content.CreateYSection(2, rows, kRowGap));
}

// Label, left arrow, bar, right arrow; the left arrow's command follows the right one's.
CEditWnd* CPoolChlorinatorPage::AddOutputRow(const CQMRect& rect, const CQMString& body, int upCommand) {
    CQMRect row = rect;
    m_pOutputPanel->CreateLabelAligned(row.BreakOffLeft(kRowLabelWidth, 0), body, m_nTextFont, 0);
    AddArrow(row.BreakOffLeft(kArrowWidth, 0), upCommand + 1, kSymbolLeft, kCmdOutputRelease);
    AddArrow(row.BreakOffRight(kArrowWidth, 0), upCommand, kSymbolRight, kCmdOutputRelease);
    // The bar is also the store of the setting, as StepOutput and Send take the percentage from
    // GetValue.
    auto* bar = new CEditWnd(m_pOutputPanel, row, 0, 0);
    bar->SetFontSize(m_nTextFont);
    m_pOutputPanel->AddChild(bar);
    ShowOutput(bar, 0, 0);
    return bar;
}

void CPoolChlorinatorPage::AddArrow(const CQMRect& place, int command, int symbol, int releaseCommand) {
    CQM3DButton* button = m_pOutputPanel->AddSymbolButton(place, command, symbol);
    button->SetTextColor(kArrowColour);
    SetupRepeatButton(button, command, releaseCommand);
    button->SetOwner(this);
}

void CPoolChlorinatorPage::AddSuperChlorinateRow(const CQMRect& rect) {
    CQMRect row = rect;
    m_pOutputPanel->CreateLabelAligned(row.BreakOffLeft(kRowLabelWidth, 0), CQMString("Super Chlorinate", "Pool"),
                                       m_nTextFont, 0);
    AddArrow(row.BreakOffLeft(kArrowWidth, 0), kCmdHoursDown, kSymbolLeft, kCmdHoursRelease);
    m_pHoursLabel = CreateValueLabel(m_pOutputPanel, row.BreakOffLeft(kHoursWidth, 0), CQMString("Off"), m_nTextFont);
    AddArrow(row.BreakOffLeft(kArrowWidth, 0), kCmdHoursUp, kSymbolRight, kCmdHoursRelease);
    const auto textButton = [&](const CQMRect& place, int command, const char* text) {
        CQM3DButton* button = m_pOutputPanel->AddTextButton(place, command, CQMString(text, "Pool"));
        button->MakeRound();
        button->SetOwner(this);
        return button;
    };
    // Both are cut from the right, so Start ends up outermost with Stop to its left.
    m_pStart = textButton(row.BreakOffRight(kButtonWidth, kRowGap), kCmdStart, "Start");
    m_pStop = textButton(row.BreakOffRight(kButtonWidth, kRowGap), kCmdStop, "Stop");
}

void CPoolChlorinatorPage::AddSaltPanel(const CQMRect& rect) {
    CQMWindow* panel = CreateGroupWindow(this, rect, CQMString("Salt Level"), 0);
    CQMRect content = panel->GetClientRect();
    content.BreakOffTop(CTheme::CurrentMetric(kTitleMetric), 0);
    m_pSaltBar = new CEditWnd(panel, content.BreakOffTop(content.height / 3, kRowGap), 0, 0);
    m_pSaltBar->SetFontSize(m_nTextFont);
    panel->AddChild(m_pSaltBar);
    auto* frames = new SaltBandFrames(panel, content);
    // Must come before the labels are made, because BandFace blends the band colour into this face
    // colour.
    frames->SetFaceColor(panel->GetFaceColor());
    panel->AddChild(frames);
    m_pBandFrames = frames;
    const int font = IsTallScreen() ? 16 : 15;
    for (int i = 0; i < static_cast<int>(std::size(kBands)); ++i) {
        CQMRect place = frames->BandRect(i);
        // Keeps the label off the outline drawn by the frames.
        place.Inset(2, 1);
        CTextLabel* label = frames->CreateLabel(place, CQMString(kBands[i].advice), font);
        label->SetStyle(kStyleLineBreaks, 1);
        label->SetTextFormat(kBandTextFormat);
        label->SetFaceColor(frames->BandFace(i));
    }
}

// Returns the bar's fill in percent, adding up the bands so that it lines up with the frames
// below. For 3000 ppm the first two are full, 19 + 17; the third gives 200 * 100 / 1700 = 11, then
// 11 * 43 / 100 = 4, so the result is 40.
int CPoolChlorinatorPage::SaltBarPosition(int ppm) {
    // Every band is full from its top on: the arithmetic needs no larger levels.
    const int s = std::min(ppm, kBands[std::size(kBands) - 1].top);
    int p = 0;
    int bottom = kBarFloor;
    for (const SaltAdviceBand& band : kBands) {
        if (s > bottom) p += std::min((s - bottom) * 100 / (band.top - bottom) * band.share / 100, band.share);
        bottom = band.top;
    }
    // A low but real level such as 1500 still shows a sliver, while 0 leaves the bar empty.
    if (s > 0 && p < 2) p = 2;
    return p;
}

// A band's top belongs to it: 2600 has the first colour, 2601 the second. Levels above the last
// top keep the last colour.
COLORREF CPoolChlorinatorPage::SaltBandColour(int ppm) {
    for (const SaltAdviceBand& band : kBands)
        if (ppm <= band.top) return band.colour;
    return kBands[std::size(kBands) - 1].colour;
}

CQMString CPoolChlorinatorPage::HoursText(int hours, int labelWidth) {
    // Labels narrower than 40 get the bare number, as the words would not fit; one hour has its
    // own text for the singular.
    if (hours <= 0) return CQMString("Off");
    return FormatPoolNumber(CQMString(labelWidth < kNarrowHoursLabel ? "%d" : hours == 1 ? "1 Hour" : "%d Hours"), hours);
}

void CPoolChlorinatorPage::ShowSalt(int ppm, int animate) {
    m_pSaltBar->SetText(FormatPoolNumber(CQMString("Salt Level: %d ppm"), ppm), 0, animate);
    m_pSaltBar->SetBarColor(BlendColor(SaltBandColour(ppm), m_pSaltBar->GetBackColor(), kBarBlend));
    m_pSaltBar->SetValue(SaltBarPosition(ppm), 1, animate, kBarMsPerRange);
}

void CPoolChlorinatorPage::ShowOutput(CEditWnd* bar, int percent, int animate) {
    if (!bar) return;
    bar->SetText(FormatPoolNumber(CQMString("%d %%"), percent), 0, animate);
    bar->SetValue(percent, 1, animate, kBarMsPerRange);
}

void CPoolChlorinatorPage::ShowHours(int animate) {
    if (m_pHoursLabel) m_pHoursLabel->SetText(HoursText(m_nHours, m_pHoursLabel->GetWidth()), 0, animate);
}

void CPoolChlorinatorPage::OnTimer() {
    // Ticks come every kTimerMs, but a poll needs more than kPollMs since m_dwLastPoll, the time
    // that edits move forward.
    if (!m_bPollNow && TicksSince(m_dwLastPoll) <= kPollMs) return;
    // Set before asking, so that a poll without an answer also waits the full interval before the
    // next.
    m_dwLastPoll = platform::TickCount();
    Poll(IsLive());
    m_bPollNow = false;
}

void CPoolChlorinatorPage::Poll(int animate) {
    CQMQuery query;
    CQMMSG* reply = nullptr;
    ChlorinatorStatus status;
    // Without a readable answer the page keeps what it shows.
    if (!query.AskReply(&reply, pool::kMsgChlorinatorStatus, {m_pModel->m_nControllerID}) || !status.Read(reply)) return;
    // An absent chlorinator disables the output controls and leaves the salt display alone; the
    // panel is enabled again by the first answer that reports one.
    if (!status.present) {
        if (m_pOutputPanel->IsEnabled()) m_pOutputPanel->Enable(0, 1);
        return;
    }
    if (!m_pOutputPanel->IsEnabled()) m_pOutputPanel->Enable(1, 1);
    // An inactive chlorinator is shown as putting out nothing, whatever settings it reports.
    if (!status.active) status.poolOutput = status.spaOutput = status.superChlorinateHours = 0;
    // The chemistry page uses the same status word. A reading of 0 units counts as none and takes
    // the saved level; any other is saved for both pages.
    std::int32_t& savedSalt = m_pModel->m_statusWords[kSaltWord];
    if (status.saltUnits == 0) status.saltUnits = savedSalt;
    else savedSalt = status.saltUnits;
    ShowSalt(SaltUnitsToPpm(status.saltUnits), animate);
    // Has to stay ahead of the lines below: the Start and Stop buttons exist only without a
    // chemistry controller, and they are used there without a null check.
    if (IsChemistryInControl()) return;
    ShowOutput(m_pPoolBar, status.poolOutput, animate);
    ShowOutput(m_pSpaBar, status.spaOutput, animate);
    m_nHours = status.superChlorinateHours;
    ShowHours(animate);
    m_pStart->Enable(m_nHours == 0, 1);
    m_pStop->Enable(m_nHours != 0, 1);
}

// The message carries both outputs, so a change to one also sends the other as its bar stands.
// Output changes pass 0, 0; Start passes 1 with the hours, and Stop passes 1 with 0 hours.
void CPoolChlorinatorPage::Send(int superChlorinate, int hours) {
    const auto percent = [](const CEditWnd* bar) { return bar ? bar->GetValue() : 0; };
    SendInts(0, pool::kMsgSetChlorinator,
             {m_pModel->m_nControllerID, percent(m_pPoolBar), percent(m_pSpaBar), superChlorinate, hours});
}

void CPoolChlorinatorPage::StepOutput(CEditWnd* bar, int step) {
    // Keeps the percentage in range for large steps: 98 with a step of 5 ends at 100.
    if (bar) ShowOutput(bar, std::clamp(bar->GetValue() + step, 0, 100), IsLive());
}

// Ids that OnCommand does not know go on to the base class.
CQMWindow* CPoolChlorinatorPage::SendCommand(int id) {
    if (OnCommand(id, 1)) return this;
    return CPoolViewWnd::SendCommand(id);
}

// A held arrow's repeats come with their count as the step.
int CPoolChlorinatorPage::OnCommand(int id, int count) {
    // A count of 0 or less still moves by one.
    const int k = std::max(count, 1);
    switch (id) {
        case kCmdPoolUp: StepOutput(m_pPoolBar, k); break;
        case kCmdPoolDown: StepOutput(m_pPoolBar, -k); break;
        case kCmdSpaUp: StepOutput(m_pSpaBar, k); break;
        case kCmdSpaDown: StepOutput(m_pSpaBar, -k); break;
        case kCmdHoursDown:
        case kCmdHoursUp:
            // The inner clamp brings Off or an oversized polled value into range before the step,
            // so from 0 an up step of 1 gives 2 and a down step gives 1.
            m_nHours = std::clamp(std::clamp(m_nHours, 1, kMaxHours) + (id == kCmdHoursUp ? k : -k), 1, kMaxHours);
            ShowHours(IsLive());
            // Poll disables Start while hours are running; a newly chosen number has to be
            // startable again.
            if (m_pStart) m_pStart->Enable(1, 1);
            break;
        // The steps only moved the bar, so holding an arrow results in one message, on release.
        case kCmdOutputRelease: Send(0, 0); return 1;
        case kCmdStart:
        case kCmdStop:
            Send(1, id == kCmdStart ? m_nHours : 0);
            m_dwLastPoll = platform::TickCount();
            // Shows at once what the chlorinator reports after the change, and sets both buttons
            // to match.
            Poll(IsLive());
            return 1;
        // Nothing is sent here, since the hours wait for Start.
        case kCmdHoursRelease: return 1;
        default: return 0;
    }
    // The next poll waits, so that it does not overwrite the value being edited.
    m_dwLastPoll = platform::TickCount();
    return 1;
}
