#pragma once
#include <memory>
#include <vector>

#include "common/qmstring.h"
#include "varkel/audio/disc.h"

class CQMFile;

// A genre of a disc database or film library: its id (a disc's genre id names it), a second
// number its driver keeps (the server's genre number or group), its name and its films, which
// it owns, in the order added. Stored with its films.
class CDiscGenre {
public:
    CDiscGenre() = default;
    CDiscGenre(int id, const CQMString& name) : m_nID(id), m_strName(name) {}
    CDiscGenre(const CDiscGenre&) = delete;
    CDiscGenre& operator=(const CDiscGenre&) = delete;

    const CQMString& Name() const { return m_strName; }

    int NDiscs() const { return static_cast<int>(m_discs.size()); }
    // The film at the index, or null.
    CDisc* Disc(int i) const;
    // A new film, appended; the genre owns it.
    CDisc* AddDisc();
    // The film of that name (case as written), or null; ActiveDiscByName gives its index, or -1.
    CDisc* DiscByName(const CQMString& name) const;
    int ActiveDiscByName(const CQMString& name) const;
    // The film whose MUID (DiscUID2) is the text, or null.
    CDisc* FindDiscByMUID(const CQMString& muid) const;

    int Read(CQMFile* file, int version);
    int Write(CQMFile* file, int version) const;

    // A genre holds at most this many films; a file that says more is damaged.
    static constexpr int kMaxDiscs = 100000;

    int m_nID = 0;
    int m_nID2 = 0;
    CQMString m_strName;

private:
    std::vector<std::unique_ptr<CDisc>> m_discs;
};
