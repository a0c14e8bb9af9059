#include "varkel/runtime/xmlelement.h"

#include "platform/utf8.h"
#include "varkel/runtime/xmldocument.h"

namespace {

CQMString FromUtf8(std::string_view text) { return CQMString(platform::FromUtf8(text).c_str()); }

}  // namespace

CQMString XMLElement::Name() const { return FromUtf8(m_name); }

XMLElement* XMLElement::Item(const CQMString& name) const {
    CQMString wide(name);
    wide.ToWide();
    const std::string wanted = platform::ToUtf8(static_cast<const char16_t*>(wide));
    for (XMLElement* child : m_children)
        if (child->m_name == wanted) return child;
    return nullptr;
}

CQMString XMLElement::InnerText() const {
    return FromUtf8(std::string_view(m_pDocument->m_text).substr(m_nTextBegin, m_nTextEnd - m_nTextBegin));
}
