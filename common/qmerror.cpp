#include "common/qmerror.h"

#include "platform/debugoutput.h"

namespace {

void Announce(CQMString& text) {
    text.ConvertTowchar_t();
    platform::DebugOutput(std::u16string_view(static_cast<const char16_t*>(text)));
}

}  // namespace

CQMError::CQMError() : m_strFile("Unknown") {
    CQMString text(u"CQMError: Unknown");
    Announce(text);
}

CQMError::CQMError(int code) : m_nCode(code), m_strFile("Unknown") {
    CQMString text;
    text.Format(u"CQMError: #=%d", code);
    Announce(text);
}

CQMError::CQMError(int code, const CQMString& file, int line) : m_nCode(code), m_strFile(file), m_nLine(line) {
    CQMString name(file);
    name.ConvertTowchar_t();
    CQMString text;
    text.Format(u"CQMError: #=%d, File=%s, Line=%d", code, static_cast<const char16_t*>(name), line);
    Announce(text);
}
