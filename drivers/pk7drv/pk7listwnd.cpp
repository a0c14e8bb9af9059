#include "drivers/pk7drv/pk7listwnd.h"

#include <algorithm>

#include "drivers/deviceimage/listpaging.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7resource.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7stream.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBarFill = 0xE10A0A0A;
constexpr std::uint32_t kLightEdge = 0x3CFFFFFF;
constexpr std::uint32_t kDarkEdge = 0x1EFFFFFF;
constexpr std::uint32_t kPopupColor = 0x780000;
constexpr int kSystemFile = 3;
constexpr int kLeftMiddle = 17;
constexpr int kCentred = 18;
constexpr int kArrowZone = 50;
constexpr int kBarReach = 91;
constexpr std::uint32_t kInputQuietMs = 50;
constexpr std::uint32_t kRepeatStartMs = 500;
constexpr std::uint32_t kRepeatMs = 100;
constexpr std::uint32_t kLetterRepeatMs = 350;
constexpr std::uint32_t kPopupMs = 1000;
constexpr int kLetters = 26;

std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(std::max(0, v)); }

}  // namespace

CPK7ListWnd::CPK7ListWnd(CPK7BaseWindow* owner, const CQMRect& rect, int fontSize, int rowStyle, CPK7Window* listener)
    : CPK7Window(owner, rect), m_pListener(listener), m_nFontSize(fontSize < 0 ? 24 : fontSize), m_nRowStyle(rowStyle) {}

void CPK7ListWnd::Clear() {
    m_items.clear();
    m_nTop = 0;
    m_nSelected = -1;
}

void CPK7ListWnd::Select(int index) {
    if (index == m_nSelected) return;
    m_nSelected = index;
    m_bNeedsRedraw = true;
}

void CPK7ListWnd::SetSelection(int index, bool redraw) {
    if (index == m_nSelected) return;
    m_nSelected = index;
    if (redraw) Redraw();
}

void CPK7ListWnd::SelectAndDraw(int index, CPK7Stream* stream) {
    if (index == m_nSelected) return;
    m_nSelected = index;
    if (!stream) return;
    Erase(*stream);
    Draw(*stream);
}

CPK7ListItem* CPK7ListWnd::SelectedItem() const { return Item(m_nSelected); }

void CPK7ListWnd::ScrollBy(int rows) {
    const int top = PagedTop(m_nTop, rows, Count(), VisibleRows());
    if (top == m_nTop) return;
    m_nTop = top;
    m_bNeedsRedraw = true;
}

int CPK7ListWnd::EnsureVisible(int index) {
    if (index >= m_nTop + VisibleRows()) m_nTop = index - VisibleRows() + 1;
    if (index < m_nTop) m_nTop = index;
    return m_nTop;
}

void CPK7ListWnd::JumpLetter(int step) {
    const int top = m_nTop;
    int letter = Letter();
    for (int i = 0; i < kLetters && m_nTop == top; ++i) {
        letter += step;
        letter = letter <= 0 ? 0 : letter > kLetters - 1 ? kLetters : letter;
        GoToLetter(letter);
    }
    if (m_nTop != top) m_bNeedsRedraw = true;
}

void CPK7ListWnd::FlashSelection(std::uint32_t color, int times) {
    CPK7Device* device = Device();
    CPK7Stream* stream = device ? device->CommandStream(false) : nullptr;
    if (!stream) return;
    const std::uint32_t saved = m_nSelectionColor;
    for (int flash = 0; flash < times; ++flash)
        for (std::uint32_t shown : {color, saved}) {
            m_nSelectionColor = shown;
            stream->BeginDrawing();
            Erase(*stream);
            Paint(*stream);
            stream->EndDrawing();
        }
}

const CPK7ResourceFile* CPK7ListWnd::File(int set) const {
    CPK7Device* device = Device();
    return device ? device->ResourceFile(set, false) : nullptr;
}

int CPK7ListWnd::FirstRowTop() const {
    const CQMRect& rect = Rect();
    if (m_nTop == 0 && Count() < VisibleRows() && m_bCentreRows) return rect.y + rect.height / 2 - RowHeight() * Count() / 2;
    return rect.y;
}

void CPK7ListWnd::MeasurePictures() {
    if (m_bPicturesMeasured) return;
    m_bPicturesMeasured = true;
    for (const auto& item : m_items) {
        const CPK7ResourceFile* file = File(item->PictureSet());
        const CPK7Resource* picture = file && !item->Picture().IsEmpty() ? file->FindResource(item->Picture()) : nullptr;
        if (picture) m_nPictureColumn = std::max(m_nPictureColumn, picture->Width() + 10);
    }
}

void CPK7ListWnd::Draw(CPK7Stream& stream) {
    if (m_bIndexMode && m_bDragging) {
        DrawPopup(stream);
        DrawScrollBar(stream);
        return;
    }
    MeasurePictures();
    const CQMRect& rect = Rect();
    const int h = RowHeight();
    for (int index = m_nTop, top = FirstRowTop(); index < Count(); ++index, top += h) {
        DrawRow(stream, index, CQMRect(rect.x, top, rect.width, h));
        if (top + 2 * h > rect.y + rect.height) break;
    }
    if (HasBar()) DrawScrollBar(stream);
}

void CPK7ListWnd::DrawRow(CPK7Stream& stream, int index, const CQMRect& row) {
    CPK7ListItem& item = *m_items[static_cast<std::size_t>(index)];
    const bool selected = index == m_nSelected;
    const bool bevelled = m_nRowStyle == 1 || m_nRowStyle == 3;
    CQMRect cell(row.x + 4, row.y, row.width - 8 - (HasBar() ? kBarWidth : 0), row.height);
    const CQMRect wholeCell = cell;
    if (m_nRowStyle == 0 && selected) stream.ShadeRect(row, m_nSelectionColor, 4, 4, 75, 200);
    const int k = std::min(cell.height / 2 - 1, 10);
    if (m_nRowStyle == 2) {
        stream.ShadeRect(cell.CreateSplitBottom(cell.height * 65 / 100), kWhite, 0, Byte(k), 0, 50);
        CQMRect inner = cell;
        inner.Inset(1, 1);
        stream.ShadeRect(inner, 0, Byte(k - 1), Byte(k - 1), 255, 255);
        if (selected) stream.ShadeRect(inner, 0xFF0000, Byte(k - 1), Byte(k - 1), 50, 150);
    } else if (bevelled) {
        CQMRect box(row.x - 2, row.y + 2, row.width + 4, row.height - 4);
        const std::uint32_t color = m_nRowStyle == 3 ? 0x000064 : selected ? 0x640000 : 0x3C3C3C;
        stream.ShadeRect(box, color, 0, 0, 50, 255);
        if (m_nRowStyle == 3) DrawEdges(stream, box, 0x3CAFAFFF, 0x1EAFAFFF);
        else DrawEdges(stream, box, kLightEdge, kDarkEdge);
    }
    const CQMRect pictureColumn = cell.BreakOffLeft(bevelled ? std::max(m_nPictureColumn, 8) : m_nPictureColumn, 0);
    const CPK7ResourceFile* file = File(item.PictureSet());
    if (file && !item.Picture().IsEmpty() && file->FindResource(item.Picture())) stream.DrawPicture(pictureColumn, file, item.Picture());
    if (!item.DrawCustom(stream, cell, m_nFontSize, Device())) {
        CQMString text = item.Text();
        const CPK7ResourceFile* fonts = File(1);
        if (!m_bWrapTexts && fonts) text = fonts->EllipsizeAt(m_nFontSize, text, cell.width);
        if (m_nTextColumn > 0 && m_nTextColumn < cell.width) {
            cell.x += (cell.width - m_nTextColumn) / 2;
            cell.width = m_nTextColumn;
        }
        if (m_bWrapTexts) stream.DrawWrappedText(text, m_nFontSize, kWhite, cell, kLeftMiddle, 2);
        else stream.DrawText(text, m_nFontSize, kWhite, cell, kLeftMiddle);
    }
    if (m_nRowStyle == 2) {
        stream.FlushTexts();
        CQMRect gloss = wholeCell.CreateSplitTop(wholeCell.height / 2);
        gloss.x += 3;
        gloss.width -= 6;
        gloss.y += 3;
        gloss.height -= 3;
        stream.ShadeRect(gloss, kWhite, Byte(k - 3), Byte(std::max(1, (k - 3) / 2)), 60, 50);
    }
    item.DrawExtra(stream, row);
    DrawRowExtra(stream, row, index, &item);
    if (m_nRowStyle == 0 && selected) stream.GlossRect(row, 4);
}

std::pair<int, int> CPK7ListWnd::Thumb() const {
    const int track = Rect().height - 2 * kArrowZone;
    const int rows = VisibleRows();
    const int height = std::max(kArrowZone, track * rows / Count());
    return {Rect().y + kArrowZone + m_nTop * (track - height) / (Count() - rows), height};
}

void CPK7ListWnd::DrawScrollBar(CPK7Stream& stream) {
    stream.FlushTexts();
    const CQMRect bar = Rect().CreateSplitRight(kBarWidth);
    const CPK7ResourceFile* system = File(kSystemFile);
    if (m_bIndexMode) {
        stream.FillRectColor(bar, kBarFill);
        const int q = bar.height / 4;
        for (int i = 0; i < 4; ++i) {
            const CQMRect quarter(bar.x, bar.y + i * q, bar.width, q);
            if (i == 0 || i == 3) {
                stream.DrawPicture(quarter, system, i == 0 ? "UP" : "DOWN");
            } else {
                CQMRect letter = quarter;
                letter.Inset(0, 1);
                stream.DrawText(i == 1 ? "A" : "Z", 24, kWhite, letter, kCentred);
            }
            DrawEdges(stream, quarter, kLightEdge, kDarkEdge);
        }
        return;
    }
    for (bool up : {true, false}) {
        const CQMRect zone = up ? bar.CreateSplitTop(kArrowZone) : bar.CreateSplitBottom(kArrowZone);
        stream.FillRectColor(zone, kBarFill);
        DrawEdges(stream, zone, kLightEdge, kDarkEdge);
        stream.DrawPicture(zone, system, up ? "UP" : "DOWN");
    }
    const auto [top, height] = Thumb();
    const CQMRect thumb(bar.x, top, bar.width, height);
    stream.FillRectColor(thumb, kBarFill);
    DrawEdges(stream, thumb, kLightEdge, kDarkEdge);
}

CQMRect CPK7ListWnd::PopupBox() const {
    CQMRect box = Rect();
    box.width -= kBarWidth;
    box.CenterDownTo(60, 60);
    return box;
}

void CPK7ListWnd::DrawPopup(CPK7Stream& stream) {
    const CQMRect box = PopupBox();
    stream.ShadeRect(box, kPopupColor, 8, 8, 150, 150);
    const int letter = Letter();
    CQMString text;
    if (letter == 0) text = "-";
    else text.Format("%c", 'A' + letter - 1);
    stream.DrawText(text, 40, kWhite, box, kCentred);
}

bool CPK7ListWnd::OnPenDown(int x, int y) {
    const CQMRect& rect = Rect();
    if (!IsVisible() || !rect.IsPointInside(x, y)) return false;
    const int rows = VisibleRows();
    if (HasBar() && x > rect.x + rect.width - kBarReach) {
        m_pressTimer.Restart();
        if (m_bIndexMode) {
            if (y < rect.y + rect.height / 2) {
                m_nDirection = kUp;
                const CQMRect q = rect.CreateSplitTop(rect.height / 4);
                if (y < q.y + q.height - 1) {
                    ScrollBy(-rows);
                } else {
                    JumpLetter(-1);
                    m_bDragging = true;
                }
            } else {
                m_nDirection = kDown;
                const CQMRect q = rect.CreateSplitBottom(rect.height / 4);
                if (y > q.y) {
                    ScrollBy(rows);
                } else {
                    JumpLetter(1);
                    m_bDragging = true;
                }
            }
            return true;
        }
        const auto [top, height] = Thumb();
        if (y < top) {
            m_nDirection = kUp;
            ScrollBy(-rows);
        } else if (y >= top + height) {
            m_nDirection = kDown;
            ScrollBy(rows);
        } else {
            m_bDragging = true;
            m_nDragStartY = m_nLastDragY = y;
            m_nDragTop = m_nTop;
            m_nDragThumbOffset = top - (rect.y + kArrowZone);
        }
        return true;
    }
    if (m_nTop == 0 && Count() < rows && m_bCentreRows) y -= (rect.height - Count() * RowHeight()) / 2;
    if (y < rect.y) return true;
    const int index = (y - rect.y) / RowHeight() + m_nTop;
    if (index >= Count()) return true;
    m_rowPressTimer.Restart();
    if (m_pListener && m_pListener->OnListSelect(this, index)) return true;
    Select(index);
    return true;
}

bool CPK7ListWnd::OnPenMove(int, int y) {
    if (!m_bDragging || m_bIndexMode) return false;
    m_nLastDragY = y;
    const int track = Rect().height - 2 * kArrowZone;
    const int height = Thumb().second;
    if (track <= height) return true;
    const int offset = std::clamp(m_nDragThumbOffset + y - m_nDragStartY, 0, track - height);
    ScrollBy((Count() - VisibleRows()) * offset / (track - height) - m_nTop);
    return true;
}

bool CPK7ListWnd::OnPenUp() {
    if (m_bIndexMode && m_bDragging) m_popupTimer.Restart();
    m_bDragging = false;
    m_nDirection = kNone;
    return false;
}

void CPK7ListWnd::Tick() {
    CPK7Window::Tick();
    if (m_bPopupShown && m_nDirection == kNone && m_popupTimer.Elapsed() > kPopupMs) m_bNeedsRedraw = true;
    CPK7Device* device = Device();
    if (m_bNeedsRedraw && IsVisible() && device && device->DrawLag() <= 1 && device->IdleTime() > kInputQuietMs) {
        if (CPK7Stream* stream = device->CommandStream(false)) {
            const bool popupOnly = m_nDirection != kNone && m_bDragging && m_bIndexMode;
            if (popupOnly && m_bPopupShown) {
                stream->BeginDrawing();
                stream->FillRectOpaque(PopupBox(), 0);
                DrawPopup(*stream);
                stream->EndDrawing();
            } else {
                Redraw();
            }
            m_bPopupShown = popupOnly;
            m_bNeedsRedraw = false;
        }
    }
    if (m_nDirection == kNone || m_repeatTimer.Elapsed() < kRepeatMs || m_pressTimer.Elapsed() < kRepeatStartMs) return;
    const int step = m_nDirection == kDown ? 1 : -1;
    if (m_bDragging && m_bIndexMode) {
        if (m_repeatTimer.Elapsed() < kLetterRepeatMs) return;
        JumpLetter(step);
        m_repeatTimer.Restart();
        return;
    }
    m_repeatTimer.Restart();
    ScrollBy(step * VisibleRows());
}
