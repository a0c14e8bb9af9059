#pragma once
#include <map>
#include <string>

// Where each value of a JSON text starts: its line by JSON pointer ("/links/0/baud"), so that an
// error about a value can name the line the owner has to fix.
class CHouseLines {
public:
    explicit CHouseLines(const std::string& text);

    // The line of the value at path, else of its nearest enclosing value; 1 for the whole text.
    int Line(const std::string& path) const;

    static int LineOfOffset(const std::string& text, std::size_t offset);
    // A key as one step of a JSON pointer.
    static std::string Escape(const std::string& key);

private:
    std::map<std::string, int> m_lines;
};
