#pragma once
#include "common/qmstring.h"

// One route command for a Gefen matrix: its text, which goes out followed by CR.
class CGefenCommand {
public:
    explicit CGefenCommand(const CQMString& text) : m_text(text) {}
    virtual ~CGefenCommand() = default;

    const CQMString& Text() const { return m_text; }

private:
    CQMString m_text;
};
