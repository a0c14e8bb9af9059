#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/frame/timeview.h"
#include "brevant/pages/control/climate/hvacscaletable.h"
#include "common/messagesink.h"
#include "common/qmtime.h"

class CHVACHistoryConfig;
class CTimeStateSeries;
class CTimeValueSeries;

// The "History" view of the HVAC page: the thermostat's recorded temperatures as curves and its
// on/off states (heating, cooling, fan) as bands over the shared time window, as the history
// configuration names them. Samples are asked for each span the held ones do not cover.
class CHVACHistoryView : public CTimeView, public CMessageSink {
public:
    static constexpr int kRightMargin = 40;
    static constexpr std::int16_t kMsgSamples = 2002;
    static constexpr std::int16_t kMsgSummary = 2003;
    static constexpr std::int16_t kMsgSummaryRequest = 2104;
    static constexpr std::int16_t kMsgPending = 9513;
    static constexpr int kSummaryWidth = 250;
    static constexpr COLORREF kGrey = 0xC8C8C8;
    static constexpr COLORREF kSecondSummaryColour = 0xFF0000;
    static constexpr COLORREF kFirstSummaryColour = 0xFF;

    CHVACHistoryView(CQMWindow* parent, const CQMRect& rect, const CHVACHistoryConfig& config, int thermostatId,
                     CTimeZoom* zoom);
    ~CHVACHistoryView() override;

    void OnMessage(CQMMSG* record) override;

    void OnRangeRequested(const CQMTime& start, const CQMTime& end) override;
    void OnRangeChanged(const CQMTime& start, const CQMTime& end, int byUser) override;
    // A view hidden while it waits shows the busy sign again when it comes back.
    void OnShow(int show, int force) override;
    void DrawBackgroundHook(CQMDC* dc, int, int x0, int x1, int top, int bottom) override;
    CQMString FormatValue(int value) override;
    CQMString FormatAxisValue(int value) override { return FormatValue(value); }
    void Draw(CQMDC* dc) override;
    void DrawPlotContent(CQMDC* dc, int top, int bottom) override;
    void DrawCursorValues(CQMDC* dc, int cursorX, int, std::vector<CQMRect>& boxes, int top, int bottom) override;
    int ValueToY(int value) const override;
    int UseCompactBands() const override { return GetValueSeriesCount() > 0; }
    int GetStateBandCount() const override { return GetStateSeriesCount(); }

    int GetValueSeriesCount() const { return static_cast<int>(m_values.size()); }
    int GetStateSeriesCount() const { return static_cast<int>(m_states.size()); }
    CTimeValueSeries* GetValueSeries(int i) const { return m_values[static_cast<std::size_t>(i)].get(); }
    CTimeStateSeries* GetStateSeries(int i) const { return m_states[static_cast<std::size_t>(i)].get(); }
    const CQMTime& GetRequestedStart() const { return m_requestedStart; }
    const CQMTime& GetRequestedEnd() const { return m_requestedEnd; }
    const CHVACScaleTable& GetScale() const { return m_scale; }
    int GetPending() const { return m_nPending; }
    int SummaryWanted() const { return m_bSummary; }
    const CQMString& GetFirstSummary() const { return m_strFirstSummary; }
    const CQMString& GetSecondSummary() const { return m_strSecondSummary; }
    // The bottom of the curves' span: above the state tracks and their markers.
    int CurveBottom() const;

    // The top margin the configuration asks for: room for the legend above curves.
    static int TopMarginFor(const CHVACHistoryConfig& config);

private:
    void RequestSamples();
    void ShowBusy(int on);
    void ReadSamples(CQMMSG& record);
    void ReadSummary(CQMMSG& record);
    bool Covers(const CQMTime& start, const CQMTime& end) const { return start >= m_requestedStart && end <= m_requestedEnd; }
    void ClearSummary();
    bool RebuildScale();
    void RebuildTracks();
    bool CanRepaint();

    int m_nThermostatID;
    const CHVACHistoryConfig& m_config;
    int m_nPending = 0;
    int m_bWaiting = 0;  // from each request until its samples or the end of the pending work
    std::vector<std::unique_ptr<CTimeValueSeries>> m_values;
    std::vector<std::unique_ptr<CTimeStateSeries>> m_states;
    CQMTime m_requestedStart;
    CQMTime m_requestedEnd;
    CHVACScaleTable m_scale;
    int m_bRescale = 1;
    int m_bSummary = 0;
    CQMString m_strFirstSummary;
    CQMString m_strSecondSummary;
};
