#pragma once
#include "common/qmstring.h"
#include "drivers/pk7drv/pk7window.h"

// A touch button of a remote page: its label, drawn at the label font size that a row of buttons
// shares.
class CPK7Button : public CPK7Window {
public:
    static constexpr int kDefaultFontSize = 24;

    CPK7Button(const CQMRect& rect, const CQMString& label) : CPK7Window(rect), m_label(label) {}

    CQMString Label() const { return m_label; }
    void SetLabel(const CQMString& text) { m_label = text; }
    int FontSize() const { return m_nFontSize; }
    void SetFontSize(int size) { m_nFontSize = size; }

private:
    int m_nFontSize = kDefaultFontSize;
    CQMString m_label;
};
