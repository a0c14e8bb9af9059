// Zone records as the controller sends them to a panel's zone model; the first byte picks the
// record id in the order of fuzz_zonerecords.
#include <algorithm>

#include "common/qmmsg.h"
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

// The numbers have gaps because only the picks used here are named; each must keep its value, as
// it is the seed's first byte.
enum Pick : std::uint8_t { kNotice = 0, kInfoPush = 1, kTracksPush = 2, kStatePush = 3, kVolumePush = 4,
                           kArtKey = 10, kArtBytes = 14, kDetails = 15 };

// Writes the texts back to back without a count, so a caller whose list needs one puts it in
// first.
void PutTexts(CQMMSG& record, std::initializer_list<const char*> texts) {
    for (const char* text : texts) record.PutString(CQMString(text));
}

}  // namespace

namespace {

// A zone with two source groups, a group of one zone shown as rows, an entry of another kind.
void WriteZoneListSeed(const std::filesystem::path& root) {
    // The last 3 counts the top-level entries: Kitchen, Upstairs and the entry of another kind.
    // Bed is counted inside Upstairs.
    CQMMSG list(0, 4071);
    for (int v : {0, 3, 0, 3}) list.PutInt(v);
    // Appends a whole zone to list at the point of the call, so the same lambda serves the top
    // level and the inside of a group. The 2 ahead of the loop is its number of source groups, and
    // each group gives a count of one source.
    auto zone = [&](int id, const char* name) {
        for (int v : {0, id}) list.PutInt(v);
        PutTexts(list, {name});
        for (int v : {32767, 0x10000, 2}) list.PutInt(v);
        for (const char* group : {"Players", "Tuners"}) {
            PutTexts(list, {group});
            list.PutInt(1);
            for (int v : {7, 3000}) list.PutInt(v);
            PutTexts(list, {"Music", "music.png"});
        }
    };
    zone(3, "Kitchen");
    // This entry starts with 0x400000 where a zone starts with 0. The 1 after its name and 0x10 is
    // the number of zones inside, which the next call fills with Bed.
    for (int v : {0x400000, 50}) list.PutInt(v);
    PutTexts(list, {"Upstairs"});
    for (int v : {0x10, 1}) list.PutInt(v);
    zone(4, "Bed");
    // Starts with neither 0 nor 0x400000, and the record stops after its second number, without a
    // name.
    for (int v : {0x99, 1}) list.PutInt(v);
    WriteSeed(root, "mediazonelist", "house", std::vector<std::uint8_t>(list.Data(), list.Data() + list.DataSize()));
}

}  // namespace

// The zone list goes to a target of its own and has no pick byte; the records below share one
// target, so PickSeed is given the pick for each.
void WriteMediaSeeds(const std::filesystem::path& root) {
    WriteZoneListSeed(root);
    CQMMSG state(0, 4004);
    for (int v : {9, 3104, 0, 0, 1, 5}) state.PutInt(v);
    PutTexts(state, {"Artists"});
    state.PutInt(2);
    PutTexts(state, {"artists.png", ""});
    WriteSeed(root, "zonerecords", "state", PickSeed(kStatePush, state));

    CQMMSG tracks(0, 4003);
    // Must equal the number of titles in the loop, as each pass writes one full track.
    tracks.PutInt(2);
    for (const char* title : {"One", "Two"}) {
        PutTexts(tracks, {"Artist", "Album"});
        tracks.PutInt(0);
        PutTexts(tracks, {title});
        tracks.PutInt(65535);
        tracks.PutInt(0);
    }
    WriteSeed(root, "zonerecords", "tracks", PickSeed(kTracksPush, tracks));

    CQMMSG tuner(0, 4002);
    for (int v : {3103, 1011, 4}) tuner.PutInt(v);
    PutTexts(tuner, {"FM", "Jazz", "Live"});
    WriteSeed(root, "zonerecords", "tuner", PickSeed(kInfoPush, tuner));

    CQMMSG volume(0, 4005);
    for (int v : {43, 0, 3}) volume.PutInt(v);
    WriteSeed(root, "zonerecords", "volume", PickSeed(kVolumePush, volume));

    CQMMSG notice(0, 4001);
    notice.PutInt(32767);
    WriteSeed(root, "zonerecords", "notice", PickSeed(kNotice, notice));

    CQMMSG key(0, 4100);
    PutTexts(key, {"cover-1"});
    WriteSeed(root, "zonerecords", "artkey", PickSeed(kArtKey, key));

    CQMMSG art(0, 11000);
    // Three numbers are the whole record; no length and no picture data follow them.
    for (int v : {0, 0, 0x474E5089}) art.PutInt(v);
    WriteSeed(root, "zonerecords", "art", PickSeed(kArtBytes, art));

    CQMMSG details(0, 4063);
    PutTexts(details, {"Artist", "Album", "One"});
    details.PutInt(125);
    details.PutInt(0);
    WriteSeed(root, "zonerecords", "details", PickSeed(kDetails, details));
}
