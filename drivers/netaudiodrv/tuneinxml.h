#pragma once
#include <string>
#include <utility>
#include <vector>

#include "common/qmstring.h"

// One element of a directory answer: its name, the text after its start tag and its attributes
// (names unique within the element).
struct CXmlElementTuneIn {
    CQMString name;
    CQMString value;
    std::vector<std::pair<CQMString, CQMString>> attributes;

    // The attribute's value (names compare exactly); throws "Not found" (CQMString).
    const CQMString& Attribute(const char* key) const;
    // The attribute's value, or empty when absent.
    CQMString AttributeOr(const char* key) const;
};

// The directory's own small XML reading: the elements of the text in document order, end tags
// and declarations left out. Throws the "Invalid XML: ..." text or "Duplicated attribute"
// (CQMString) of a text it cannot cut.
std::vector<CXmlElementTuneIn> ParseXmlTuneIn(const char* text);
