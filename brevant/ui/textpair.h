#pragma once
#include "common/qmstring.h"

// Two texts that travel together: a name and the name of its icon.
struct CTextPair {
    CQMString m_strName;
    CQMString m_strIconName;
};
