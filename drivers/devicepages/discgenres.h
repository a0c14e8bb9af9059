#pragma once
#include <vector>

#include "common/qmstring.h"

class CDVDPlayer;

// The disc player's genre names; a record that ends early gives the names it holds.
std::vector<CQMString> LoadDiscGenres(CDVDPlayer* player);

// The movies of a disc player's genre, as far as its list holds whole ones.
struct GenreMovie {
    int id = 0;
    CQMString title;
};
std::vector<GenreMovie> GenreMovies(CDVDPlayer* player, int genre);
// The player command that plays a movie: its value is (genre << 16) | movie id.
inline constexpr int kPlayGenreMovie = 1849;

