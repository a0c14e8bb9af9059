#pragma once
#include "brevant/core/sink.h"
#include "brevant/pages/control/climate/setpointcontrol.h"

class CThermostat;

// The set-point control of one thermostat: the measured value and the set points of the HVAC
// mode (kind 1, temperature) or both humidity set points (kind 2), placed, shown and hidden by
// the mode, with arrows only where the mode allows a change; a let-go arrow sends the value.
class CHVACSetPointView : public CSetPointControl, public CObjectSink {
public:
    CHVACSetPointView(CQMWindow* parent, const CQMRect& rect, CThermostat* model, const CHVACSetPoint* recordA,
                      const CHVACSetPoint* recordB, int kind, const CQMString& title);
    ~CHVACSetPointView() override;

    CQMString FormatValue(int value) override;
    CQMString GetStatusText() override;
    CQMString GetHeadingText() override;
    void CommitValue(int typeId, int value) override;
    int GetStep() override;

    // Places the children by the model's mode and takes its values.
    void OnSinkNotify();
    int IsLaidOut() const { return m_bLaidOut; }
    int NotifyState(int item, int flags, void*) override { return NotifyState(item, flags); }
    int NotifyState(int, int) override {
        OnSinkNotify();
        return 1;
    }
    int OnIdle(int busy) override;

private:
    bool IsOffline() const;
    const CQMString& ValueLabel() const;
    int ShownValue() const;

    int m_nKind;
    int m_bLaidOut = 0;
    CThermostat* m_pModel;
};
