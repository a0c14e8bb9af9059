#pragma once
#include "brevant/pages/control/pool/poolhistoryview.h"

// The pool's chemistry history: pH and ORP on one common scale of 0..100 (6.90 to 7.90 pH,
// 550 to 900 mV) and when their feeders ran.
class CPoolChemHistory : public CPoolHistoryView {
public:
    static constexpr int kPh = 0;
    static constexpr int kOrp = 1;
    static constexpr int kScaleMin = -5;
    static constexpr int kScaleMax = 105;
    static constexpr int kPhLabels = 6;
    static constexpr int kOrpLabels = 8;

    CPoolChemHistory(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);

    // pH in hundredths and ORP in mV onto the common scale, clamped into 0..100.
    static void Normalise(PoolValueSeries& values);
    // The height of each ORP label for a plot height.
    static int OrpLabelHeight(int plotHeight);

    void BuildValueAxis(int top, int bottom) override;
    CQMString FormatValue(int value) override;
    CQMString FormatAxisValue(int value) override;
    void DrawCursorValues(CQMDC* dc, int cursorX, int, std::vector<CQMRect>& boxes, int top, int bottom) override;

    // The readout of a value of the common scale for the series.
    static CQMString ReadoutText(int series, int value);

protected:
    int StateRowCount() const override { return 2; }
    bool IsDrawn(int) const override { return true; }
    void ComputeScale() override;

private:
    int m_nReadoutSeries = -1;  // while the readouts are drawn
};
