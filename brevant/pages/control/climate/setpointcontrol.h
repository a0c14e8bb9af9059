#pragma once
#include "brevant/ui/qmwindow.h"

class CHVACSetPoint;
class CSetPointBox;
class CSetPointTitle;

// The window where one or two set points are read and changed: the measured value large under a
// title, and up to two boxes with arrows. Values are plain integers; derived windows give the
// texts, the step and what a let-go arrow does.
class CSetPointControl : public CQMWindow {
public:
    // Either record may be null.
    CSetPointControl(CQMWindow* parent, const CQMRect& rect, const CQMString& title, const CHVACSetPoint* recordA,
                     const CHVACSetPoint* recordB, int layoutMode, int boxStyle, int titleStyle);

    virtual CQMString FormatValue(int value);
    virtual CQMString GetStatusText() { return CQMString(); }
    virtual CQMString GetHeadingText() { return CQMString(); }
    // An arrow was let go at the value.
    virtual void CommitValue(int /*typeId*/, int /*value*/) {}
    virtual int GetStep() { return 1; }

    CSetPointTitle* GetTitle() const { return m_pTitle; }
    CSetPointBox* GetBoxA() const { return m_pBoxA; }
    CSetPointBox* GetBoxB() const { return m_pBoxB; }
    // Box A, else box B, with that type id; null for neither.
    CSetPointBox* FindBox(int typeId) const;
    void Draw(CQMDC* dc) override;

private:
    CSetPointTitle* m_pTitle;  // the children
    CSetPointBox* m_pBoxA;
    CSetPointBox* m_pBoxB;
};
