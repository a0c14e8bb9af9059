/*
 * Reads simple XML into a flat list of elements, each with its name, attributes and text.
 * ParseXmlTuneIn goes from one start tag to the next and ReadAttributes takes the pairs inside a
 * tag; the two lookups then serve whoever holds an element. Nesting is not kept: a child simply
 * follows its parent in the list. Malformed text throws a CQMString, and the elements read so far
 * are lost with it.
 */
#include "drivers/netaudiodrv/tuneinxml.h"

#include <algorithm>
#include <cstring>

#include "drivers/netaudiodrv/xmltext.h"

namespace {

// The attributes of the start tag from after its name; the position after the last value.
const char* ReadAttributes(const char* at, const char* tagEnd, CXmlElementTuneIn& element) {
    for (;;) {
        const char* equals = std::strstr(at, "=\"");
        // The match lies beyond this tag, so the tag has no further attributes.
        if (!equals || equals > tagEnd) return at;
        const char* close = std::strchr(equals + 2, '"');
        if (!close) throw CQMString("Invalid XML: Attribute value not found");
        CQMString name = TextBetween(at, equals);
        name.ConvertTochar();
        const auto same = [&name](const auto& attribute) { return attribute.first == name; };
        // Names must differ, since the lookups return the first match.
        if (std::any_of(element.attributes.begin(), element.attributes.end(), same))
            throw CQMString("Duplicated attribute");
        CQMString value = DecodeXmlEntities(TextBetween(equals + 2, close));
        value.ConvertTochar();
        element.attributes.emplace_back(name, value);
        at = close + 1;
        // A single space leads to the next attribute; anything else ends them.
        if (*at != ' ') return at;
        ++at;
    }
}

}  // namespace

// For attributes that must be there: a missing one throws. The reference is good only as long as
// the element and its attribute list stay unchanged.
const CQMString& CXmlElementTuneIn::Attribute(const char* key) const {
    for (const auto& [name, value] : attributes)
        if (name == key) return value;
    throw CQMString("Not found");
}

// A missing attribute and one with an empty value look the same to the caller.
CQMString CXmlElementTuneIn::AttributeOr(const char* key) const {
    for (const auto& [name, value] : attributes)
        if (name == key) return value;
    return CQMString("");
}

std::vector<CXmlElementTuneIn> ParseXmlTuneIn(const char* text) {
    std::vector<CXmlElementTuneIn> elements;
    if (!text) return elements;
    const char* at = text;
    while ((at = std::strchr(at, '<'))) {
        const char* tagEnd = std::strchr(at + 1, '>');
        if (!tagEnd) throw CQMString("Invalid XML: No element closing tag found");
        // Declarations and end tags give no element.
        if (at[1] == '?' || at[1] == '/') {
            at = tagEnd + 1;
            continue;
        }
        const char* nameEnd = FindNextXmlToken(at + 1, 1);
        if (!nameEnd) throw CQMString("Invalid XML: Element name not found");
        CXmlElementTuneIn element;
        element.name = TextBetween(at + 1, nameEnd);
        if (element.name.IsEmpty()) throw CQMString("Invalid XML: Element name found empty");
        const char* afterAttributes = ReadAttributes(nameEnd, tagEnd, element);
        // The first closing bracket may lie inside an attribute's value, so the tag's end is
        // sought again behind the last value read.
        const char* close = std::strchr(afterAttributes, '>');
        if (!close) throw CQMString("Invalid XML: No element closing tag found");
        const char* valueEnd = FindNextXmlToken(close + 1, 0);
        if (!valueEnd) throw CQMString("Invalid XML: Element value not found");
        CQMString value = DecodeXmlEntities(TextBetween(close + 1, valueEnd));
        value.ConvertTochar();
        if (!value.IsEmpty()) element.value = value;
        elements.push_back(std::move(element));
        at = valueEnd;
    }
    return elements;
}
