#pragma once
#include <string>

// One entry of a browse list: three position numbers (which the panels pass back as the filter ids
// of the lists below it), the shown text (columns apart by TAB) and the server's id text.
class CDBQueryData {
public:
    CDBQueryData(int first, int second, int third, std::string text)
        : m_nFirst(first), m_nSecond(second), m_nThird(third), m_text(std::move(text)) {}
    virtual ~CDBQueryData() = default;

    int First() const { return m_nFirst; }
    int Second() const { return m_nSecond; }
    int Third() const { return m_nThird; }
    const std::string& Text() const { return m_text; }
    // The first column of the text.
    std::string Name() const { return m_text.substr(0, m_text.find('\t')); }
    const std::string& StringData() const { return m_stringData; }
    void SetStringData(std::string data) { m_stringData = std::move(data); }

private:
    int m_nFirst;
    int m_nSecond;
    int m_nThird;
    std::string m_text;
    std::string m_stringData;
};
