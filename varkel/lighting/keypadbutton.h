#pragma once
#include "common/qmstring.h"
#include "common/qmtypes.h"

// The button of a lighting keypad that a scene stands behind: its label, its kind (0 and 3 press
// once; the others act while held, as raise and lower do) and where it sits in the keypad's
// layout.
class CKeypadButton {
public:
    CQMString Name() const { return m_name; }
    void SetName(const CQMString& name) { m_name = name; }
    int Type() const { return m_nType; }
    void SetType(int type) { m_nType = type; }
    const RECT& Position() const { return m_position; }
    void SetPosition(const RECT& position) { m_position = position; }

private:
    CQMString m_name;
    int m_nType = 0;
    RECT m_position;
};
