#pragma once
#include "brevant/ui/textlabel.h"

// A label of controller layouts that shows the present date (type 108), time (109) or both
// (107), kept up to date by its own timer.
class CDateTimeLabel : public CTextLabel {
public:
    static constexpr int kDateAndTime = 107;
    static constexpr int kDate = 108;
    static constexpr int kTime = 109;
    static constexpr int kSecondMs = 1000;
    static constexpr int kMinuteMs = 60000;

    CDateTimeLabel(CQMWindow* parent, const CQMRect& rect, int type);

    // The text of the present local time; a changed text is stored and, with redraw, painted
    // at once.
    void Update(int redraw);
    void OnTimer() override;
    int GetType() const { return m_nType; }

private:
    int m_nType;
};
