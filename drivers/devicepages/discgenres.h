#pragma once
#include <vector>

#include "common/qmstring.h"

class CDVDPlayer;

// The disc player's genre names; a record that ends early gives the names it holds.
std::vector<CQMString> LoadDiscGenres(CDVDPlayer* player);
