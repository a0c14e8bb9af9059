/*
 * Lets the user step a light's delay with two arrows and shows the result as a turned strip of
 * colours. The strip image is painted once in the constructor; afterwards only the shift at which
 * it is copied changes. The delay lives in the model's circuit entry, so a step writes it there,
 * redraws and tells the parent row. The settings go to the controller when the arrow is let go.
 */
#include "brevant/pages/control/pool/poolstagselwnd.h"

#include <algorithm>
#include <vector>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/pooltextformat.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"

namespace {

constexpr int kSymbolRight = 4;
constexpr int kSymbolLeft = 5;
constexpr int kRepeatFirstMs = 100;
constexpr int kRepeatFastestMs = 20;
constexpr int kSpeedUpDelayMs = 500;
constexpr int kSpeedUpMs = 2500;
constexpr int kTextCentred = 18;
constexpr int kFrameColour = 4;
constexpr COLORREF kTextColour = 0xFFFFFF;

// The window the strip is drawn into; its owner draws it.
class CStageStrip : public CQMWindow {
public:
    // Holds no picture of its own: drawing goes back to the owner, which must therefore outlive
    // it.
    CStageStrip(CPoolStageSelector* owner, const CQMRect& rect) : CQMWindow(owner, rect, kKindPlain), m_pOwner(owner) {}
    void Draw(CQMDC* dc) override { m_pOwner->DrawStrip(dc); }

private:
    CPoolStageSelector* m_pOwner;
};

// The remainder of a negative number is negative in C++, so the cycle is added: -1 in 120 gives
// 119.
int Wrapped(int value, int cycle) { return (value % cycle + cycle) % cycle; }

}  // namespace

CPoolStageSelector::CPoolStageSelector(CQMWindow* parent, const CQMRect& rect, CPoolModel* model,
                                       CPoolCircuitEntry* circuit, int rowCommand)
    : CPoolViewWnd(parent, rect, model), m_pCircuit(circuit), m_nRowCommand(rowCommand) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const int arrowHeight = std::max(0, m_height - 4);
    CQM3DButton* left = AddSymbolButton({0, 2, kArrowWidth, arrowHeight}, kCmdLeft, kSymbolLeft);
    CQM3DButton* right = AddSymbolButton({m_width - kArrowWidth, 2, kArrowWidth, arrowHeight}, kCmdRight, kSymbolRight);
    for (CQM3DButton* arrow : {left, right}) {
        arrow->SetAutoRepeat(1);
        // The separate release command lets a held arrow step many times while the settings are
        // sent only once, at the end.
        arrow->SetCommands(kNoCommand, kCmdReleased);
        arrow->SetRepeatRate(kRepeatFirstMs, kRepeatFastestMs, kSpeedUpDelayMs, kSpeedUpMs);
    }
    m_pStrip = new CStageStrip(this, {kStripInset, 0, std::max(0, m_width - 2 * kStripInset), m_height});
    AddChild(m_pStrip);

    // At least one column and one row, so that a very small window still gets a valid image.
    const int w = std::max(1, m_pStrip->GetWidth() - 2 * kImageInset);
    const int h = std::max(1, m_pStrip->GetHeight() - 2 * kImageInset);
    m_pColours = std::make_unique<CDIBDC>(w, h);
    // Without colours the strip stays a plain band of the face.
    const int count = model->GetColourCount();
    std::vector<COLORREF> colours;
    for (int i = 0; i < count; ++i) colours.push_back(static_cast<COLORREF>(model->GetColour(i)->GetValue()));
    for (int x = 0; x < w; ++x) {
        const COLORREF colour = count ? StripColour(x, w, colours.data(), count) : m_faceColor;
        m_pColours->FillRect(colour, x, 0, 1, h);
    }
}

CPoolStageSelector::~CPoolStageSelector() = default;

// The count must be at least 1; the constructor does not call this without colours. With width 100
// and four colours, column 30 lies in segment 1, which starts at 25, and gets a blend 0.2 of the
// way to colour 2.
COLORREF CPoolStageSelector::StripColour(int x, int width, const COLORREF* colours, int count) {
    const int segment = std::clamp(x * count / std::max(1, width), 0, count - 1);
    const int next = segment + 1 < count ? segment + 1 : 0;
    // A strip narrower than the colour set still gives each column a colour.
    const int g = std::max(1, width / count);
    // The division for g rounds down, so the last segment can be wider than g. With width 11 and
    // three colours, column 10 is 4 past its start and is held to 3, a full blend.
    const double t = static_cast<double>(std::min(x - g * segment, g)) / g;
    if (t < 0.0 || t > 1.0) QMAssert("poolstagselwnd", kBlendOutOfRangeLine, 1);
    return BlendColor(colours[segment], colours[next], t);
}

void CPoolStageSelector::SetStartOffset(int offset, int redraw) {
    m_nStartOffset = offset;
    if (redraw) RedrawStrip();
}

int CPoolStageSelector::StripShift() const {
    const int width = m_pColours->m_width;
    // A delay of 30 after an offset of 20 gives 70 of 120, which turns an image 240 wide by 140
    // columns. With both at zero, 120 wraps to 0 and nothing is turned.
    const int o = Wrapped(kCycle - m_pCircuit->m_byDelay - m_nStartOffset, kCycle);
    return std::min(width * o / kCycle, width - 1);
}

CQMString CPoolStageSelector::DelayText() const {
    // The delay is in half seconds, so 30 is shown as 15.
    return FormatPoolNumber(CQMString("Delay %d Seconds", "Pool"), m_pCircuit->m_byDelay / 2);
}

void CPoolStageSelector::DrawStrip(CQMDC* dc) {
    const int w = m_pStrip->GetWidth();
    const int h = m_pStrip->GetHeight();
    dc->FillRect(m_faceColor, 0, 0, w, h);
    dc->DrawFrame(CTheme::CurrentColour(kFrameColour), 0, 0, w, h);
    const int width = m_pColours->m_width;
    const int shift = StripShift();
    // The turned image takes two copies: the columns from shift to the end, then those before
    // shift to the right of them.
    dc->BltFrom(kImageInset, kImageInset, m_pColours.get(), shift, 0, width - shift, m_pColours->m_height, 0);
    dc->BltFrom(kImageInset + width - shift, kImageInset, m_pColours.get(), 0, 0, shift, m_pColours->m_height, 0);
    dc->SelectFont(CTheme::CurrentMetric(2));
    dc->SetColor(kTextColour);
    dc->DrawText(DelayText(), {0, 0, w, h}, kTextCentred);
}

void CPoolStageSelector::RedrawStrip() {
    if (m_pStrip->IsOnScreen()) m_pStrip->PaintNow(0);
}

CQMWindow* CPoolStageSelector::SendCommand(int id) {
    // Its own commands are handled here; others go on to the base class.
    if (OnCommand(id, 1)) return this;
    return CPoolViewWnd::SendCommand(id);
}

int CPoolStageSelector::OnCommand(int id, int count) {
    if (id == kCmdReleased) {
        m_pModel->SendLightSettings(m_pCircuit);
        return 1;
    }
    if (id != kCmdLeft && id != kCmdRight) return 0;
    // One step is two half seconds, times the repeats in count. From 0 a left step gives -2 and
    // wraps to 118; 120 itself is kept.
    int delay = m_pCircuit->m_byDelay + (id == kCmdRight ? 2 : -2) * count;
    while (delay < 0) delay += kCycle;
    while (delay > kCycle) delay -= kCycle;
    // Narrowed only after wrapping, as a byte cannot hold a negative delay.
    m_pCircuit->m_byDelay = static_cast<std::uint8_t>(delay);
    RedrawStrip();
    // Calls the base class directly, so that the row's command cannot be taken for one of this
    // window's own.
    CPoolViewWnd::SendCommand(m_nRowCommand);
    return 1;
}

// A status record may have brought a new delay into the entry, which the strip reads each time it
// draws.
void CPoolStageSelector::OnPoolStatus() {
    if (IsShown()) RedrawStrip();
}
