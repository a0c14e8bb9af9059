#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>


// One element of the media server's small XML documents: a name, its own text and its child
// elements, nothing more (no attributes, comments or empty-element tags). Values are plain text:
// the five markup characters are written as entities and read back from them.
class CXMLData {
public:
    // Values longer than this are kept, with an assertion report: the server never sends them.
    static constexpr std::size_t kMaxValue = 255;
    // Takes each piece of a document being written; false when it did not go out whole.
    using PieceSink = std::function<bool(std::string_view)>;

    // A received element: its content is scanned, elements in it become children and the text
    // left over (entities decoded, trailing NUL, CR and LF dropped) is the value.
    CXMLData(std::string name, std::string_view content, int depth);
    // An element this system writes: the value is text only, children come from AddChild.
    static std::unique_ptr<CXMLData> Leaf(std::string name, std::string value);
    virtual ~CXMLData() = default;

    CXMLData* AddChild(std::string name, std::string value);

    const std::string& Name() const { return m_name; }
    const std::string& Value() const { return m_value; }
    int Count() const { return static_cast<int>(m_children.size()); }
    CXMLData* Child(int i) const;
    // This element when its name matches (without case), else the first match of its subtree,
    // depth first.
    CXMLData* FindElement(std::string_view name) const;
    int GetText(std::string_view name, std::string& text) const;

    // Writes the element: "<name>" (a newline after it when it has children), the children, the
    // value, "</name>\n". Stops at the first piece that did not go out.
    bool Write(const PieceSink& sink, int depth) const;

    // Reads every element of text into list, in order, and returns the text left over. A missing
    // closing tag ends the scan with an assertion report; the elements found before it stay.
    static std::string Scan(std::string_view text, std::vector<std::unique_ptr<CXMLData>>& list, int depth);

private:
    CXMLData(std::string name, std::string value);
    void CheckLength() const;

    std::string m_name;
    std::vector<std::unique_ptr<CXMLData>> m_children;
    std::string m_value;
};

// Element names compare without regard to case.
bool XMLNameEquals(std::string_view a, std::string_view b);
// A value read as a decimal number (leading blanks and a sign allowed), held within the int
// range; 0 when it does not begin with one.
int XMLNumber(std::string_view value);
// The value with & < > " ' written as entities, and back.
std::string XMLEscape(std::string_view value);
std::string XMLUnescape(std::string_view text);
