/*
 * Draws pen strokes with a soft brush into an off-screen canvas and keeps the same strokes as
 * points in pad space, which is the form that is sent. StartStroke and ExtendStroke add a point,
 * map it back to canvas pixels, stamp it and copy that patch to the screen, while Draw repaints
 * from the canvas. The stored note arrives later through OnMessage and is drawn into the same
 * canvas. m_bDrawing carries a stroke from one pen handler to the next, and m_bModified decides
 * whether the destructor sends the note.
 */
#include "brevant/frame/dayview.h"

#include <algorithm>
#include <cstdlib>

#include "brevant/core/isqrt.h"
#include "brevant/frame/calendarrecords.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/ui/flat3dbutton.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {

constexpr int kPenDownKey = 0x1;
constexpr int kMaxButtonWidth = 100;
constexpr int kClearButtonWidth = 100;
constexpr int kShadeTop = 0;
constexpr int kShadeBottom = 100;
constexpr int kFullStrength = 16;

bool SamePoint(const CQMPoint& a, const CQMPoint& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

CDayView::CDayView(CQMWindow* parent, const CQMRect& rect, CQMWindow* owner, const CQMTime& date, const CQMString&)
    : CQMWindow(parent, rect, kKindPlain), m_pOwner(owner), m_date(date) {
    const COLORREF face = parent ? parent->GetFaceColor() : m_faceColor;
    SetColors(face, face);
    // At width 200 the buttons get 80 pixels each with 40 between them; from 240 on they stay at
    // 100.
    const int bw = std::min(m_width / 2 - 20, kMaxButtonWidth);
    const int top = (kBandHeight - kButtonHeight) / 2;
    CreateTextButton({0, top, bw, kButtonHeight}, kCmdClear, CQMString("Clear", "Media"));
    CreateTextButton({m_width - bw, top, bw, kButtonHeight}, kCmdDone, CQMString("Done", ""));
    m_pCanvas = std::make_unique<CDIBDC>(AreaWidth(), AreaHeight());
    ClearCanvas();
    MakeBrush();
    if (CQMServer* server = GetServer()) {
        // The sink goes in before the request leaves, so the answer finds it. Canvas and brush are
        // made earlier because OnMessage draws with both.
        server->AddSink(this);
        CQMMSG request(ID(), kMsgNoteRequest);
        request.PutTime(m_date);
        server->Send(&request);
    }
}

CDayView::~CDayView() {
    // The strokes are still alive here, as members are destroyed after the destructor's body.
    if (m_bModified) SendNote();
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CDayView::SendNote() {
    CQMServer* server = GetServer();
    if (!server) return;
    CQMMSG record(0, kMsgStoreNote);
    record.PutTime(m_date);
    m_strokes.Write(record);
    server->Send(&record);
}

CQMRect CDayView::AddClearButton(CQMWindow* parent, CQMRect rect) {
    rect.Inset(0, 2);
    // BreakOffRight also shortens rect, so what is returned is the space left of the button.
    const CQMRect place = rect.BreakOffRight(kClearButtonWidth, 0);
    auto* button = new CFlat3DButton(parent, this, place, kCmdClear);
    button->SetText(CQMString("Clear", "Media"), 0, 0);
    parent->AddChild(button);
    return rect;
}

void CDayView::ClearCanvas() {
    const int w = AreaWidth(), h = AreaHeight();
    m_pCanvas->FillRect(m_faceColor, 0, 0, w, h);
    m_pCanvas->DrawFrame(kFrameColour, 0, 0, w, h);
    m_pCanvas->FillRoundRect(CQMRect(0, 0, w, h), kShade565, kShadeTop, kShadeBottom, 0, 0);
}

// A soft round dot, most opaque at its centre.
void CDayView::MakeBrush() {
    m_pBrush = std::make_unique<CAlphaDIBDC>(kBrushSize, kBrushSize, 0, 0, 0);
    m_pBrush->FillRect(kBrushColour, 0, 0, kBrushSize, kBrushSize);
    const int c = kBrushSize / 2;
    for (int j = 0; j < kBrushSize; ++j)
        for (int i = 0; i < kBrushSize; ++i) {
            // With c = 4 the alpha is 50 at the centre, 37 one pixel away and 0 from four pixels
            // on; the cap at c keeps the corners from going negative.
            const int d = std::min(ISqrt((i - c) * (i - c) + (j - c) * (j - c)), c);
            *m_pBrush->GetAlphaAddress(i, j) = static_cast<std::uint8_t>((c - d) * 50 / c);
        }
}

CQMPoint CDayView::ToPad(const CQMPoint& client) const {
    // On an area 800 wide, x = 401 becomes 1002, and ToCanvas turns that into 400, so a round trip
    // can lose a pixel. The lower limit of 1 avoids dividing by zero on an empty area.
    return {client.x * kRange / std::max(AreaWidth(), 1), (client.y - kBandHeight) * kRange / std::max(AreaHeight(), 1)};
}

CQMPoint CDayView::ToCanvas(std::int16_t x, std::int16_t y) const {
    // The result counts rows from the canvas top; a client row needs kBandHeight added.
    return {AreaWidth() * x / kRange, AreaHeight() * y / kRange};
}

void CDayView::Stamp(int x, int y) {
    const int c = kBrushSize / 2;
    m_pBrush->DrawInto(m_pCanvas.get(), x - c, y - c, 0, 0, kBrushSize, kBrushSize, kFullStrength);
}

void CDayView::DrawSegment(const CQMPoint& a, const CQMPoint& b) {
    if (SamePoint(a, b)) {
        Stamp(a.x, a.y);
        return;
    }
    const int dx = b.x - a.x, dy = b.y - a.y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // From (0,0) to (4,2) this stamps (0,0), (1,0), (2,1) and (3,1). The end point is left to the
    // next segment, which starts there, so the translucent brush does not hit a joint twice.
    for (int i = 0; i < steps; ++i) Stamp(a.x + i * dx / steps, a.y + i * dy / steps);
}

// A one-point line is a dot; longer ones are drawn segment by segment.
void CDayView::DrawLine(CPLine& line) {
    const int n = line.GetCount();
    if (n == 1) {
        const CQMPoint p = ToCanvas(line.GetX(0), line.GetY(0));
        DrawSegment(p, p);
    }
    for (int i = 1; i < n; ++i)
        DrawSegment(ToCanvas(line.GetX(i - 1), line.GetY(i - 1)), ToCanvas(line.GetX(i), line.GetY(i)));
}

void CDayView::ShowSegment(const CQMPoint& a, const CQMPoint& b) {
    // The margin of 5 covers the brush's reach of 4 pixels. The edges are inclusive, hence the + 1
    // in the copied size.
    const int left = std::max(std::min(a.x, b.x) - kRefreshMargin, 0);
    const int top = std::max(std::min(a.y, b.y) - kRefreshMargin, 0);
    const int right = std::min(std::max(a.x, b.x) + kRefreshMargin, AreaWidth() - 1);
    const int bottom = std::min(std::max(a.y, b.y) + kRefreshMargin, AreaHeight() - 1);
    if (right < left || bottom < top || !m_bShown) return;
    CQMDC screen(this);
    screen.BltFrom(left, top + kBandHeight, m_pCanvas.get(), left, top, right - left + 1, bottom - top + 1, 0);
}

void CDayView::StartStroke(const CQMPoint& client) {
    m_bDrawing = 1;
    m_bModified = 1;
    const CQMPoint p = ToPad(client);
    m_strokes.AddLine()->AddPoint(static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y));
    // Drawn from the rounded pad point, not the raw one, so that the stroke looks the same when
    // drawn from a stored note.
    const CQMPoint at = ToCanvas(static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y));
    DrawSegment(at, at);
    ShowSegment(at, at);
}

void CDayView::ExtendStroke(const CQMPoint& client) {
    auto* line = static_cast<CPLine*>(m_strokes.GetTail());
    const int n = line->GetCount();
    const CQMPoint p = ToPad(client);
    // n was taken before adding, so the new point has index n; with n = 0 there is no earlier
    // point to join.
    if (!line->AddPoint(static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)) || n < 1) return;
    const CQMPoint a = ToCanvas(line->GetX(n - 1), line->GetY(n - 1));
    const CQMPoint b = ToCanvas(line->GetX(n), line->GetY(n));
    DrawSegment(a, b);
    ShowSegment(a, b);
}

int CDayView::OnPenDown(int x, int y, int keyState) {
    if (!m_bShown || !HitTest(x, y)) return CQMWindow::OnPenDown(x, y, keyState);
    // The area the top bar covers starts no stroke, even where the pad reaches under it.
    if (g_pMainWnd && x < g_pMainWnd->GetWidth() && y < CTopBar::Height()) return 0;
    CQMPoint client;
    ScreenToClient(&client, x, y);
    if (client.y < kBandHeight) return CQMWindow::OnPenDown(x, y, keyState);
    StartStroke(client);
    return 1;
}

int CDayView::OnPenMove(int x, int y, int keyState) {
    const bool inside = m_bShown && HitTest(x, y);
    CQMPoint client;
    ScreenToClient(&client, x, y);
    // Crossing the button band leaves m_bDrawing set, so a stroke that comes back into the area
    // goes on with a straight segment.
    if (inside && client.y < kBandHeight) return 0;
    if (!m_bDrawing) {
        // A pen already down when it slides in starts a new line.
        if (inside && (keyState & kPenDownKey)) {
            StartStroke(client);
            return 1;
        }
        return CQMWindow::OnPenMove(x, y, keyState);
    }
    // Leaving the pad ends the stroke, so coming back with the pen down begins another line.
    if (!inside || !(keyState & kPenDownKey)) {
        m_bDrawing = 0;
        return CQMWindow::OnPenMove(x, y, keyState);
    }
    // ExtendStroke needs a tail line, and Clear empties the set without touching m_bDrawing.
    if (m_strokes.IsEmpty()) {
        QMAssert("dayview", 241, 1);
        return 0;
    }
    ExtendStroke(client);
    return 1;
}

// A release inside the drawing area ends the stroke there; one at the stroke's last point adds
// nothing, so a tap stays one point.
int CDayView::OnPenUp(int x, int y, int keyState) {
    if (!m_bDrawing) return CQMWindow::OnPenUp(x, y, keyState);
    m_bDrawing = 0;
    CQMPoint client;
    ScreenToClient(&client, x, y);
    if (!m_bShown || !HitTest(x, y) || client.y < kBandHeight || m_strokes.IsEmpty()) return 1;
    const auto* line = static_cast<const CPLine*>(m_strokes.GetTail());
    const CQMPoint p = ToPad(client);
    const int n = line->GetCount();
    if (n < 1 || line->GetX(n - 1) != p.x || line->GetY(n - 1) != p.y) ExtendStroke(client);
    return 1;
}

void CDayView::OnMessage(CQMMSG* record) {
    if (!record || record->MessageID() != kMsgNote) return;
    // m_bModified is left alone: loading a note is no change to store.
    const int stored = TakeStoredStrokes(*record, m_strokes);
    CQMPos pos = m_strokes.GetHeadPosition();
    // The stored lines are at the head. The rest are on the canvas already, and drawing them again
    // would blend the brush over them twice.
    for (int i = 0; i < stored && pos; ++i) DrawLine(*static_cast<CPLine*>(m_strokes.GetNext(pos)));
    if (g_pMainWnd && IsOnScreen()) g_pMainWnd->InvalidateWindow(this);
}

void CDayView::Draw(CQMDC* dc) { dc->BltFrom(0, kBandHeight, m_pCanvas.get(), 0, 0, AreaWidth(), AreaHeight(), 0); }

CQMWindow* CDayView::SendCommand(int id) {
    switch (id) {
        case kCmdClear:
            // Clearing counts as a change, so closing afterwards sends a record with no lines.
            m_bModified = 1;
            m_strokes.RemoveAll();
            ClearCanvas();
            PaintNow(0);
            return this;
        case kCmdDone:
            // kCmdClose has the same value, 1000, as this pad's kCmdClear; the receiver decides
            // which is meant.
            if (m_pOwner) m_pOwner->SendCommand(kCmdClose);
            return this;
        default:
            return CQMWindow::SendCommand(id);
    }
}
