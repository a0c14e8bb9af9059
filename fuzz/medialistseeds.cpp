// List replies and row answers as the controller sends them to the panel's long media lists; the
// first byte picks the record and its receiver in the order of fuzz_medialists.
#include <algorithm>

#include "common/qmmsg.h"
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

// The value becomes the first byte of the seed, so renumbering an entry sends its record to
// another receiver.
enum Pick : std::uint8_t { kLetters = 0, kGenreCount = 1, kAlbumCount = 2, kArtistEntry = 3, kArtistText = 4,
                           kAlbumEntry = 5, kAlbumText = 6, kProgress = 7, kPlaylistCount = 8, kTrackLetters = 9,
                           kPlaylistTracks = 10, kCoverLetters = 11, kCoverProgress = 12, kCoverAlbum = 13 };

}  // namespace

// Several records are written more than once under different picks, so the same bytes reach
// different receivers. Changing letters, count, text or progress therefore changes every seed made
// from it.
void WriteMediaListSeeds(const std::filesystem::path& root) {
    CQMMSG letters(0, 4065);
    // The 28 values run 0, 1, 2, 0 and so on, ending with 0 at i = 27, so empty and filled places
    // alternate.
    for (int i = 0; i < 28; ++i) letters.PutInt(i % 3);
    WriteSeed(root, "medialists", "letters", PickSeed(kLetters, letters));
    // Has the same id as letters but holds a single number, so the two differ in length and not in
    // id.
    CQMMSG count(0, 4065);
    count.PutInt(4);
    WriteSeed(root, "medialists", "count", PickSeed(kGenreCount, count));
    WriteSeed(root, "medialists", "albums", PickSeed(kAlbumCount, count));
    WriteSeed(root, "medialists", "playlists", PickSeed(kPlaylistCount, count));
    WriteSeed(root, "medialists", "playlisttracks", PickSeed(kPlaylistTracks, count));
    WriteSeed(root, "medialists", "trackletters", PickSeed(kTrackLetters, letters));
    CQMMSG entry(0, 4067);
    for (int v : {12, 13, 9}) entry.PutInt(v);
    // One string carries four fields parted by tabs; they are not written as separate strings.
    entry.PutString(CQMString("Title\tArtist\tAlbum\tMore"));
    WriteSeed(root, "medialists", "entry", PickSeed(kArtistEntry, entry));
    CQMMSG text(0, 4068);
    text.PutString(CQMString("Abba"));
    WriteSeed(root, "medialists", "text", PickSeed(kArtistText, text));
    WriteSeed(root, "medialists", "albumtext", PickSeed(kAlbumText, text));
    CQMMSG art(0, 4067);
    for (int v : {100, 200, 1}) art.PutInt(v);
    art.PutString(CQMString("Album"));
    // Only the opening 11 bytes of a JPEG, with no picture behind them: enough to look like one,
    // but not to decode.
    const std::uint8_t jpegStart[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0};
    // The length goes ahead of the bytes, and both come from sizeof, so they stay equal if the
    // array changes.
    art.PutInt(static_cast<int>(sizeof jpegStart));
    art.PutData(jpegStart, static_cast<int>(sizeof jpegStart));
    WriteSeed(root, "medialists", "art", PickSeed(kAlbumEntry, art));
    WriteSeed(root, "medialists", "coverletters", PickSeed(kCoverLetters, letters));
    // Laid out like art above, except that the text holds two fields parted by a tab.
    CQMMSG cover(0, 4067);
    for (int v : {100, 200, 1}) cover.PutInt(v);
    cover.PutString(CQMString("Album\tArtist"));
    cover.PutInt(static_cast<int>(sizeof jpegStart));
    cover.PutData(jpegStart, static_cast<int>(sizeof jpegStart));
    WriteSeed(root, "medialists", "cover", PickSeed(kCoverAlbum, cover));
    CQMMSG progress(0, 4010);
    progress.PutInt(37);
    progress.PutString(CQMString("Searching the library"));
    WriteSeed(root, "medialists", "progress", PickSeed(kProgress, progress));
    WriteSeed(root, "medialists", "coverprogress", PickSeed(kCoverProgress, progress));
}
