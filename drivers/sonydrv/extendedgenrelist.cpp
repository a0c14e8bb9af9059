/*
 * Keeps two collections side by side: the owned genres in the base list, and a vector of distinct
 * names with ids for display. AddTail feeds both, but a repeated name adds only a genre, and
 * SortNames reorders only the names. A position in one is therefore no position in the other, and
 * IdAt leads from a name to its genre id.
 */
#include "drivers/sonydrv/extendedgenrelist.h"

#include <utility>

#include "varkel/audio/discgenre.h"

namespace {
constexpr int kAllMovies = 1;
}  // namespace

CExtendedGenreList::~CExtendedGenreList() {
    for (CQMPos pos = GetHeadPosition(); pos;) delete static_cast<CDiscGenre*>(GetNext(pos));
    RemoveAll();
}

int CExtendedGenreList::AddTail(void* element) {
    auto* genre = static_cast<CDiscGenre*>(element);
    if (!genre) return 0;
    const int result = CQMObList::AddTail(genre);
    AddName(genre->m_nID, genre->Name());
    return result;
}

void CExtendedGenreList::AddName(int genreId, const CQMString& name) {
    for (const CName& entry : m_names)
        if (entry.strName.Compare(name) == 0) return;
    m_names.push_back({genreId, name});
}

CDiscGenre* CExtendedGenreList::FindGenre(const CQMString& name) {
    if (name.IsEmpty()) return nullptr;
    for (CQMPos pos = GetHeadPosition(); pos;) {
        auto* genre = static_cast<CDiscGenre*>(GetNext(pos));
        if (genre->Name().Compare(name) == 0) return genre;
    }
    return nullptr;
}

CDiscGenre* CExtendedGenreList::GenreAt(int position) {
    CQMPos pos = position >= 0 ? FindIndex(position) : nullptr;
    return pos ? static_cast<CDiscGenre*>(GetAt(pos)) : nullptr;
}

// The pointer goes into the vector, so adding a name may invalidate it and sorting may put another
// text behind it.
const CQMString* CExtendedGenreList::NameAt(int position) const {
    return position >= 0 && position < static_cast<int>(m_names.size()) ? &m_names[static_cast<std::size_t>(position)].strName
                                                                         : nullptr;
}

int CExtendedGenreList::IdAt(int position) const {
    return position >= 0 && position < static_cast<int>(m_names.size()) ? m_names[static_cast<std::size_t>(position)].nGenreID
                                                                        : -1;
}

void CExtendedGenreList::SortNames() {
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < m_names.size(); ++i) {
            CName& first = m_names[i];
            CName& second = m_names[i + 1];
            // The entry with id 1 is never swapped backwards, so it stays first if it starts
            // there: with All Movies, Drama, Action only the last two change places.
            if (first.nGenreID != kAllMovies && first.strName.CompareNoCase(second.strName) > 0) {
                std::swap(first, second);
                swapped = true;
            }
        }
    }
}
