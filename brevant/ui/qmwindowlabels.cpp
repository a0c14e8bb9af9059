// The base window's conveniences that make label and line children.
#include "brevant/ui/linewnd.h"
#include "brevant/ui/qmwindow.h"
#include "brevant/ui/textlabel.h"

// CreateLabel does the making and linking, and the two variants call it and then adjust a label
// that is already in the child list. AddLine follows the same pattern for a line.
CTextLabel* CQMWindow::CreateLabel(CQMRect rect, const CQMString& text, int fontSize) {
    auto* label = new CTextLabel(this, rect);
    if (fontSize != -1) label->SetFontSize(fontSize);
    label->SetText(text, 0, 0);
    AddChild(label);
    return label;
}

CTextLabel* CQMWindow::CreateLabelAligned(CQMRect rect, const CQMString& text, int fontSize, int centred) {
    CTextLabel* label = CreateLabel(rect, text, fontSize);
    // Replaces the low three bits and keeps the rest: a format of 17 becomes 18 when centred and
    // stays 17 otherwise.
    label->SetTextFormat((label->GetTextFormat() & ~7) | (centred ? 2 : 1));
    return label;
}

CTextLabel* CQMWindow::CreateLabelEx(CQMRect rect, const CQMString& text, int fontSize, int flagA, int textFormat,
                                     int flagB) {
    CTextLabel* label = CreateLabel(rect, text, fontSize);
    if (flagA != -1) label->SetStyle(0x1, flagA);
    // Tested against -1, not 0, because 0 is a format a caller may set.
    if (textFormat != -1) label->SetTextFormat(textFormat);
    if (flagB != -1) label->SetStyle(kStyleDefault, flagB);
    return label;
}

CLineWnd* CQMWindow::AddLine(CQMRect rect, COLORREF colour) {
    auto* line = new CLineWnd(this, rect, colour);
    AddChild(line);
    return line;
}
