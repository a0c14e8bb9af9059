#include "drivers/netaudiodrv/xmltext.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/utf8.h"

namespace {

template <typename Char>
void ReplaceAll(std::basic_string<Char>& text, std::basic_string_view<Char> from, std::basic_string_view<Char> to) {
    for (std::size_t at = text.find(from); at != std::basic_string<Char>::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

CQMString DecodeXmlEntities(CQMString text) {
    std::u16string wide(static_cast<const char16_t*>(text));
    using View = std::u16string_view;
    ReplaceAll(wide, View(u"&apos;"), View(u"'"));
    ReplaceAll(wide, View(u"&lt;"), View(u"<"));
    ReplaceAll(wide, View(u"&gt;"), View(u">"));
    ReplaceAll(wide, View(u"&quot;"), View(u"\""));
    ReplaceAll(wide, View(u"&amp;"), View(u"&"));
    return CQMString(wide.c_str());
}

CQMString DecodeAmpersands(CQMString text) {
    std::string narrow(static_cast<const char*>(text));
    ReplaceAll(narrow, std::string_view("&amp;"), std::string_view("&"));
    return CQMString(narrow.c_str());
}

const char* FindNextXmlToken(const char* text, int withSpace) {
    if (!text) return nullptr;
    for (const char* at = text; *at; ++at) {
        if (*at == '<' || *at == '>' || *at == '"' || (withSpace && *at == ' ')) return at;
        if (at[0] == '/' && at[1] == '>') return at;
    }
    return nullptr;
}

CQMString TextBetween(const char* first, const char* end) {
    if (!first || !end || end <= first) return CQMString("");
    CQMString text(platform::FromUtf8(std::string_view(first, static_cast<std::size_t>(end - first))).c_str());
    text.ConvertTochar();
    text.TrimLeft(" \r\n\t");
    text.TrimRight(" \r\n\t");
    return text;
}

int QuotedValueAfter(const char* text, const char* key, CQMString* out) {
    if (!text || !key || !out) return 0;
    const char* found = std::strstr(text, key);
    if (!found) return 0;
    const char* open = std::strchr(found + std::strlen(key), '"');
    const char* close = open ? std::strchr(open + 1, '"') : nullptr;
    if (!close) return 0;
    out->CopyFrom(open + 1, close);
    return 1;
}
