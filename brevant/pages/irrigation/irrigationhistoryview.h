#pragma once
#include <vector>

#include "brevant/frame/timeview.h"
#include "brevant/pages/irrigation/irrigationhistory.h"
#include "common/messagesink.h"
#include "common/qmtime.h"

class CQMScrollBar;
class CTimeRangeTable;

// The history view of the irrigation page: a time line with four rows of controller states
// ("Not Ready", "Off", "Run Program", "Manual"), a blank row, and one row per zone with its
// watering spans, the rain sensor's row highlighted. It asks the controller for the range shown
// and again only for a range outside the one it loaded.
class CIrrigationHistoryView : public CTimeView, public CMessageSink {
public:
    static constexpr int kRowHeight = 28;
    static constexpr int kStateRows = 4;
    static constexpr int kFirstZoneRow = 5;
    static constexpr int kLabelColumn = 100;
    static constexpr int kScrollBarWidth = 33;
    static constexpr int kScrollBarFromRight = 48;

    CIrrigationHistoryView(CQMWindow* parent, const CQMRect& rect);
    ~CIrrigationHistoryView() override;

    // 12049 for the loaded range, from this view's sink.
    void RequestHistory();
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int) override {}

    // The time line's hooks.
    void OnRangeRequested(const CQMTime& start, const CQMTime& end) override;
    void OnRangeChanged(const CQMTime& start, const CQMTime& end, int byUser) override;
    void DrawBackgroundHook(CQMDC* dc, int, int x0, int x1, int top, int bottom) override;
    void DrawPlotContent(CQMDC* dc, int top, int bottom) override;
    void DrawCursorValues(CQMDC* dc, int cursorX, int, std::vector<CQMRect>& boxes, int top, int bottom) override;
    int GetImageHeight() const override { return m_nContentHeight; }

    // Row i of the content: its band across the view, 2 pixels in at top and bottom; the label
    // and the plot parts of it.
    CQMRect GetRowRect(int row) const;
    CQMRect GetLabelRect(int row) const;
    CQMRect GetPlotRect(int row, int top) const;
    // The colour of a row, and of its bands.
    COLORREF RowColour(int row) const;

    const CIrrigationHistory& GetHistory() const { return m_history; }
    int GetRainRow() const { return m_history.rainRow; }
    int GetContentHeight() const { return m_nContentHeight; }
    const CQMTime& GetLoadedStart() const { return m_loadedStart; }
    const CQMTime& GetLoadedEnd() const { return m_loadedEnd; }
    // The readout of a zone at the cursor: "month/day time - month/day time", empty when the
    // zone has no span there.
    CQMString ReadoutAt(const CTimeRangeTable& zone, int x) const;

private:
    void AddTracks();
    void FitContent();
    void DrawRanges(CQMDC* dc, const CTimeRangeTable& zone, COLORREF colour, const CQMRect& rect);
    bool Covers(const CQMTime& start, const CQMTime& end) const { return start >= m_loadedStart && end <= m_loadedEnd; }

    CIrrigationHistory m_history;
    CQMTime m_loadedStart;
    CQMTime m_loadedEnd;
    int m_nContentHeight;
    COLORREF m_stateColours[5];
    CQMScrollBar* m_pBar = nullptr;  // a child
};
