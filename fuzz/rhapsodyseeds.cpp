// The content gateway's replies to the streaming music service: a login with its accepted
// account, a browse list, a play's items and a station's item, each piece led by its length.
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

// The picks of fuzz_netaudiodrv_rhapsody's record ids.
enum : std::uint8_t { kLogin = 1, kAccount = 2, kBrowse = 3, kItems = 4, kStation = 5 };

void AddPiece(std::vector<std::uint8_t>& seed, std::uint8_t pick, CQMMSG& record) {
    const std::vector<std::uint8_t> piece = PickSeed(pick, record);
    seed.push_back(static_cast<std::uint8_t>(piece.size()));
    seed.insert(seed.end(), piece.begin(), piece.end());
}

}  // namespace

void WriteRhapsodySeeds(const std::filesystem::path& root) {
    std::vector<std::uint8_t> session;
    CQMMSG login(7, 18102);
    login.PutInt(0);
    login.PutInt(42);
    login.PutString(CQMString("session"));
    AddPiece(session, kLogin, login);
    CQMMSG account(7, 18104);
    account.PutInt(0);
    account.PutBYTE(0);
    account.PutString(CQMString("refused"));
    account.PutInt(4);
    account.PutData("list", 4);
    AddPiece(session, kAccount, account);
    CQMMSG browse(7, 18106);
    browse.PutInt(0);
    browse.PutInt(8);
    browse.PutData("browsed!", 8);
    AddPiece(session, kBrowse, browse);
    WriteSeed(root, "netaudiodrv_rhapsody", "session", session);

    std::vector<std::uint8_t> play;
    CQMMSG items(0, 18108);
    items.PutInt(0);
    items.PutInt(2);
    for (const char* track : {"t1", "t2"}) {
        for (const char* text : {track, "Artist", "Album", "Title"}) items.PutString(CQMString(text));
        items.PutInt(180);
    }
    AddPiece(play, kItems, items);
    CQMMSG station(0, 18109);
    station.PutInt(0);
    for (const char* text : {"station", "t3", "Artist", "Album", "Title"}) station.PutString(CQMString(text));
    station.PutInt(240);
    for (const char* text : {"http://media/t3.mp3", "report"}) station.PutString(CQMString(text));
    station.PutInt(5);
    station.PutString(CQMString("http://img/t3.jpg"));
    station.PutBYTE(1);
    AddPiece(play, kStation, station);
    WriteSeed(root, "netaudiodrv_rhapsody", "play", play);

    // A track's audio: garbage, two frames of 128 kbit/s at 44.1 kHz, and one cut short; all in,
    // and still coming.
    std::string frame("\xFF\xFB\x90\x00", 4);
    frame += std::string(413, 'U');
    const std::string audio = "garbage" + frame + frame + frame.substr(0, 100);
    WriteSeed(root, "netaudiodrv_rhapsodyframes", "complete", std::string(1, '\1') + audio);
    WriteSeed(root, "netaudiodrv_rhapsodyframes", "coming", std::string(1, '\0') + audio);
}
