/*
 * Parses and writes the element tree of the media server's XML. Reading is a recursion between two
 * parts: Scan cuts the text into elements, and the constructor it calls for each one scans that
 * element's content in turn, keeping the text left over as the value. Writing walks the same tree
 * and hands each piece to a sink, stopping at the first refusal. Values are held as plain text in
 * memory, with entities decoded on reading and encoded on writing; names are copied unchanged both
 * ways.
 */
#include "drivers/russounddrv/xmldata.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "varkel/runtime/assertwrap.h"

namespace {

struct CEntity {
    char ch;
    std::string_view text;
};
constexpr std::array<CEntity, 5> kEntities = {{
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"},
}};

}  // namespace

bool XMLNameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because tolower is undefined for negative char values, which bytes above
    // 127 can be.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The copy supplies the terminating NUL that strtoll needs and a string_view lacks. Text after the
// digits is ignored: "12abc" gives 12, and 99999999999 is held at INT_MAX.
int XMLNumber(std::string_view value) {
    const std::string text(value);
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

std::string XMLEscape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        bool replaced = false;
        for (const CEntity& entity : kEntities) {
            if (entity.ch != ch) continue;
            out += entity.text;
            replaced = true;
            break;
        }
        if (!replaced) out += ch;
    }
    return out;
}

// One pass, with decoded output never examined again: "&amp;lt;" becomes "&lt;", not "<". An
// ampersand that starts none of the five entities is copied as it is.
std::string XMLUnescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool decoded = false;
        if (text[i] == '&') {
            for (const CEntity& entity : kEntities) {
                if (text.substr(i, entity.text.size()) != entity.text) continue;
                out += entity.ch;
                i += entity.text.size();
                decoded = true;
                break;
            }
        }
        if (!decoded) out += text[i++];
    }
    return out;
}

CXMLData::CXMLData(std::string name, std::string value) : m_name(std::move(name)), m_value(std::move(value)) {
    CheckLength();
}

CXMLData::CXMLData(std::string name, std::string_view content, int depth) : m_name(std::move(name)) {
    // Only text after the last child survives: "x<B>1</B>y" leaves "y".
    std::string rest = Scan(content, m_children, depth + 1);
    while (!rest.empty() && (rest.back() == '\0' || rest.back() == '\r' || rest.back() == '\n')) rest.pop_back();
    // Decoding has to follow the scan, or an escaped "&lt;" in a value would be taken for a tag.
    m_value = XMLUnescape(rest);
    CheckLength();
}

std::unique_ptr<CXMLData> CXMLData::Leaf(std::string name, std::string value) {
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<CXMLData>(new CXMLData(std::move(name), std::move(value)));
}

void CXMLData::CheckLength() const {
    if (m_value.size() > kMaxValue) AssertWrap("xml", 42);
}

// The parent owns the child. The returned pointer stays valid as more children are added, since
// the vector moves only the owning pointers.
CXMLData* CXMLData::AddChild(std::string name, std::string value) {
    m_children.push_back(Leaf(std::move(name), std::move(value)));
    return m_children.back().get();
}

CXMLData* CXMLData::Child(int i) const {
    return i >= 0 && i < Count() ? m_children[static_cast<std::size_t>(i)].get() : nullptr;
}

CXMLData* CXMLData::FindElement(std::string_view name) const {
    if (XMLNameEquals(m_name, name)) return const_cast<CXMLData*>(this);
    for (const auto& child : m_children)
        if (CXMLData* found = child->FindElement(name)) return found;
    return nullptr;
}

int CXMLData::GetText(std::string_view name, std::string& text) const {
    const CXMLData* found = FindElement(name);
    if (!found) return 0;
    text = found->m_value;
    return 1;
}

// The value goes after the children because Scan drops text that stands before an element.
bool CXMLData::Write(const PieceSink& sink, int depth) const {
    if (!sink("<" + m_name + (m_children.empty() ? ">" : ">\n"))) return false;
    for (const auto& child : m_children)
        if (!child->Write(sink, depth + 1)) return false;
    if (!m_value.empty() && !sink(XMLEscape(m_value))) return false;
    return sink("</" + m_name + ">\n");
}

// Each element runs from "<name>" to the first "</name>" after it, whatever lies between; text
// outside elements is dropped, except what follows the last one.
std::string CXMLData::Scan(std::string_view text, std::vector<std::unique_ptr<CXMLData>>& list, int depth) {
    for (;;) {
        const std::size_t open = text.find('<');
        if (open == std::string_view::npos) break;
        text.remove_prefix(open);
        // Removing just the "<" makes the next search skip to the following tag, so the
        // declaration is dropped as text between elements.
        if (text.size() > 1 && text[1] == '?') {
            text.remove_prefix(1);
            continue;
        }
        const std::size_t close = text.find('>');
        if (close == std::string_view::npos) break;
        // The name is everything up to ">", and the closing tag must repeat it exactly, including
        // case, although lookups ignore case.
        const std::string_view name = text.substr(1, close - 1);
        const std::string tag = "</" + std::string(name) + ">";
        const std::size_t end = text.find(tag, close + 1);
        if (end == std::string_view::npos) {
            AssertWrap("xml", 317);
            break;
        }
        list.push_back(std::make_unique<CXMLData>(std::string(name), text.substr(close + 1, end - close - 1), depth));
        text.remove_prefix(end + tag.size());
    }
    return std::string(text);
}
