#pragma once
#include "brevant/pages/control/pool/poolhistoryview.h"

// The pool's temperature history: the outside, pool and spa temperatures as curves, and when
// the pool, the spa, the second heat source, the heater and the lights were on.
class CPoolHeaterHistory : public CPoolHistoryView {
public:
    // value series
    static constexpr int kOutside = 0;
    static constexpr int kPoolTemperature = 1;
    static constexpr int kSpaTemperature = 3;
    static constexpr int kValueSeries = 5;
    // state series
    static constexpr int kSecondSource = 2;
    static constexpr int kStateSeries = 5;
    static constexpr int kNoSampleMin = 80;
    static constexpr int kNoSampleMax = 100;
    static constexpr int kMinFont = 20;
    static constexpr int kMaxFont = 28;

    CPoolHeaterHistory(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);

    // The scale of the samples' range widened to whole tens beyond it; 80..100 without samples.
    static void ScaleOf(const PoolValueSeries& values, int& minimum, int& maximum);
    // The label step, 5, 10 or 20 degrees, for a span over the height.
    static int LabelStep(int height, int span);
    // The labels' font for the step: its spacing less 2, within 20..28.
    static int LabelFontSize(int step, int height, int span);

    void BuildValueAxis(int top, int bottom) override;
    CQMString FormatValue(int value) override;
    CQMString FormatAxisValue(int value) override { return FormatValue(value); }
    void DrawCursorValues(CQMDC* dc, int cursorX, int, std::vector<CQMRect>& boxes, int top, int bottom) override;

    bool HasSecondSource() const;

protected:
    int StateRowCount() const override { return HasSecondSource() ? kStateSeries : kStateSeries - 1; }
    int StateRow(int series) const override;
    bool IsDrawn(int series) const override {
        return series == kOutside || series == kPoolTemperature || series == kSpaTemperature;
    }
    void ComputeScale() override;
};
