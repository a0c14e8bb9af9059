#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/frame/timeview.h"
#include "common/messagesink.h"
#include "common/qmtime.h"

class CPoolModel;
class CTimeStateSeries;
class CTimeValueSeries;

using PoolValueSeries = std::vector<std::unique_ptr<CTimeValueSeries>>;
using PoolStateSeries = std::vector<std::unique_ptr<CTimeStateSeries>>;

// The base of the pool's history time lines: value series drawn as curves on a scale of whole
// units over state series in rows of one label line at the plot's bottom. It asks the
// controller for the range shown (from an hour before it) and again whenever another is wanted.
class CPoolHistoryView : public CTimeView, public CMessageSink {
public:
    static constexpr int kRightMargin = 70;
    static constexpr COLORREF kTrackGrey = 0xC8C8C8;
    static constexpr COLORREF kLabelGrey = 0x969696;

    CPoolHistoryView(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, std::int16_t requestId,
                     std::int16_t replyId);
    ~CPoolHistoryView() override;

    // The value series, then the state series, in order; each stops where the record does.
    static void ReadSeries(CQMMSG& record, PoolValueSeries& values, PoolStateSeries& states);
    // The y of each unit of the scale, bottom to top, over the height.
    static std::vector<int> BuildScaleTable(int minimum, int maximum, int bottom, int height);

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int) override {}

    void OnRangeRequested(const CQMTime& start, const CQMTime& end) override;
    void OnRangeChanged(const CQMTime& start, const CQMTime& end, int byUser) override;
    int ValueToY(int value) const override;
    int UseCompactBands() const override { return 1; }
    int GetStateBandCount() const override { return StateRowCount(); }
    void DrawPlotContent(CQMDC* dc, int top, int bottom) override;

    const CQMTime& GetRequestedStart() const { return m_requestedStart; }
    const CQMTime& GetRequestedEnd() const { return m_requestedEnd; }
    int GetValueCount() const { return static_cast<int>(m_values.size()); }
    int GetStateCount() const { return static_cast<int>(m_states.size()); }
    CTimeValueSeries* GetValueSeries(int i) const { return m_values[static_cast<std::size_t>(i)].get(); }
    CTimeStateSeries* GetStateSeries(int i) const { return m_states[static_cast<std::size_t>(i)].get(); }
    // The curves' band: from the plot's top to above the state rows.
    int ValueBottom() const;
    int ValueHeight() const { return ValueBottom() - m_nTopMargin; }

protected:
    // The plot's top: the legend's line and its gaps.
    static int PlotTop();
    virtual int StateRowCount() const = 0;
    // The state row of a series; -1 for one not shown.
    virtual int StateRow(int series) const { return series; }
    // Whether a value series is drawn (all enter the scale).
    virtual bool IsDrawn(int series) const = 0;
    // After a reply is read: the scale from the samples.
    virtual void ComputeScale() = 0;

    // Asks for the range last requested.
    void Request();
    // The scale's range and its table over the curves' band.
    void SetScale(int minimum, int maximum);
    // Tracks over the state rows, their duty labels, the scale when needed and its labels.
    void Layout();

    CPoolModel* m_pModel;  // the tile's
    PoolValueSeries m_values;
    PoolStateSeries m_states;

private:
    bool IsRequested(const CQMTime& start, const CQMTime& end) const {
        return start == m_requestedStart && end == m_requestedEnd;
    }
    void Remember(const CQMTime& start, const CQMTime& end);

    std::int16_t m_nRequestId;
    std::int16_t m_nReplyId;
    CQMTime m_requestedStart;
    CQMTime m_requestedEnd;
    std::vector<int> m_scaleTable;
    int m_bScaleNeeded = 0;
};
