#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/qmstring.h"
#include "varkel/runtime/xmlelement.h"

// A document parsed from its text at construction. A text that is not well-formed leaves no root
// and says why in Error; nothing of it is kept.
class XMLDocument {
public:
    // 8-bit text is parsed as the bytes it holds (UTF-8 unless its declaration says otherwise);
    // UTF-16 text as its UTF-8 form.
    explicit XMLDocument(const CQMString& text);
    XMLDocument(const char* bytes, std::size_t n);
    XMLDocument(const XMLDocument&) = delete;
    XMLDocument& operator=(const XMLDocument&) = delete;

    // The root element, or null when the text was not a well-formed document.
    XMLElement* XMLRoot() const { return m_elements.empty() ? nullptr : m_elements.front().get(); }
    const std::string& Error() const { return m_error; }

private:
    friend class XMLElement;
    struct Builder;

    void Parse(const char* bytes, std::size_t n);

    std::vector<std::unique_ptr<XMLElement>> m_elements;  // the root first
    std::string m_text;  // all character data, UTF-8, in document order
    std::string m_error;
};
