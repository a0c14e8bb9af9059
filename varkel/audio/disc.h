#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/qmstring.h"

class CQMFile;
class CQMMSG;
class CTraceProducer;

// One chapter of a disc title: the changer's value for it and its name.
struct CDiscChapter {
    int nValue = 0;
    CQMString strName;
};

// One title of a disc with its chapters, in the order they were reported.
class CDiscTitle {
public:
    explicit CDiscTitle(int number) : m_nNumber(number) {}

    int Number() const { return m_nNumber; }
    int NChapters() const { return static_cast<int>(m_chapters.size()); }
    const CDiscChapter& Chapter(int i) const { return m_chapters[static_cast<std::size_t>(i)]; }
    void AddChapter(int value, const CQMString& name) { m_chapters.push_back({value, name}); }

    int Read(CQMFile* file, int version);
    int Write(CQMFile* file, int version) const;

private:
    int m_nNumber;
    std::vector<CDiscChapter> m_chapters;
};

// What the core knows of one disc of a player or changer: its name, kind and place, whether it
// is loaded, its identifiers and its titles. The players fill it from their devices' reports;
// it is stored in the player's disc information.
class CDisc {
public:
    // A stored disc holds at most this many titles, and a title this many chapters; a file that
    // says more is damaged.
    static constexpr int kMaxTitles = 1000;
    static constexpr int kMaxChapters = 1000;

    CDisc() = default;
    CDisc(const CDisc&) = delete;
    CDisc& operator=(const CDisc&) = delete;

    const CQMString& Name() const { return m_strName; }
    int NTitles() const { return static_cast<int>(m_titles.size()); }
    CDiscTitle* Title(int i) const { return m_titles[static_cast<std::size_t>(i)].get(); }
    // The title with that number; a new one, appended, when the disc has none yet.
    CDiscTitle* TitleByNumber(int number);
    void RemoveAllTitles() { m_titles.clear(); }
    // The disc, its titles and their chapters as trace lines.
    void DumpContents(CTraceProducer& trace) const;

    int Read(CQMFile* file, int version);
    int Write(CQMFile* file, int version) const;

    // The Windows path below the root of the disc's cover picture: one folder for all players,
    // the file named by the player's id and the disc's number alone, never by device text.
    std::u16string CoverArtPath(int playerId) const;
    // Makes the folder of the cover picture (below the root) when it is missing; its path.
    std::u16string CheckCoverArtPath(int playerId) const;
    // What a cover-art request says of the disc: its name, genre, player, number and identifiers.
    void GetMSGDescription(const CQMString& genre, const CQMString& player, CQMMSG* request) const;

    CQMString m_strName;
    int m_nType = 0;
    int m_bLoaded = 0;
    int m_nGenreID = 0;
    int m_nNumber = 0;
    CQMString DiscUID;
    CQMString DiscUID2;
    // A film library's: where the film stands on its server, its media id (and the negative one
    // some servers give instead, 0 when none), its aspect-ratio code and its cover's address.
    int m_nPosition = 0;
    int m_nDiscID = 0;
    int m_nNegDiscID = 0;
    int m_nAspect = 0;
    CQMString ImageURL;

private:
    std::vector<std::unique_ptr<CDiscTitle>> m_titles;
};
