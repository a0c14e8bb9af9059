#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "drivers/netaudiodrv/shoutcastdata.h"

// The radio directory's answers, read into the entries of the list fetched.

// A genre list (JSON): every object of the "genre" node with its "id" (decimal) and "name";
// each entry's id is the genre's plus base. False when the answer has no "genre" node; genres
// without a usable id (0 to 0xffffff) are skipped.
bool ParseShoutcastGenres(std::string_view body, int base, std::vector<CShoutcastData::CEntry>* entries);

// A genre's stations (XML): every element from "<station name" up to its "/>" with a quoted name
// and id, the name's "&amp;" decoded and, when it holds the membership marker (not empty), cut
// there and stripped of the spaces and dashes before it; each entry's id is the station's plus
// base. Elements without a quoted id (0 to 0xffffff) are skipped.
void ParseShoutcastStations(std::string_view body, const std::string& marker, int base,
                            std::vector<CShoutcastData::CEntry>* entries);
