/*
 * Maps each place in a JSON text to the line it stands on, so that a message about a value can
 * name its line. The constructor runs the parser once over an iterator that counts line breaks,
 * and a recorder reads that running count at each parser event and stores it under the value's
 * JSON Pointer path. Lookups then use only the stored map. The iterators and the recorder share
 * one counter, so the order in which the parser reads and reports decides the numbers.
 */
#include "varkel/house/houselines.h"

#include <cstddef>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

using Json = nlohmann::json;

// Walks the text for the parser and counts the line breaks it has passed.
class CLineCountingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CLineCountingIterator(const char* p, int* line) : m_p(p), m_pLine(line) {}
    reference operator*() const { return *m_p; }
    CLineCountingIterator& operator++() {
        if (*m_p == '\n') ++*m_pLine;
        ++m_p;
        return *this;
    }
    CLineCountingIterator operator++(int) {
        CLineCountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CLineCountingIterator& other) const { return m_p == other.m_p; }
    bool operator!=(const CLineCountingIterator& other) const { return m_p != other.m_p; }

private:
    const char* m_p;
    // Shared by all copies of the iterator, so the count survives the parser copying it.
    int* m_pLine;
};

// Records the line of every key and value as the parser meets them.
class CLineRecorder : public nlohmann::json_sax<Json> {
public:
    CLineRecorder(std::map<std::string, int>& lines, const int& line) : m_lines(lines), m_line(line) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override {
        m_frames.back().key = key;
        // The key comes before its value and emplace keeps the first entry, so a member has its
        // key's line even when the value starts further down; a repeated key keeps its first line.
        m_lines.emplace(m_frames.back().path + "/" + CHouseLines::Escape(key), m_line);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct Frame {
        bool array;
        std::string path;
        std::size_t index = 0;
        std::string key;
    };

    // Advances the array index as it builds the path, so it must run exactly once per value. In
    // {"links":[{"name":"A"}]} the paths are "", "/links", "/links/0" and "/links/0/name".
    std::string NextPath() {
        if (m_frames.empty()) return "";
        Frame& f = m_frames.back();
        return f.path + "/" + (f.array ? std::to_string(f.index++) : CHouseLines::Escape(f.key));
    }
    bool Value() {
        m_lines.emplace(NextPath(), m_line);
        return true;
    }
    bool Open(bool array) {
        std::string path = NextPath();
        m_lines.emplace(path, m_line);
        m_frames.push_back({array, path, 0, {}});
        return true;
    }
    bool Close() {
        m_frames.pop_back();
        return true;
    }

    std::map<std::string, int>& m_lines;
    const int& m_line;
    std::vector<Frame> m_frames;
};

}  // namespace

CHouseLines::CHouseLines(const std::string& text) {
    int line = 1;
    CLineRecorder recorder(m_lines, line);
    const char* begin = text.data();
    // Malformed text ends the parse early, and the lines recorded up to there stay usable.
    Json::sax_parse(CLineCountingIterator(begin, &line), CLineCountingIterator(begin + text.size(), &line),
                    &recorder);
}

// A path without an entry, such as a missing key, takes the line of its nearest recorded parent:
// "/links/0/baud" falls back to "/links/0". The path is empty or begins with a slash.
int CHouseLines::Line(const std::string& path) const {
    for (std::string p = path;; p = p.substr(0, p.rfind('/'))) {
        auto found = m_lines.find(p);
        if (found != m_lines.end()) return found->second;
        if (p.empty()) return 1;
    }
}

int CHouseLines::LineOfOffset(const std::string& text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// Keeps a slash inside a key from reading as a level of the path: "a/b~" becomes "a~1b~0".
std::string CHouseLines::Escape(const std::string& key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped.push_back(c);
    }
    return escaped;
}
