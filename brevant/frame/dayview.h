#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"
#include "common/pline.h"
#include "common/qmtime.h"

class CAlphaDIBDC;

// A finger-drawing pad for one calendar day. It asks the controller for the note stored for the
// day when it opens and stores the whole note again when it goes after a change. Strokes are kept
// at 0..2000 in both directions over the drawing area, so a note drawn on one panel size shows
// in the same shape on another.
class CDayView : public CQMWindow, public CMessageSink {
public:
    static constexpr std::int16_t kMsgNoteRequest = 17002;
    static constexpr std::int16_t kMsgNote = 17003;
    static constexpr std::int16_t kMsgStoreNote = 17004;
    static constexpr int kCmdClear = 1000;
    static constexpr int kCmdDone = 2000;
    // the owner's command that closes the pad
    static constexpr int kCmdClose = 1000;
    static constexpr int kBandHeight = 45;
    static constexpr int kButtonHeight = 41;
    static constexpr int kRange = 2000;
    static constexpr int kBrushSize = 8;
    static constexpr int kRefreshMargin = 5;
    static constexpr COLORREF kBrushColour = 0xFFC8C8;
    static constexpr COLORREF kFrameColour = 0x646464;
    static constexpr std::uint16_t kShade565 = 0x632C;

    // The title is accepted for the owner's sake; the pad shows none.
    CDayView(CQMWindow* parent, const CQMRect& rect, CQMWindow* owner, const CQMTime& date, const CQMString& title);
    ~CDayView() override;

    // A second Clear for the owner's own tool row: the right 100 pixels of the rectangle (less 2
    // pixels above and below) become the button; answers the rest of the rectangle.
    CQMRect AddClearButton(CQMWindow* parent, CQMRect rect);

    void OnMessage(CQMMSG* record) override;
    void Draw(CQMDC* dc) override;
    int OnPenMove(int x, int y, int keyState) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    CQMWindow* SendCommand(int id) override;

    const CPLineSet& GetStrokes() const { return m_strokes; }
    int IsModified() const { return m_bModified; }
    const CQMTime& GetDate() const { return m_date; }
    CDIBDC* GetCanvas() const { return m_pCanvas.get(); }

private:
    int AreaWidth() const { return m_width; }
    int AreaHeight() const { return m_height - kBandHeight; }
    // A client point in pad space, and back to canvas pixels.
    CQMPoint ToPad(const CQMPoint& client) const;
    CQMPoint ToCanvas(std::int16_t x, std::int16_t y) const;
    // The empty pad: face, frame and shade.
    void ClearCanvas();
    void MakeBrush();
    void StartStroke(const CQMPoint& client);
    // Appends the point to the last line and draws the segment to it.
    void ExtendStroke(const CQMPoint& client);
    void DrawSegment(const CQMPoint& a, const CQMPoint& b);
    void DrawLine(CPLine& line);
    void Stamp(int x, int y);
    // The canvas pixels around the two points, straight onto the screen.
    void ShowSegment(const CQMPoint& a, const CQMPoint& b);
    void SendNote();

    int m_bModified = 0;
    CQMWindow* m_pOwner;
    CQMTime m_date;
    CPLineSet m_strokes;
    int m_bDrawing = 0;
    std::unique_ptr<CAlphaDIBDC> m_pBrush;
    std::unique_ptr<CDIBDC> m_pCanvas;
};
