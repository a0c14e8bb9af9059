#pragma once
#include <array>

// The library views a player source may offer, in menu order: the bit of the source's view
// mask (also the view's kind), its text (section "Media") and its icon.
struct CLibraryView {
    int bit;
    const char* key;
    const char* icon;
};

inline constexpr std::array<CLibraryView, 5> kLibraryViews = {{
    {1, "Artists", "MAIN\\96PT\\MEDIALIB\\ARTIST"},
    {2, "Albums", "MAIN\\96PT\\MEDIALIB\\ALBUM"},
    {4, "Tracks", "MAIN\\96PT\\MEDIALIB\\TRACK"},
    {16, "Playlists", "MAIN\\96PT\\MEDIALIB\\PLAYLIST"},
    {32, "Genres", "MAIN\\96PT\\MEDIALIB\\GENRE"},
}};

// The icon of "My Library" and of its root level.
inline constexpr const char* kMyLibraryIcon = "MAIN\\96PT\\MEDIALIB\\TRACK";
