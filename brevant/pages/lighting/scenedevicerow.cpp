#include "brevant/pages/lighting/scenedevicerow.h"

#include "brevant/pages/lighting/lightingcodes.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/qmradio.h"
#include "brevant/ui/spineditwnd.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/localstring.h"
#include "common/qmmsg.h"
#include "common/serversend.h"

namespace {

constexpr int kOff = 0;
constexpr int kOn = 1;
constexpr int kFull = 100;
constexpr int kLeftFormat = 17;
constexpr COLORREF kDeleteTint = 255;

}  // namespace

CSceneDeviceRow::CSceneDeviceRow(CQMWindow* parent, const CQMRect& rect, const CQMString& name, std::int32_t sceneId,
                                 const CSceneDeviceRecord& device)
    : CQMWindow(parent, rect, kKindPlain), m_nSceneId(sceneId), m_nDeviceId(device.id), m_nValue(device.value) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    CQMRect r = GetClientRect();
    m_pDelete = new CQM3DButton(this, r.BreakOffRight(m_height + kGap, kGap), kCmdDelete);
    m_pDelete->SetIcon(CQMString("MAIN\\96PT\\TRANSPORT\\DELETE"), -1);
    m_pDelete->SetTint(kDeleteTint);
    AddChild(m_pDelete);
    const int font = CTheme::CurrentMetric(7);
    auto* label = new CTextLabel(this, r.BreakOffLeft(r.width / 2, 0), name);
    label->SetFontSize(font);
    label->SetTextFormat(kLeftFormat);
    AddChild(label);
    if (!device.Dims()) {
        m_pOnOff = new CQMRadio(this, r, kCmdOnOff, 2, 0);
        m_pOnOff->SetItemText(kOff, LoadLocalString("Off", "Lighting", 0));
        m_pOnOff->SetItemText(kOn, LoadLocalString("On", "Lighting", 0));
        m_pOnOff->SetSelection(m_nValue == lighting::kOff ? kOff : kOn, 0);
        AddChild(m_pOnOff);
        return;
    }
    m_pSlider = new CSpinEditWnd(this, r, kCmdLevelReleased, 0, kFull, -1, -1, -1, CSpinEditWnd::kPlain, kSliderFlags,
                                 nullptr);
    m_pSlider->SetFontSize(font);
    m_pSlider->SetTextColor(CTheme::CurrentColour(1));
    const int level = LevelOf(m_nValue);
    m_pSlider->SetValue(level, 0, 1, kLevelMs);
    ShowLevelText(level);
    AddChild(m_pSlider);
}

int CSceneDeviceRow::LevelOf(int value) {
    if (value == lighting::kOn) return kFull;
    if (value >= lighting::kDimmedBase && value <= lighting::kDimmedBase + kFull) return value - lighting::kDimmedBase;
    return 0;
}

void CSceneDeviceRow::ShowLevelText(int level) {
    CQMString text(CQMSTRING_WCHAR);
    if (level == 0)
        text = LoadLocalString("Off", "Lighting", 0);
    else
        text.Format(u"%d %%", level);
    m_pSlider->SetText(text, 0, IsOnScreen());
}

int CSceneDeviceRow::OnCommand(int id, int) { return Handle(id) ? 1 : 0; }

CQMWindow* CSceneDeviceRow::SendCommand(int id) {
    if (Handle(id)) return this;
    return CQMWindow::SendCommand(id);
}

bool CSceneDeviceRow::Handle(int id) {
    switch (id) {
        case kCmdDelete:
            SendInts(0, kMsgRemove, {m_nSceneId, m_nDeviceId});
            // The editor reads the scene back, and this row goes with it.
            CQMWindow::SendCommand(kCmdRefresh);
            return true;
        case kCmdOnOff:
            if (!m_pOnOff) return true;
            m_nValue = m_pOnOff->GetSelection() == kOff ? lighting::kOff : lighting::kOn;
            SendLevel(1);
            return true;
        case kCmdLevelMoved:
        case kCmdLevelReleased: {
            if (!m_pSlider) return true;
            const int level = m_pSlider->GetValue();
            m_nValue = level == 0 ? lighting::kOff : lighting::kDimmedBase + level;
            ShowLevelText(level);
            SendLevel(id == kCmdLevelReleased ? 1 : 0);
            return true;
        }
        default: return false;
    }
}

void CSceneDeviceRow::SendLevel(int final) {
    CQMMSG record = IntRecord(0, kMsgSetLevel, {m_nSceneId, m_nDeviceId, m_nValue});
    record.PutByte(static_cast<std::uint8_t>(final));
    SendToServer(record);
}
