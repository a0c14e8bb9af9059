#pragma once
#include "brevant/pages/media/tuner/tunerpreset.h"
#include "brevant/ui/popupwnd.h"

class CAudioZoneData;
class CEntryFieldWnd;
class CTunerPresetList;

// Renames a tuner favourite with the on-screen keyboard, or deletes it. The field's end is acted
// on at the next idle pass, after the keyboard's own handling has run out. It keeps its own copy
// of the preset: a new list from the controller may replace the list's while it is open.
class CTunerPresetEditPopup : public CPopupWnd {
public:
    static constexpr int kSave = 1301;
    static constexpr int kDelete = 1302;
    static constexpr int kFieldDone = 1303;
    static constexpr int kCancel = 1311;
    static constexpr int kFieldCancelled = 1312;
    static constexpr int kKeyboardHeight = 250;
    static constexpr int kDeleteWidth = 80;
    static constexpr int kLabelWidth = 200;

    CTunerPresetEditPopup(CQMWindow* parent, const CQMRect& rect, const CQMString& title, CTunerPresetList* list,
                          const CTunerPreset* preset, CAudioZoneData* zone);

    void BeginEdit();
    CEntryFieldWnd* GetEntryField() const { return m_pField; }
    CTunerPresetList* GetList() const { return m_pList; }

    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;

private:
    CEntryFieldWnd* m_pField = nullptr;  // a child
    CTunerPresetList* m_pList;
    CTunerPreset m_preset;
    int m_bPending = 0;
    int m_nPendingAction = 0;  // 1 save, 0 cancel
};
