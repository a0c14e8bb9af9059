#include "brevant/pages/media/tuner/tunerpreseteditpopup.h"

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/tuner/tunerkind.h"
#include "brevant/pages/media/tuner/tunerpresetlist.h"
#include "brevant/ui/entryfieldwnd.h"
#include "brevant/ui/keyboardwnd.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/localstring.h"

namespace {

// The name without the "%d. " that numbered slots are shown with.
CQMString BareName(const CTunerPreset& preset) {
    CQMString name(preset.name);
    CQMString number;
    number.Format(u"%d. ", preset.index + 1);
    name.ToWide();
    number.ToWide();
    if (name.GetLength() >= number.GetLength() && name.Left(number.GetLength()) == number)
        return name.Mid(number.GetLength(), name.GetLength() - number.GetLength());
    return name;
}

}  // namespace

CTunerPresetEditPopup::CTunerPresetEditPopup(CQMWindow* parent, const CQMRect& rect, const CQMString& title,
                                             CTunerPresetList* list, const CTunerPreset* preset,
                                             CAudioZoneData* zone)
    : CPopupWnd(parent, rect, title), m_pList(list) {
    if (preset) m_preset = *preset;
    const int gap = CTheme::CurrentMetric(39);
    const bool numbered = zone && (zone->GetSourceWord() & tuner::kNumberedPresets);
    CQMRect rest{0, 0, m_width, m_height};
    const CQMRect keys = rest.BreakOffBottom(kKeyboardHeight, 0);
    if (!numbered) {
        CQMRect remove = rest.BreakOffRight(kDeleteWidth, 0);
        remove.Inset(0, gap);
        AddTextButton(remove, kDelete, LoadLocalString("Delete\\nPreset", "Media Tuner", 0));
        rest.Inset(10, 10);
    }
    const int font = CTheme::CurrentMetric(4);
    CreateLabelAligned(rest.BreakOffLeft(kLabelWidth, 0), LoadLocalString("Preset Name:", "Media Tuner", 0), font, 0);
    CQMString name = numbered ? BareName(m_preset) : m_preset.name;
    m_pField = new CEntryFieldWnd(this, rest, name, kFieldDone, kNoCommand, -1);
    m_pField->SetFontSize(font);
    AddChild(m_pField);
    AddChild(new CKeyboardWnd(this, keys, m_pField, LoadLocalString("Save", "Media", 0)));
}

void CTunerPresetEditPopup::BeginEdit() {
    m_pField->Activate();
    m_pField->Invalidate();
}

CQMWindow* CTunerPresetEditPopup::SendCommand(int id) {
    switch (id) {
        case kFieldDone:
        case kFieldCancelled:
            m_bPending = 1;
            m_nPendingAction = id == kFieldDone && !m_pField->IsCancelled() ? 1 : 0;
            return this;
        case kSave:
            SetFocusWnd(nullptr);
            if (m_pList) m_pList->RenamePreset(&m_preset, m_pField->GetText());
            if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
            return this;
        case kDelete:
            SetFocusWnd(nullptr);
            if (m_pList) m_pList->DeletePreset(&m_preset);
            if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
            return this;
        case kCancel:
            SetFocusWnd(nullptr);
            if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
            return this;
        default: return CPopupWnd::SendCommand(id);
    }
}

int CTunerPresetEditPopup::OnIdle(int busy) {
    if (m_bPending) {
        m_bPending = 0;
        // The close deletes this popup: nothing of it is touched after the command.
        SendCommand(m_nPendingAction ? kSave : kCancel);
        return -1;
    }
    return CPopupWnd::OnIdle(busy);
}
