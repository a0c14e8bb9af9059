#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "brevant/ui/qmwindow.h"
#include "common/qmstring.h"
#include "common/qmtime.h"

class CBusySpinner;
class CDIBDC;
class CTextEntry;
class CTimeNavBar;
class CTimeStateSeries;
class CTimeTrack;
class CTimeValueSeries;
class CTimeZoom;

// The base of every history time line: a plot of one stretch of past time (its CTimeZoom), with
// a track-label column at its left, a legend band above and the axis band below. It maps times
// to x positions and back, turns touches in the plot into a cursor or a selected range, shows a
// spinner while data loads, and tells the derived view through its hooks when a range is wanted.
class CTimeView : public CQMWindow {
public:
    // Touch states.
    static constexpr int kTouchIdle = 0;
    static constexpr int kTouchCursor = 1;
    static constexpr int kTouchPressed = 2;
    static constexpr int kTouchSelecting = 3;

    static constexpr std::uint32_t kCursorHoldMs = 300;   // a press held still this long shows the cursor
    static constexpr std::uint32_t kSelectWithinMs = 500;  // a drag must start this soon to select
    static constexpr int kSelectMovePixels = 10;
    static constexpr int kMinSelectionPixels = 10;
    static constexpr int kMinSelectionMinutes = 1;
    static constexpr int kMinRangeMinutes = 5;
    static constexpr int kSpinnerSize = 40;
    static constexpr int kMinLabelColumn = 100;
    static constexpr int kEarliestDays = 2000;

    // Without a zoom the view makes its own, the day up to now, and deletes it with itself; a
    // zoom that a page shares among its views stays the page's.
    CTimeView(CQMWindow* parent, const CQMRect& rect, CTimeZoom* zoom, int rightMargin, int topMargin);
    ~CTimeView() override;

    // The axis band: 2 x the top bar's height, at most 48 (60 on screens of 600 lines or more).
    static int AxisHeight();
    static int LabelFont();
    static int LabelRowHeight();
    // The label column fitted to the widest text (with " 100%" when percentages are shown);
    // the list is emptied. A new width drops the plot images.
    void FitLabelColumn(std::vector<CQMString>& texts, int withPercentages);

    CTimeZoom* GetZoom() const { return m_pZoom; }
    int GetTopMargin() const { return m_nTopMargin; }
    int GetRightMargin() const { return m_nRightMargin; }
    int GetAxisBandHeight() const { return m_nAxisHeight; }
    int GetTouchState() const { return m_nTouchState; }
    int IsImageDirty() const { return m_bImageDirty; }
    int NeedsOverlayRefresh() const { return m_bOverlayRefresh; }
    CDIBDC* GetPlotImage() const { return m_pPlotImage.get(); }
    // later - earlier, signed, in the unit (100-ns counts a unit), truncated towards zero.
    static std::int64_t UnitsBetween(const CQMTime& earlier, const CQMTime& later, std::uint64_t unit);

    // The navigation bar in the axis band, made again on each call (painted at once when asked);
    // the first paint makes it.
    CTimeNavBar* CreateNavBar(int paintNow);
    CTimeNavBar* GetNavBar() const { return m_pNavBar; }
    int IsNavAnimating() const;

    // The window's end maps to the plot's last pixel and its start to the first.
    int TimeToX(const CQMTime& time) const;
    CQMTime XToTime(int x) const;

    // A custom window of the range, the old one kept for the next zoom-out, then OnRangeChanged
    // (by user).
    void ShowRange(const CQMTime& start, const CQMTime& end);
    void AnimateZoom(const CTimeZoom& from, const CTimeZoom& to);

    // A spinner of 40 x 40 at the plot's top right while data loads.
    void SetBusy(int on);
    int IsBusy() const { return m_pSpinner != nullptr; }
    CBusySpinner* GetSpinner() const { return m_pSpinner.get(); }

    static CQMTime PresentTime();
    // The plot band, between the top margin and the axis band, repainted by the main window.
    void InvalidatePlot();

    // The base window's slots.
    void Draw(CQMDC* dc) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenMove(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    int OnIdle(int busy) override;
    void OnShow(int show, int force) override;
    // Vertical: the label column and plot move by the change, the rows it uncovers are drawn anew.
    void ScrollTo(CQMDC* dc, int position) override;
    // Lands on a window of the standard span ending at the present time.
    void Refresh() override;

    // Hooks of the derived views.
    virtual int GetLabelColumnWidth() const { return m_nLabelWidth; }
    virtual void OnRangeRequested(const CQMTime&, const CQMTime&) {}
    virtual void OnRangeChanged(const CQMTime& start, const CQMTime& end, int byUser);
    // True when the view zoomed itself; otherwise the caller zooms the window.
    virtual int OnZoomIn() { return 0; }
    virtual void PauseBusy();
    virtual void OnScrollDone();
    virtual void PreparePlotImages();
    virtual void DrawBackgroundHook(CQMDC*, int, int, int, int, int) {}
    virtual void GetLatestTime(CQMTime& out, std::int32_t spanMinutes);
    virtual void GetEarliestTime(CQMTime& out, std::int32_t spanMinutes);
    virtual int GetPlotWidth() const { return m_width - GetLabelColumnWidth() - m_nRightMargin; }
    virtual int GetPlotHeight() const { return m_height - m_nAxisHeight - m_nTopMargin; }
    virtual int GetImageWidth() const { return GetPlotWidth(); }
    virtual int GetImageHeight() const { return GetPlotHeight(); }
    virtual void DrawPlotContent(CQMDC*, int, int) {}
    // The snapshot stretched into columns [left, right) of the target, face colour around it.
    virtual void StretchPlot(CDIBDC* target, CDIBDC* source, int left, int right);
    virtual void DrawTimeGrid(CQMDC* dc, int top, int bottom, int drawLines);
    // The screen plot moved sideways by the offset's change, the uncovered strip from the plot
    // image where it still reaches and the back colour beyond.
    virtual void ScrollPlot(int offset, int previousOffset, CQMDC* dc);

    CDIBDC* GetTintedImage() const { return m_pTintedImage.get(); }

    // State bands: n bands stacked on the plot's bottom, as wide as the label column and plot.
    virtual int UseCompactBands() const { return 0; }
    virtual int GetStateBandCount() const { return 0; }
    virtual CQMRect& GetStateBandRect(CQMRect& out, int index) const;
    virtual CQMRect& GetBandLabelRect(CQMRect& out, int index) const;
    virtual CQMRect& GetBandPlotRect(CQMRect& out, int index) const;
    int MarkerSize() const { return GetStateBandCount() > 0 ? 10 : 0; }
    // The intervals as bands in the rectangle; one ending at or before the last drawn end is
    // left out.
    void DrawStateSeries(CQMDC* dc, const CTimeStateSeries& series, const CQMRect& rect);
    // The colour's gradient tile copied across, then a frame in the colour.
    void FillBand(CQMDC* dc, COLORREF colour, int x, int y, int width, int height);

    // The label column's tracks and the legend band.
    CTimeTrack* AddTrack(const CQMString& name, COLORREF valueColour, const CQMRect& rect, int kind, int fontSize,
                         COLORREF textColour, CTimeTrack* parent);
    void RemoveAllTracks();
    int GetTrackCount() const { return static_cast<int>(m_tracks.size()); }
    CTimeTrack* GetTrack(int index) const { return m_tracks[index].get(); }
    virtual void DrawTracks(CQMDC* dc);
    // colour: an explicit colour or a theme colour index.
    void AddLegendEntry(const CQMString& text, int colour);
    virtual void DrawLegend(CQMDC* dc);
    virtual void DrawLegendEntry(CQMDC* dc, const CTextEntry& entry, const CQMRect& rect);
    // What lies over the plot image goes, so that touches and scrolls work on the bare plot.
    virtual void RestoreLegendArea(CQMDC* dc);
    virtual void BlitTrackBackgrounds(CQMDC* dc);
    // An axis box for the label column between top and bottom, and a label at each grid value.
    virtual void BuildValueAxis(int top, int bottom);
    virtual CQMString FormatAxisValue(int) { return CQMString(""); }
    virtual CQMString FormatValue(int value);
    // The series' share of the visible window as a label track: "Heat 25%".
    void DrawDutyLabel(const CTimeStateSeries& series, const CQMRect& rect, CTimeTrack* parent);

    // The cursor strip or the tinted selection over the plot, with its time boxes, drawn on the
    // screen after every touch change.
    void DrawSelection();
    virtual void DrawCursorValues(CQMDC*, int, int, std::vector<CQMRect>&, int, int) {}
    // The series' value at the cursor in a framed box beside it (rightSide: right of it), moved
    // to the other side while it meets a box already listed; none when it fits nowhere.
    void DrawReadout(CQMDC* dc, const CTimeValueSeries& series, COLORREF colour, int cursorX, int rightSide,
                     std::vector<CQMRect>& boxes, int topLimit, int bottomLimit);
    // Repaints an overlay box from the images: the tinted one inside the selection.
    void RestoreOverlayBox(CQMDC* dc, const CQMRect& box);
    const std::vector<CQMRect>& GetOverlayBoxes() const { return m_overlayBoxes; }

    // The value scale and the services the derived views build on it.
    void SetValueRange(int minimum, int maximum) {
        m_nValueMin = minimum;
        m_nValueMax = maximum;
    }
    int GetValueMin() const { return m_nValueMin; }
    int GetValueMax() const { return m_nValueMax; }
    virtual int ValueToY(int value) const { return value; }
    // 5, 10 or 20: labels at least 28 pixels apart between top and bottom.
    int ValueStep(int top, int bottom) const;
    virtual void DrawValueGrid(CQMDC* dc, int top, int bottom);
    // The interpolated value at the time (whole seconds) and its y; false outside the samples
    // or the scale.
    bool ValueAtTime(const CTimeValueSeries& series, const CQMTime& time, int& value, int& y) const;
    // The smallest and largest values from -29 to 199; false when there is none.
    static bool ValueRangeOf(const CTimeValueSeries& series, int& minimum, int& maximum);
    static int RoundDownTo10(int x);
    static int RoundUpTo10(int x);
    static void ClampSamples(int minimum, int maximum, CTimeValueSeries& series);
    // The curve between the samples; unless fillMode is 2 the area down to fillBottom (mode 1)
    // or up to fillTop (mode 0) is tinted with it. Values on or past the scale's ends lie on
    // fillBottom.
    void DrawValueSeries(CQMDC* dc, CTimeValueSeries& series, COLORREF colour, int smooth, int fillMode,
                         int fillTop, int fillBottom, int yOffset);

protected:
    bool IsInPlot(int x, int y) const;
    // The plot inside its frame, in view coordinates.
    CQMRect InnerPlotRect() const;
    void PlayZoom(const CTimeZoom& from);
    // A touch that ends without a range change: the overlays come back with the next paint.
    void EndTouchUnchanged();
    // Columns [from, to) of the plot (view coordinates) from the image, inside the frame.
    void CopyPlotColumns(CQMDC* dc, CDIBDC* image, int from, int to);
    void DrawTimeBox(CQMDC* dc, const CQMRect& box, const CQMTime& time);
    // Once after each paint, before the first touch or scroll step.
    void RefreshOverlays();

    CTimeZoom* m_pZoom;
    std::unique_ptr<CTimeZoom> m_pOwnedZoom;
    std::uint32_t m_dwPressTick;
    int m_nTouchState = kTouchIdle;
    int m_nAnchorX = 0;   // relative to the plot's left edge
    int m_nCurrentX = 0;
    int m_nTopMargin;
    int m_nRightMargin;
    int m_nAxisHeight;
    int m_nLabelWidth = 0;
    std::unique_ptr<CDIBDC> m_pPlotImage;
    std::unique_ptr<CDIBDC> m_pTintedImage;
    int m_bImageDirty = 1;
    int m_nPrevSelectLeft = 0;
    int m_nPrevSelectRight = 0;
    std::unique_ptr<CBusySpinner> m_pSpinner;
    int m_bOverlayRefresh = 1;
    int m_nScrollOffset = 0;  // vertical, of the plot content
    int m_nValueMin = 0;
    int m_nValueMax = 100;
    std::vector<CQMRect> m_overlayBoxes;
    std::vector<std::unique_ptr<CTimeTrack>> m_tracks;
    std::vector<std::unique_ptr<CTextEntry>> m_legend;
    // One gradient tile a band colour and height.
    std::map<std::pair<COLORREF, int>, std::unique_ptr<CDIBDC>> m_bandTiles;
    int m_nFrameBorder = 1;
    CTimeNavBar* m_pNavBar = nullptr;  // a child
};
