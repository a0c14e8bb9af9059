#pragma once
#include <string>
#include <vector>

#include "common/qmstring.h"

class XMLDocument;

// One element of a parsed document. The document owns every element; an element only points at
// its parent and children, so a deep document is freed without recursion.
class XMLElement {
public:
    XMLElement(const XMLDocument* document, std::string name, XMLElement* parent)
        : m_pDocument(document), m_name(std::move(name)), m_pParent(parent) {}

    CQMString Name() const;
    bool HasChildren() const { return !m_children.empty(); }
    // The first child element, or null.
    XMLElement* FirstChild() const { return m_children.empty() ? nullptr : m_children.front(); }
    // The first child element of that name, or null.
    XMLElement* Item(const CQMString& name) const;
    // The character data of the element and of everything inside it, in document order.
    CQMString InnerText() const;
    XMLElement* ParentXMLElement() const { return m_pParent; }

private:
    friend class XMLDocument;

    const XMLDocument* m_pDocument;
    std::string m_name;  // UTF-8, as parsed
    XMLElement* m_pParent;
    std::vector<XMLElement*> m_children;
    // The element's span of the document's character data.
    std::size_t m_nTextBegin = 0;
    std::size_t m_nTextEnd = 0;
};
