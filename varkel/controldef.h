#pragma once
#include "common/qmstring.h"
#include "varkel/q8wrect.h"

class CQMMSG;

// One control of a layout that the core sends to a panel: its kind, the id of the component it
// commands, its caption and its rectangle on the 256-unit page grid. The panel reads it in the
// record layout Write gives.
class CControlDef {
public:
    CControlDef(const CQ8WRect& rect, int type, int id, const CQMString& caption, int flags, int coordinateType);

    // The definition for the client's layout parameter; nonzero on success.
    int Write(CQMMSG* msg, int layoutParam) const;

    CQ8WRect m_rect;
    int m_type;
    int m_id;
    CQMString m_caption;
    int m_flags;
    int m_coordinateType;
    // The line of a menu the control shows, and whether it is the selected one.
    int m_nLine = 0;
    int m_bSelected = 0;
};
