#pragma once
#include "brevant/ui/qmwindow.h"

class CHVACScheduleDay;
class CTextLabel;
class CThermostat;

// One field of a schedule entry (a set point, the fan, the mode or the time) between a LEFT and a
// RIGHT arrow, each half of the row stepping it while held.
class CHVACFieldStepper : public CQMWindow {
public:
    static constexpr int kCmdRight = 1000;
    static constexpr int kCmdLeft = 1001;
    static constexpr std::uint32_t kButtonStyle = 0x401;

    CHVACFieldStepper(CQMWindow* parent, const CQMRect& rect, CThermostat* model, int fieldCode, int entry);

    // A new day shows at once; the first one is shown without a repaint.
    void SetDay(CHVACScheduleDay* day);
    // The label takes the field's text, repainted when asked.
    void Update(int redraw);

    int GetFieldCode() const { return m_nFieldCode; }
    CTextLabel* GetValueLabel() const { return m_pValue; }
    CQMWindow* GetArrowStrip() const { return m_pStrip; }

    // Every command ends here: an arrow steps by its repeat count.
    int OnCommand(int id, int count) override;
    CQMWindow* SendCommand(int id) override;

private:
    int m_nFieldCode;
    int m_nEntry;
    CHVACScheduleDay* m_pDay = nullptr;  // the model's
    CTextLabel* m_pValue;                // a child
    CThermostat* m_pModel;
    CQMWindow* m_pStrip;  // a child
};
