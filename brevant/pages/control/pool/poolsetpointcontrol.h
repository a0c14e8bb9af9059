#pragma once
#include "brevant/pages/control/climate/setpointcontrol.h"

class CPoolModel;

// The water temperature of one body with its heat and cool set points, in whole degrees. A
// let-go arrow sends the set point at once.
class CPoolSetPointControl : public CSetPointControl {
public:
    static constexpr int kTypeCool = 1;
    static constexpr int kTypeHeat = 2;
    static constexpr int kCoolOnPoolOnlyLine = 129;

    // Box A holds the cool record, box B the heat record.
    CPoolSetPointControl(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, const CHVACSetPoint* cool,
                         const CHVACSetPoint* heat, int body, int layoutMode, const CQMString& title, int titleStyle,
                         int boxStyle);

    CQMString FormatValue(int value) override;
    void CommitValue(int typeId, int value) override;

private:
    int m_nBody;
    CPoolModel* m_pModel;  // the tile's
};
