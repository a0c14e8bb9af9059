#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/frame/timeview.h"
#include "brevant/pages/security/securityhistoryrecord.h"
#include "common/messagesink.h"

class CSecurityNameList;
class CTimeRangeTable;

// The security page's history: when the partition was armed, not ready, in alarm and in fire
// alarm (rows 0-3), and below an empty row when each zone was faulted, one 28-pixel row per
// zone, over the page's time window. The rows scroll when they are taller than the plot.
class CSecurityHistoryView : public CTimeView {
public:
    static constexpr std::int16_t kMsgRequest = 1076;
    static constexpr std::int16_t kMsgHistory = 1077;
    static constexpr int kRowHeight = 28;
    static constexpr int kTrackRows = 4;
    static constexpr int kFirstZoneRow = 5;
    static constexpr int kLabelWidth = 100;

    CSecurityHistoryView(CQMWindow* parent, const CQMRect& rect, CTimeZoom* zoom, int partitionId, int systemId);
    ~CSecurityHistoryView() override;

    // 1076 {partition, loaded start, loaded end} from the view's sink.
    void RequestHistory();
    void OnMessage(CQMMSG* record);
    // A reply's data taken in; a reply cut short keeps the label column and the scroll range.
    void TakeHistory(CSecurityHistoryData& data, bool whole);

    // A new start asks for the range; the same start only shows the rows again.
    void OnRangeRequested(const CQMTime& start, const CQMTime& end) override;
    void OnRangeChanged(const CQMTime& start, const CQMTime& end, int byUser) override;
    void Refresh() override;
    int GetImageHeight() const override;
    void DrawPlotContent(CQMDC* dc, int top, int bottom) override;
    void DrawCursorValues(CQMDC* dc, int cursorX, int, std::vector<CQMRect>& boxes, int top, int bottom) override;

    CQMRect GetRowRect(int row) const;
    CQMRect GetLabelRect(int row) const;
    int ContentHeight() const { return m_nContentHeight; }
    // The readout of a span: "3/14 9:05:00 AM - 3/14 9:40:00 AM".
    static CQMString RangeText(const CQMTime& start, const CQMTime& end);

    const std::vector<CSecurityStateRecord>& GetStates() const { return m_states; }
    int GetZoneRowCount() const { return static_cast<int>(m_zoneRows.size()); }
    const CTimeRangeTable* GetZoneRow(int index) const { return m_zoneRows[static_cast<std::size_t>(index)].get(); }
    CSecurityNameList* GetNames() const { return m_pNames.get(); }
    std::int16_t GetSinkID() const { return m_sink.ID(); }
    const CQMTime& GetLoadedStart() const { return m_loadedStart; }
    COLORREF GetTrackColour(int track) const { return m_trackColours[track]; }
    static COLORREF ZoneRowColour(int zoneRow);
    static COLORREF ReadoutColour(int zoneRow);

private:
    class Sink : public CMessageSink {
    public:
        explicit Sink(CSecurityHistoryView* view) : m_pView(view) {}
        void OnMessage(CQMMSG* record) override { m_pView->OnMessage(record); }

    private:
        CSecurityHistoryView* m_pView;
    };

    void StartLoading(const CQMTime& start, const CQMTime& end);
    void ShowRows();
    void AddTracks();
    void UpdateScrollBar();
    void DrawRowBands(CQMDC* dc, int top, int bottom);
    void DrawStateTracks(CQMDC* dc);
    void DrawZoneRows(CQMDC* dc, int bottom);
    // The bar in the row between the times, clamped to the plot; none when it starts past it.
    void DrawBar(CQMDC* dc, int row, const CQMTime& start, const CQMTime& end, COLORREF colour);

    Sink m_sink;
    int m_bSinkRegistered = 0;
    std::vector<std::unique_ptr<CTimeRangeTable>> m_zoneRows;
    std::vector<CSecurityStateRecord> m_states;
    int m_nPartitionID;
    [[maybe_unused]] int m_nSystemID;  // kept beside the partition; the names list reads it
    CQMTime m_loadedStart;
    CQMTime m_loadedEnd;
    COLORREF m_trackColours[kTrackRows] = {};
    std::unique_ptr<CSecurityNameList> m_pNames;
    int m_nContentHeight = 0;
};
