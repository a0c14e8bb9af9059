#pragma once
#include <vector>

#include "common/qmoblist.h"
#include "common/qmstring.h"

class CDiscGenre;

// The genres of a changer's discs, in the order they were found (a genre's id is its position),
// and beside them the list of distinct names that the panels are shown, sorted on request. The
// list owns its genres.
class CExtendedGenreList : public CQMObList {
public:
    CExtendedGenreList() = default;
    ~CExtendedGenreList() override;

    // Appends a CDiscGenre and its name, unless a name entry of that text is there already.
    int AddTail(void* genre) override;
    using CQMObList::AddTail;
    // The genre of exactly that name; null for an empty name or none.
    CDiscGenre* FindGenre(const CQMString& name);
    CDiscGenre* GenreAt(int position);
    // The name entry at a position: its text (null when none) and genre id (-1 when none).
    const CQMString* NameAt(int position) const;
    int IdAt(int position) const;
    // Names ordered ignoring case, "All Movies" (genre 1) staying first.
    void SortNames();

private:
    struct CName {
        int nGenreID;
        CQMString strName;
    };
    void AddName(int genreId, const CQMString& name);

    std::vector<CName> m_names;
};
