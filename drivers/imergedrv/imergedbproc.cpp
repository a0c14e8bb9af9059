// A series-2 browse list loaded with the server's cache lists ("$SEARCH$<CACHE>": open, list in
// pages, find, close), media and playlist track pages, and the play-queue entry of type 4062.
#include "drivers/imergedrv/imergedbproc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "common/qmmsg.h"
#include "drivers/imergedrv/imergeinterface.h"
#include "drivers/imergedrv/imergetext.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/runtime/texthelpers.h"

namespace {

const char* CacheListName(int type) {
    switch (type) {
        case 0: return "TRACK";
        case 1: return "ARTIST";
        case 2:
        case 15: return "MEDIA";
        case 6: return "PLAYLIST";
        case 13: return "GENRE";
        default: return nullptr;
    }
}

}  // namespace

int CImergeDBProc::IsDisposable() const {
    const int type = Type();
    return type < 0 || CacheListName(type) == nullptr ? 1 : 0;
}

int CImergeDBProc::DoProc(CImergeInterface* link, int socket) {
    if (!Init(link, socket)) return 0;
    link->Trace("CImergeDBProc :: DoProc");
    DeleteAllData();
    if (Type() != kNowPlaying) Post();
    SetState(kRunning);
    const int ok = Type() == kNowPlaying ? QueryNowPlayingTrack() : RunQuery();
    if (ok) {
        if (State() == kRunning) SetState(kDone);
        return 1;
    }
    if (State() != kRunning) return 1;  // cancelled: the connection stays
    SetState(kFailed);
    return 0;
}

void CImergeDBProc::Post() {
    if (auto self = weak_from_this().lock()) Link()->PostQueryProgress(self);
}

void CImergeDBProc::SetProgress(int percent) {
    const auto value = static_cast<std::uint8_t>(std::clamp(percent, 0, 100));
    if (value == m_nProgress) return;
    m_nProgress = value;
    Post();
}

void CImergeDBProc::ReportProgress() {
    if (State() != kRunning) return;
    char text[48];
    if (Type() == 7)
        std::snprintf(text, sizeof text, "Found %d items", NData());
    else
        std::snprintf(text, sizeof text, "Loading %d %%", static_cast<int>(m_nProgress));
    for (const CDBQueryClient& client : Clients()) {
        if (!CServerHost::IsExistingClient(client.pClient)) continue;
        CQMMSG msg(client.nSinkID, kProgressMessage);
        msg.PutInt(m_nProgress);
        msg.PutString(CQMString(text));
        CServerHost::SendToClient(client.pClient, client.nSinkID, msg);
    }
}

int CImergeDBProc::Ask(const std::string& body, CImergeCommand& reply, int zone) {
    CImergeCommand request(zone, body);
    return Exchange(&request, &reply);
}

std::shared_ptr<CImergeDBProc> CImergeDBProc::FindOrRunQuery(int type, int p1, int p2) {
    if (auto cached = Link()->FindQuery(type, p1, p2)) return cached;
    auto parent = std::make_shared<CImergeDBProc>(type, p1, p2, 0);
    if (!parent->DoProc(Link(), Socket())) return nullptr;
    Link()->CacheQuery(parent);
    return parent;
}

int CImergeDBProc::GetMarkerList(const char* openRequest, std::string& marker, int& count) {
    Link()->Trace("GetMarkerList: %s", openRequest);
    CImergeCommand reply;
    std::string countText;
    if (!Ask(openRequest, reply) || !reply.GetValue("MARKER", marker) || !reply.GetValue("COUNT", countText)) {
        Link()->Trace("GetMarkerList(): Failed");
        return 0;
    }
    count = ServerNumber(countText);
    return 1;
}

int CImergeDBProc::LoadMarkerList(const std::string& marker, const char* keyTag, int start, int count) {
    Link()->Trace("LoadMarkerList: %s", marker.c_str());
    for (int done = 0; done < count;) {
        CImergeCommand reply;
        const int page = Ask(FormatRequest("$SEARCH$<CACHE><LIST><MARKER>%s<FROM>%d<FOR>%d<FIXED>", marker.c_str(),
                                    start + done + 1, std::min(kPageSize, count - done)),
                             reply)
                             ? ParseEntries(reply, keyTag)
                             : -1;
        if (page < 1) {
            Link()->Trace("LoadMarkerList(): Failed");
            return 0;
        }
        done += page;
        SetProgress(static_cast<int>(static_cast<long long>(done) * 100 / count));
        if (Cancelled()) {
            Link()->Trace("LoadMarkerList(): Cancelled");
            return 0;
        }
    }
    return 1;
}

void CImergeDBProc::CloseMarkerList(const std::string& marker) {
    CImergeCommand reply;
    Ask(FormatRequest("$SEARCH$<CACHE><CLOSE><MARKER>%s", marker.c_str()), reply);
}

int CImergeDBProc::LoadFromCache(const char* openRequest) {
    std::string marker;
    int count = 0;
    if (!GetMarkerList(openRequest, marker, count)) return 0;
    const int loaded = LoadMarkerList(marker, "<NAME>", 0, count);
    CloseMarkerList(marker);
    return loaded;
}

int CImergeDBProc::RunQuery() {
    const int type = Type();
    if (const char* list = CacheListName(type)) return LoadFromCache(("$SEARCH$<CACHE><OPEN>" + std::string(list)).c_str());
    switch (type) {
        case 3: {
            auto parent = FindOrRunQuery(1, 0, 0);
            auto entry = parent ? parent->Data(P1()) : nullptr;
            if (!entry) return 0;
            CImergeCommand reply;
            if (!Ask(FormatRequest("$SEARCH$<MEDIA><ID>%d<TRACK><TOTAL>", entry->m_nMediaID), reply)) return 0;
            std::string total = "0";
            reply.GetValue("TOTAL", total);
            return LoadMediaTracks("MEDIA", entry->m_nMediaID, ServerNumber(total));
        }
        case 4:
        case 16: return LoadFoundRange("ARTISTMEDIA", 1);
        case 14:
        case 17: return LoadFoundRange("GENREMEDIA", 13);
        case 5:
        case 12: {
            auto parent = type == 5 ? FindOrRunQuery(4, P1(), 0) : FindOrRunQuery(2, 0, 0);
            auto entry = parent ? parent->Data(type == 5 ? P2() : P1()) : nullptr;
            return entry ? LoadMediaTracks("MEDIA", entry->m_nMediaID, -1) : 0;
        }
        case 7: {
            auto parent = FindOrRunQuery(6, 0, 0);
            auto entry = parent ? parent->Data(P1()) : nullptr;
            return entry ? LoadPlaylistTracks(entry->m_nMediaID) : 0;
        }
        default: AssertWrap("imergeq", 551); return 1;
    }
}

// Track pages of a media item until a page brings nothing, or (total 0 or more) until the total.
int CImergeDBProc::LoadMediaTracks(const char* kind, int mediaId, int total) {
    for (int done = 0;;) {
        CImergeCommand reply;
        if (!Ask(FormatRequest("$SEARCH$<%s><ID>%d<TRACK><FROM>%d<FOR>25<NONE>", kind, mediaId, done + 1), reply)) return 0;
        const int page = ParseEntries(reply, "<NAME>");
        if (page < 0) return 0;
        done += page;
        Post();
        if (Cancelled()) return 0;
        if (page == 0 || (total >= 0 && done >= total)) return 1;
    }
}

int CImergeDBProc::LoadPlaylistTracks(int playlistId) {
    for (int done = 0;;) {
        CImergeCommand reply;
        if (!Ask(FormatRequest("$LIST$<PLAYLIST><ID>%d<FROM>%d<FOR>%d", playlistId, done + 1, kPlaylistPageSize), reply)) return 0;
        const int page = ParseEntries(reply, "<NAME>");
        if (page < 0) return 0;
        done += page;
        Post();
        if (Cancelled()) return 0;
        std::string count;
        if (page == 0 || (reply.GetValue("COUNT", count) && done >= ServerNumber(count))) return 1;
    }
}

// The entries of a cache list that belong to the parent's entry (an artist's or a genre's
// albums), found by its name; their positions count from the first found.
int CImergeDBProc::LoadFoundRange(const char* list, int parentType) {
    auto parent = FindOrRunQuery(parentType, 0, 0);
    auto entry = parent ? parent->Data(P1()) : nullptr;
    if (!entry) return 0;
    std::string marker;
    int count = 0;
    if (!GetMarkerList(("$SEARCH$<CACHE><OPEN>" + std::string(list)).c_str(), marker, count)) return 0;
    CImergeCommand reply;
    std::string from;
    std::string found;
    if (!Ask("$SEARCH$<CACHE><FIND><MARKER>" + marker + "<NAME>" + entry->Name() + "<FOR>", reply) ||
        !reply.GetValue("FROM", from) || !reply.GetValue("FOR", found))
        return 0;
    m_nPositionBase = ServerNumber(from) - 1;
    const int loaded = LoadMarkerList(marker, "<NAME>", m_nPositionBase, ServerNumber(found));
    if (loaded) CloseMarkerList(marker);
    m_nPositionBase = 0;
    return loaded;
}

int CImergeDBProc::FindEscapedValue(const char* text, const char* tag, std::string& value) {
    const char* found = std::strstr(text, tag);
    if (!found) return 0;
    const char* start = found + std::strlen(tag);
    const char* end = start;
    while (*end && !((*end == '<' || *end == '~') && (end == start || end[-1] != '\\'))) ++end;
    value.assign(start, end);
    return 1;
}

// Artist and album of a track, each cut to 30 characters; empty when the server does not say.
std::string CImergeDBProc::TrackDetails(const std::string& id) {
    CImergeCommand reply;
    char artist[31] = "";
    char album[31] = "";
    if (Ask("$SEARCH$<TRACK><ID>" + id + "<FULL>", reply)) {
        int pos = 0;
        FindValue(reply.Text(), pos, "<ARTIST>", artist, sizeof artist);
        FindValue(reply.Text(), pos, "<NAME>", album, sizeof album);
    }
    return std::string(artist) + "\t" + album;
}

int CImergeDBProc::PlaylistVersion(const std::string& id) {
    CImergeCommand reply;
    std::string version;
    if (!Ask("$LIST$<PLAYLIST><ID>" + id + "<FROM>1<FOR>0", reply) || !reply.GetValue("VERSION", version)) return 0;
    return ServerNumber(version);
}

int CImergeDBProc::ParseEntries(const CImergeCommand& reply, const char* keyTag) {
    // A load cancelled meanwhile keeps the page it asked for, and stops after it.
    if (State() != kRunning && !Cancelled()) return -1;
    std::string forText;
    if (!reply.GetValue("FOR", forText)) return -1;
    const int n = ServerNumber(forText);
    if (n < 1) return n;
    const int type = Type();
    const char* text = reply.Text();
    const char* at = text;
    for (int i = 0; i < n; ++i) {
        at = std::strstr(at, "<AT>");
        std::string position;
        std::string key;
        if (!at || !FindEscapedValue(at, "<AT>", position) || !FindEscapedValue(at, keyTag, key)) return -1;
        std::string id;
        std::string artist;
        const int hasId = FindEscapedValue(at, "<ID>", id);
        const int hasArtist = FindEscapedValue(at, "<ARTIST>", artist);
        at += 4;
        const std::string name = NCRToASCII(key);
        const int p = ServerNumber(position) - 1 - m_nPositionBase;
        if (type == 0) {
            if (Link()) Link()->Trace("%s", name.c_str());
            auto entry = std::make_unique<CDBQueryData>(0, 0, p, NCRToASCII(name + "\t" + TrackDetails(id)));
            entry->m_nMediaID = ServerNumber(id);
            AddData(std::move(entry));
            continue;
        }
        if (type == 6 && name.starts_with("[")) continue;
        if (hasArtist) artist = NCRToASCII(artist);
        std::string shown = name;
        if (type == 3) shown = name + "\t";
        if (type == 7) shown = name + "\t" + artist;
        if (type == 14 || type == 17) shown = artist + "\t" + name;
        if ((type == 2 || type == 15) && strncasecmp(name.c_str(), "MES", 3) == 0) shown = NCRToASCII(shown);
        shown = NCRToASCII(shown);
        const int b = P1();
        int first = 0, second = 0, third = 0;
        switch (type) {
            case 1:
            case 13: first = p; break;
            case 2:
            case 15: second = p; break;
            case 3:
            case 14:
            case 17: first = b, third = p; break;
            case 4:
            case 16: first = b, second = p; break;
            case 6: first = NData(); break;
            case 12: second = b, third = p; break;
            default: break;
        }
        auto entry = std::make_unique<CDBQueryData>(first, second, third, shown);
        if (hasId) entry->m_nMediaID = ServerNumber(id);
        if (hasArtist) entry->SetArtist(artist);
        if (type == 6) entry->m_nVersion = PlaylistVersion(id);
        if (Link()) Link()->Trace("%s", shown.c_str());
        if (type == 14 || type == 17)
            AddSortedData(std::move(entry));
        else
            AddData(std::move(entry));
    }
    return n;
}

int CImergeDBProc::QueryNowPlayingTrack() {
    const int zone = P1();
    const int position = P2();
    CImergeCommand entryReply;
    if (!Ask(FormatRequest("$SEARCH$<PLAYQUEUE><FROM>%d<FOR>1", position + 1), entryReply, zone)) return 0;
    char id[20] = "";
    char title[64] = "";
    int pos = 0;
    FindValue(entryReply.Text(), pos, "<ID>", id, sizeof id);
    FindValue(entryReply.Text(), pos, "<NAME>", title, sizeof title);

    CImergeCommand request(zone, FormatRequest("$SEARCH$<TRACK><ID>%d<FULL>", std::atoi(id)));
    request.SetExpectedReply(kReplyOk, kTagId);
    CImergeCommand trackReply;
    if (!Exchange(&request, &trackReply)) return 0;
    char length[20] = "";
    char artist[64] = "";
    char media[20] = "";
    char album[64] = "";
    pos = 0;
    FindValue(trackReply.Text(), pos, "<LEN>", length, sizeof length);
    FindValue(trackReply.Text(), pos, "<ARTIST>", artist, sizeof artist);
    FindValue(trackReply.Text(), pos, "<MEDIA><ID>", media, sizeof media);
    FindValue(trackReply.Text(), pos, "<NAME>", album, sizeof album);

    m_title = NCRToASCII(title);
    m_artist = NCRToASCII(artist);
    m_album = NCRToASCII(album);
    m_nSeconds = ParseLengthSeconds(length);
    Link()->DispatchNowPlaying({zone, position, m_artist, m_album, m_title, m_nSeconds, id, std::atoi(media)});
    return 1;
}
