#include "varkel/runtime/xmldocument.h"

#include <expat.h>

#include <climits>

#include "platform/utf8.h"

// The parser's callbacks build the tree as it goes: the open element takes the new children and
// its text span closes with its end tag.
struct XMLDocument::Builder {
    XMLDocument* document;
    XMLElement* open = nullptr;

    static void Start(void* data, const XML_Char* name, const XML_Char**) {
        auto* self = static_cast<Builder*>(data);
        XMLDocument* document = self->document;
        document->m_elements.push_back(std::make_unique<XMLElement>(document, name, self->open));
        XMLElement* element = document->m_elements.back().get();
        element->m_nTextBegin = document->m_text.size();
        if (self->open) self->open->m_children.push_back(element);
        self->open = element;
    }

    static void End(void* data, const XML_Char*) {
        auto* self = static_cast<Builder*>(data);
        self->open->m_nTextEnd = self->document->m_text.size();
        self->open = self->open->m_pParent;
    }

    static void Text(void* data, const XML_Char* text, int n) {
        static_cast<Builder*>(data)->document->m_text.append(text, static_cast<std::size_t>(n));
    }
};

XMLDocument::XMLDocument(const CQMString& text) {
    if (text.GetType() == CQMSTRING_CHAR) {
        Parse(static_cast<const char*>(text.RawBuffer()), static_cast<std::size_t>(text.GetLength()));
        return;
    }
    const std::string bytes = platform::ToUtf8(
        std::u16string_view(static_cast<const char16_t*>(text.RawBuffer()), static_cast<std::size_t>(text.GetLength())));
    Parse(bytes.data(), bytes.size());
}

XMLDocument::XMLDocument(const char* bytes, std::size_t n) { Parse(bytes, n); }

void XMLDocument::Parse(const char* bytes, std::size_t n) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) {
        m_error = "out of memory";
        return;
    }
    Builder builder{this};
    XML_SetUserData(parser, &builder);
    XML_SetElementHandler(parser, &Builder::Start, &Builder::End);
    XML_SetCharacterDataHandler(parser, &Builder::Text);
    const bool parsed = n <= static_cast<std::size_t>(INT_MAX) &&
                        XML_Parse(parser, bytes, static_cast<int>(n), XML_TRUE) == XML_STATUS_OK;
    if (!parsed) {
        m_error = n > static_cast<std::size_t>(INT_MAX) ? "text too long"
                                                         : std::string(XML_ErrorString(XML_GetErrorCode(parser))) +
                                                               " at line " +
                                                               std::to_string(XML_GetCurrentLineNumber(parser));
        m_elements.clear();
        m_text.clear();
    }
    XML_ParserFree(parser);
}
