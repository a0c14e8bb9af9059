#pragma once
#include "common/qmstring.h"

// A small error record that announces itself on the debug output when made.
class CQMError {
public:
    CQMError();
    explicit CQMError(int code);
    CQMError(int code, const CQMString& file, int line);

    int m_nCode = 0;
    CQMString m_strFile;
    int m_nLine = -1;
};
