#pragma once
#include <string>

// One entry of a browse list: three position numbers (which the panels pass back as the filter ids
// of the lists below it), the shown text (columns apart by TAB), the server's id text and what
// the media drivers keep of the entry to play or show it: its media (or track) id and version,
// its artist, duration, cover picture's id, title number and count, and its parent's key.
class CDBQueryData {
public:
    CDBQueryData(int first, int second, int third, std::string text)
        : m_nFirst(first), m_nSecond(second), m_nThird(third), m_text(std::move(text)) {}
    virtual ~CDBQueryData() = default;

    int First() const { return m_nFirst; }
    int Second() const { return m_nSecond; }
    int Third() const { return m_nThird; }
    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // The first column of the text.
    std::string Name() const { return m_text.substr(0, m_text.find('\t')); }
    const std::string& StringData() const { return m_stringData; }
    void SetStringData(std::string data) { m_stringData = std::move(data); }
    const std::string& StringData2() const { return m_stringData2; }
    void SetStringData2(std::string data) { m_stringData2 = std::move(data); }
    const std::string& Artist() const { return m_artist; }
    void SetArtist(std::string artist) { m_artist = std::move(artist); }

    int m_nMediaID = 0;
    int m_nVersion = 0;
    int m_nDuration = 0;
    int m_nPictureID = 0;
    int m_nTitleNumber = 0;
    int m_nCount = 0;

private:
    int m_nFirst;
    int m_nSecond;
    int m_nThird;
    std::string m_text;
    std::string m_stringData;
    std::string m_stringData2;
    std::string m_artist;
};
