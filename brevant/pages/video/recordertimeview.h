#pragma once
#include <cstdint>
#include <memory>

#include "brevant/frame/timeview.h"
#include "brevant/pages/video/nibblearray.h"
#include "common/qmtime.h"

class CDIBDC;
class CQMMSG;
class CRecorderWnd;

// The recorder's time line: a band of what the camera recorded (and how eventful it was) along
// the visible time, asked for three view widths at a time, and a cursor at the playback position
// that the user drags to seek. It scrolls no further back than the recording and no further on
// than half a span past the present.
// recordertimeview.cpp: the map and the band; recordertimeviewcursor.cpp: the cursor and the pen.
class CRecorderTimeView : public CTimeView {
public:
    static constexpr int kEdgePixels = 10;
    static constexpr int kCursorTop = 5;
    static constexpr int kCursorRadius = 10;
    static constexpr int kCursorAlpha = 128;
    static constexpr int kCentreLineAlpha = 200;
    static constexpr COLORREF kCentreLineColour = 0xFFC8C8;
    static constexpr int kBandFrameColour = 41;
    static constexpr int kRecordedBit = 0x8;
    static constexpr int kEventLevels = 7;
    static constexpr int kStartBehindMinutes = 5;

    CRecorderTimeView(CQMWindow* parent, const CQMRect& rect, CRecorderWnd* owner);
    ~CRecorderTimeView() override;

    // Asks the map for three widths around the visible one.
    void Reload();
    void OnMapReply(CQMMSG* record);
    // The playback position (a negative state keeps the last one).
    void SetCursor(const CQMTime& time, int state);
    const CQMTime& GetCursorTime() const { return m_cursorTime; }
    int GetCursorX() const { return TimeToX(m_cursorTime); }
    int IsDragging() const { return m_bDragging; }
    int IsRequestPending() const { return m_bRequestPending; }
    const CQMTime& GetRequestedStart() const { return m_requestedStart; }
    const CQMTime& GetRequestedEnd() const { return m_requestedEnd; }
    int GetMapSpan() const { return m_nMapSpan; }
    const CNibbleArray& GetMap() const { return m_map; }
    CDIBDC* GetBandImage() const { return m_pBand.get(); }
    // The band's base colour, around and between the recorded columns.
    static COLORREF BandColour();
    // The view's own window, centred on the time within the scroll limits.
    void ScrollToTime(const CQMTime& time);

    void Draw(CQMDC* dc) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenMove(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    int OnIdle(int busy) override;

    // Hooks of the base view.
    void OnRangeChanged(const CQMTime& start, const CQMTime& end, int byUser) override;
    int OnZoomIn() override;
    void DrawPlotContent(CQMDC* dc, int top, int bottom) override;
    void GetLatestTime(CQMTime& out, std::int32_t spanMinutes) override;
    void GetEarliestTime(CQMTime& out, std::int32_t spanMinutes) override;
    int GetLabelColumnWidth() const override { return 0; }
    void DrawTracks(CQMDC*) override {}

private:
    void DrawBandImage();
    // p: the view's height less the axis band.
    int CursorExtent() const { return m_height - GetAxisBandHeight(); }
    void DrawCursor(CQMDC* dc);
    // The strip of the plot between the two positions, cursor included, drawn again.
    void RedrawStrip(int x1, int x2);
    void EndDrag();

    CRecorderWnd* m_pOwner;
    CQMTime m_cursorTime;
    int m_nState = -1;
    int m_bDragging = 0;
    int m_nGrabOffset = 0;
    int m_bPositioned = 0;
    int m_bRequestPending = 0;
    CQMTime m_requestedStart;
    CQMTime m_requestedEnd;
    CQMTime m_mapStart;
    CQMTime m_mapEnd;
    CQMTime m_mapOrigin;
    int m_nMapSpan = 1;
    CNibbleArray m_map;
    std::unique_ptr<CDIBDC> m_pBand;
};
