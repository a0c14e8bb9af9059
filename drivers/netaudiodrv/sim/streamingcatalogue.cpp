/*
 * Answers the gateway's requests from a fixed catalogue and serves the MP3 and cover over HTTP
 * from m_media. The constructor fills the media host and then hands the gateway a callback to
 * Answer, which picks a handler by message id and gives back one reply. Browse sends the bytes
 * List builds, while Items, Details and StationTrack name tracks and URLs that lead back to the
 * media host. The account, the login counter and the station's turn are the state that changes
 * between requests, and m_mutex guards them.
 */
#include "drivers/netaudiodrv/sim/streamingcatalogue.h"

#include <vector>

#include "tests/support/picturesim/picturesim.h"

namespace qmtest {
namespace {

constexpr std::int16_t kLoginRequest = 18101, kLoginReply = 18102, kAccountRequest = 18103, kAccountReply = 18104;
constexpr std::int16_t kBrowseRequest = 18105, kBrowseAnswer = 18106, kItemsRequest = 18107, kItemsReply = 18108;
constexpr std::int16_t kStationItemReply = 18109, kImageRequest = 18110, kImageReply = 18111;
constexpr std::int16_t kDetailsRequest = 18251, kDetailsReply = 18252, kStationTrackRequest = 18253;
constexpr std::int16_t kPlayReport = 18257, kPlayReportReply = 18258, kSkipRequest = 18259, kSkipReply = 18260;
constexpr int kSeconds = 180;
const char* const kArtist = "The Quartet";
const char* const kAlbum = "Blue Hour";

// One line of a list, written by ListBytes in the order of the fields. The title is borrowed, so
// it must outlive the call; the string literals used here do.
struct Row {
    int id;
    int flags;
    const char* title;
};
struct Track {
    const char* id;
    const char* title;
};
// The position counts: List numbers the rows 111 + index and Items goes back with itemId - 111, so
// item 112 is kTracks[1], "Second Wind". Another track needs the loop in List and the range check
// in Items widened as well.
const Track kTracks[] = {{"t111", "First Light"}, {"t112", "Second Wind"}};

std::string Bytes(const CQMMSG& record) {
    return std::string(reinterpret_cast<const char*>(record.Data()), static_cast<std::size_t>(record.DataSize()));
}

// The path (id and title each, the home first) and the rows of a list.
std::string ListBytes(const std::vector<std::pair<int, const char*>>& path, const std::vector<Row>& rows) {
    // The message serves only as an encoder: its data bytes are returned, so its own id and sender
    // values never reach the client.
    CQMMSG list(0, 0);
    list.PutInt(static_cast<int>(path.size()));
    for (const auto& [id, title] : path) {
        list.PutInt(id);
        list.PutString(CQMString(title));
    }
    list.PutInt(static_cast<int>(rows.size()));
    for (const Row& row : rows) {
        list.PutInt(row.id);
        list.PutInt(row.flags);
        list.PutString(CQMString(row.title));
    }
    return Bytes(list);
}

// The length is taken from the string's size, not from a terminator, so MP3 and JPEG bodies may
// hold zero bytes.
std::string Answered(const std::string& type, const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The request's fields after int 1, the service type and the login id.
void SkipHead(CQMMSG& request) {
    std::int32_t ignored = 0;
    // The values are dropped, but they have to be read so that the next read starts at the
    // request's own fields.
    for (int i = 0; i < 3; ++i) request.GetInt(&ignored);
}

// The list and item ids a browse or play request names.
std::pair<int, int> ListAndItem(CQMMSG& request) {
    SkipHead(request);
    // The ids start at -1, which List and Items match nowhere; 0 would name the home list.
    std::int32_t listId = -1, itemId = -1;
    request.GetInt(&listId);
    request.GetInt(&itemId);
    return {listId, itemId};
}

std::string ReadBlock(CQMMSG& request) {
    std::int32_t n = 0;
    // The length is checked against what is left of the request before anything is allocated: with
    // 40 data bytes and the position at 30, a block of 11 is refused. A refused block and one of
    // length 0 both come back empty, so the caller cannot tell them apart.
    if (!request.GetInt(&n) || n <= 0 || n > request.DataSize() - request.Position()) return std::string();
    std::string block(static_cast<std::size_t>(n), '\0');
    request.GetData(block.data(), n);
    return block;
}

}  // namespace

// The media host gets its replies before the gateway gets its callback, so a URL handed out by an
// answer can already be fetched. The callback holds this, so the catalogue must live as long as
// the gateway may call it.
StreamingCatalogue::StreamingCatalogue(FakeContentGateway& gateway, std::string mp3, std::uint8_t mediaByte, std::uint16_t mediaPort)
    : m_media(mediaByte, mediaPort) {
    FakeHttpServer::Reply track;
    track.bytes = Answered("audio/mpeg", mp3);
    // The key stops at the directory, so one reply covers the album's tracks and the station's
    // "night-1", "night-2" and so on, whose number has no end. The cover's key spells out its
    // whole request line.
    m_media.On("GET /tracks/", track, true);
    FakeHttpServer::Reply cover;
    cover.bytes = Answered("image/jpeg", CoverPicture(kAlbum));
    m_media.On("GET /pictures/11.jpg HTTP/1.1", cover);
    gateway.Answer([this](CQMMSG& request) { return Answer(request); });
}

// Name and password change under one lock, so Account never compares a new name with an old
// password. From the first call on, only this pair is accepted.
void StreamingCatalogue::SetAccount(const std::string& name, const std::string& password) {
    std::lock_guard lock(m_mutex);
    m_name = name;
    m_password = password;
    m_bAccount = true;
}

// The path comes without a leading slash, as the slash is added here.
std::string StreamingCatalogue::MediaUrl(const std::string& path) const { return "http://" + m_media.Address() + "/" + path; }

// The first id is the list that holds the item and the second the item being opened, so the
// album's tracks are at (1, 11): item 11 inside list 1. Each answer also carries the path from the
// home down to the opened item.
std::optional<std::string> StreamingCatalogue::List(int listId, int itemId) {
    const std::pair<int, const char*> home{0, "Rhapsody"};
    if (listId == 0 && itemId == 0) return ListBytes({home}, {{1, kContainer, "Jazz"}, {2, kContainer, "Channels"}});
    if (listId == 0 && itemId == 1)
        return ListBytes({home, {1, "Jazz"}}, {{11, kContainer | kPlayable | kAddable | kPicture, kAlbum}});
    if (listId == 1 && itemId == 11) {
        std::vector<Row> rows;
        for (int i = 0; i < 2; ++i) rows.push_back({111 + i, kPlayable | kAddable, kTracks[i].title});
        return ListBytes({home, {1, "Jazz"}, {11, kAlbum}}, rows);
    }
    if (listId == 0 && itemId == 2) return ListBytes({home, {2, "Channels"}}, {{21, kPlayable, "Night Drive"}});
    return std::nullopt;
}

// A message id without a case gives nullopt, which leaves the request to the gateway; each case
// here gives exactly one reply.
std::optional<std::vector<CQMMSG>> StreamingCatalogue::Answer(CQMMSG& request) {
    switch (request.MessageID()) {
        case kLoginRequest: return std::vector<CQMMSG>{Login(request)};
        case kAccountRequest: return std::vector<CQMMSG>{Account(request)};
        case kBrowseRequest: return std::vector<CQMMSG>{Browse(request)};
        case kItemsRequest: return std::vector<CQMMSG>{Items(request)};
        case kDetailsRequest: return std::vector<CQMMSG>{Details(request)};
        case kStationTrackRequest: return std::vector<CQMMSG>{StationTrack()};
        case kImageRequest: return std::vector<CQMMSG>{Picture(request)};
        case kPlayReport: {
            CQMMSG reply(0, kPlayReportReply);
            reply.PutInt(0);
            return std::vector<CQMMSG>{reply};
        }
        case kSkipRequest: {
            CQMMSG reply(0, kSkipReply);
            reply.PutInt(0);
            reply.PutBYTE(1);
            return std::vector<CQMMSG>{reply};
        }
        default: return std::nullopt;
    }
}

// The request is not read, as the account is judged in Account. Each login takes the next number,
// 1001 and then 1002, under the lock.
CQMMSG StreamingCatalogue::Login(const CQMMSG&) {
    std::lock_guard lock(m_mutex);
    CQMMSG reply(0, kLoginReply);
    reply.PutInt(0);
    reply.PutInt(m_nNextLogin++);
    reply.PutString(CQMString("session"));
    return reply;
}

CQMMSG StreamingCatalogue::Account(CQMMSG& request) {
    SkipHead(request);
    CQMString mac;
    // The value is not used, but it stands before the two account blocks and must be read to reach
    // them.
    request.GetString(mac);
    const std::string name = ReadBlock(request);
    const std::string password = ReadBlock(request);
    bool accepted = false;
    {
        std::lock_guard lock(m_mutex);
        accepted = !m_bAccount || (name == m_name && password == m_password);
    }
    CQMMSG reply(0, kAccountReply);
    reply.PutInt(0);
    // A refusal also starts with int 0; this byte and the text after it tell it from an
    // acceptance.
    reply.PutBYTE(accepted ? 1 : 0);
    reply.PutString(CQMString(accepted ? "Welcome" : "Wrong account name or password."));
    return reply;
}

CQMMSG StreamingCatalogue::Browse(CQMMSG& request) {
    const auto [listId, itemId] = ListAndItem(request);
    // An unknown pair such as (5, 5) is answered with the home's path and no rows, not with an
    // error.
    const std::string bytes = List(listId, itemId).value_or(ListBytes({{0, "Rhapsody"}}, {}));
    CQMMSG reply(0, kBrowseAnswer);
    reply.PutInt(0);
    // The list goes out as one counted block: its size first, then the bytes as ListBytes laid
    // them out.
    reply.PutInt(static_cast<int>(bytes.size()));
    reply.PutData(bytes.data(), static_cast<int>(bytes.size()));
    return reply;
}

CQMMSG StreamingCatalogue::Items(CQMMSG& request) {
    const auto [listId, itemId] = ListAndItem(request);
    // The station is answered with a message of another id, kStationItemReply, and uses up one of
    // its turns.
    if (listId == 2 && itemId == 21) return StationTrack();
    std::vector<Track> tracks;
    if (listId == 1 && itemId == 11) tracks.assign(std::begin(kTracks), std::end(kTracks));
    // The album's tracks are named by list 11, the album itself. The check on itemId keeps the
    // index at 0 or 1; ids that match nothing leave a reply with a count of 0.
    if (listId == 11 && (itemId == 111 || itemId == 112)) tracks.push_back(kTracks[itemId - 111]);
    CQMMSG reply(0, kItemsReply);
    reply.PutInt(0);
    reply.PutInt(static_cast<int>(tracks.size()));
    for (const Track& track : tracks) {
        for (const char* text : {track.id, kArtist, kAlbum, track.title}) reply.PutString(CQMString(text));
        reply.PutInt(kSeconds);
    }
    return reply;
}

CQMMSG StreamingCatalogue::Details(CQMMSG& request) {
    SkipHead(request);
    CQMString trackId;
    request.GetString(trackId);
    // The id is not looked up in kTracks: whatever the request names is echoed and built into the
    // URL, so "t111" gives tracks/t111.mp3.
    const std::string id = static_cast<const char*>(trackId);
    CQMMSG reply(0, kDetailsReply);
    reply.PutInt(0);
    reply.PutString(trackId);
    reply.PutString(CQMString(MediaUrl("tracks/" + id + ".mp3").c_str()));
    reply.PutInt(1);
    reply.PutString(CQMString(("report " + id).c_str()));
    reply.PutInt(7);
    reply.PutString(CQMString(MediaUrl("pictures/11.jpg").c_str()));
    return reply;
}

// The station's tracks follow one another, one item at a time.
CQMMSG StreamingCatalogue::StationTrack() {
    int n = 0;
    {
        std::lock_guard lock(m_mutex);
        // Counting up before use makes the first track "night-1". The counter is shared by Items
        // and kStationTrackRequest and by all logins, so starting the station gives 1 and the next
        // request 2. The copy in n lets the reply be built outside the lock.
        n = ++m_nStationTrack;
    }
    const std::string id = "night-" + std::to_string(n);
    const std::string title = "Night Track " + std::to_string(n);
    CQMMSG reply(0, kStationItemReply);
    reply.PutInt(0);
    for (const std::string& text : {std::string(kStation), id, std::string(kArtist), std::string("Night Drive"), title})
        reply.PutString(CQMString(text.c_str()));
    reply.PutInt(kSeconds);
    reply.PutString(CQMString(MediaUrl("tracks/" + id + ".mp3").c_str()));
    reply.PutString(CQMString("station report"));
    reply.PutInt(n);
    reply.PutString(CQMString(""));
    reply.PutBYTE(0);
    return reply;
}

CQMMSG StreamingCatalogue::Picture(CQMMSG& request) {
    SkipHead(request);
    std::int16_t sinkId = 0;
    std::int32_t listId = -1, itemId = -1;
    request.GetShort(&sinkId);
    request.GetInt(&listId);
    request.GetInt(&itemId);
    CQMMSG reply(0, kImageReply);
    reply.PutInt(0);
    // The sink id is echoed from the request, so the reply can be matched to the sink that asked.
    reply.PutShort(sinkId);
    // Only the item decides whether the picture's URL is sent; the list id is read but not looked
    // at.
    reply.PutString(CQMString(itemId == 11 ? MediaUrl("pictures/11.jpg").c_str() : ""));
    reply.PutString(CQMString(kAlbum));
    reply.PutString(CQMString("cover"));
    return reply;
}

}  // namespace qmtest
