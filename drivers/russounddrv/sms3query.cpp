#include "drivers/russounddrv/sms3query.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "drivers/russounddrv/sms3event.h"
#include "drivers/russounddrv/sms3interface.h"
#include "varkel/runtime/utf8toascii.h"

// How each list is asked for and read: the search type, the parent list whose item gives the
// key, the item's name and id elements, its text and its three numbers.
struct CSMS3Query::CRow {
    enum class Text { kName, kTitleArtistAlbum, kTitleAlbum, kTitleArtist, kAlbumArtist };
    // Where each of an item's numbers comes from.
    enum class Number { kZero, kP1, kP2, kIndex };
    enum class Parent { kNone, kItemP1, kItemP2, kPlaylist };

    int type;
    const char* search;
    Parent parent;
    int parentType;
    const char* key;
    const char* name;
    const char* id;
    Text text;
    std::array<Number, 3> numbers;
};

namespace {

using Row = CSMS3Query::CRow;
using N = Row::Number;
using P = Row::Parent;
using T = Row::Text;

constexpr std::array<Row, 12> kRows = {{
    {0, "searchall", P::kNone, 0, "", "Title", "IdSong", T::kTitleArtistAlbum, {N::kZero, N::kZero, N::kIndex}},
    {1, "searchartists", P::kNone, 0, "", "Artist", "IdArtist", T::kName, {N::kIndex, N::kZero, N::kZero}},
    {2, "searchalbums", P::kNone, 0, "", "Album", "IdAlbum", T::kName, {N::kZero, N::kIndex, N::kZero}},
    {3, "searchall", P::kItemP1, 1, "idArtist", "Title", "IdSong", T::kTitleAlbum, {N::kP1, N::kZero, N::kIndex}},
    {4, "searchalbums", P::kItemP1, 1, "idArtist", "Album", "IdAlbum", T::kName, {N::kP1, N::kIndex, N::kZero}},
    {5, "searchall", P::kItemP2, 4, "idAlbum", "Title", "IdSong", T::kName, {N::kP1, N::kP2, N::kIndex}},
    {6, "themes", P::kNone, 0, "", "String", "IdTheme", T::kName, {N::kIndex, N::kZero, N::kZero}},
    {7, "themesonglist", P::kPlaylist, 6, "idTheme", "Title", "IdSong", T::kTitleArtist, {N::kZero, N::kZero, N::kZero}},
    {12, "searchall", P::kItemP1, 2, "idAlbum", "Title", "IdSong", T::kName, {N::kZero, N::kP1, N::kIndex}},
    {13, "searchgenres", P::kNone, 0, "", "Genre", "IdGenre", T::kName, {N::kIndex, N::kZero, N::kZero}},
    {14, "searchalbums", P::kItemP1, 13, "idGenre", "Album", "IdAlbum", T::kAlbumArtist, {N::kP1, N::kIndex, N::kZero}},
    {17, "searchalbums", P::kItemP1, 13, "idGenre", "Album", "IdAlbum", T::kAlbumArtist, {N::kP1, N::kIndex, N::kZero}},
}};

const Row* RowOf(int type) {
    for (const Row& row : kRows)
        if (row.type == type) return &row;
    return nullptr;
}

std::string TextOf(const CXMLData& item, const char* name) {
    std::string text;
    item.GetText(name, text);
    return text;
}

}  // namespace

int CSMS3Query::DoProc(CSMS3Interface& port, int socket) {
    DeleteAllData();
    port.AddProgress(shared_from_this());
    SetState(kLoading);
    if (!Run(port, socket)) {
        if (State() == kLoading) SetState(kFailed);
        return 0;
    }
    if (State() == kLoading) {
        SetState(kLoaded);
        m_age.Restart();
    }
    return 1;
}

// The key of a list below another: the id of the parent's item, the parent loaded first when the
// cache does not have it. The two playlists of the server's own are made here without asking.
CSMS3Query::CKey CSMS3Query::KeyOf(CSMS3Interface& port, int socket, const CRow& row, std::string& key) {
    const int p1 = row.parent == P::kItemP2 ? P1() : 0;
    std::shared_ptr<CSMS3Query> parent = port.ParentQuery(row.parentType, p1, 0, socket);
    if (!parent) return CKey::kFailed;
    std::unique_ptr<CDBQueryData> item;
    if (row.parent == P::kPlaylist) {
        for (int i = 0; !item && i < parent->NData(); ++i)
            if (auto data = parent->Data(i); data && data->First() == P1()) item = std::move(data);
    } else {
        item = parent->Data(row.parent == P::kItemP1 ? P1() : P2());
    }
    if (!item) return CKey::kFailed;
    if (row.parent == P::kPlaylist && (item->Name() == "All Songs" || item->Name() == "New Songs")) {
        char text[64];
        if (item->Name() == "All Songs")
            std::snprintf(text, sizeof text, "%d Tracks\t ", port.TrackTotal());
        else
            std::snprintf(text, sizeof text, "New Songs\t");
        AddData(std::make_unique<CDBQueryData>(0, 0, 0, text));
        return CKey::kMade;
    }
    key = item->StringData();
    return CKey::kKey;
}

// A list cancelled between its pages (state 4 or 6) sends nothing more and fails.
std::unique_ptr<CXMLPage> CSMS3Query::Ask(CSMS3Interface& port, int socket, const CRow& row, const std::string& key,
                                          int offset, int quantity) {
    const int state = State();
    if (state == kDelete || state == kRunAgain) return nullptr;
    std::unique_ptr<CXMLPage> page =
        offset == 0 ? SMS3Event({{"Command", "sendquery"}, {"quantity", std::to_string(quantity)}, {"Type", row.search},
                                 {"RequestTotal", "TRUE"}})
                    : SMS3Event({{"Command", "sendquery"}, {"quantity", std::to_string(quantity)}, {"Type", row.search},
                                 {"offset", std::to_string(offset)}});
    if (row.parent != P::kNone) page->Element(0)->AddChild(row.key, key);
    return port.Ask(socket, *page, row.search);
}

bool CSMS3Query::Run(CSMS3Interface& port, int socket) {
    const CRow* row = RowOf(Type());
    if (!row) return false;
    std::string key;
    if (row->parent != P::kNone) {
        const CKey found = KeyOf(port, socket, *row, key);
        if (found != CKey::kKey) return found == CKey::kMade;
    }
    std::unique_ptr<CXMLPage> reply = Ask(port, socket, *row, key, 0, kPageSize);
    std::string text;
    if (!reply || !reply->GetText("TotalEntries", text)) return false;
    const int total = std::max(0, XMLNumber(text));
    for (int read = 0;;) {
        const int count = std::min(kPageSize, total - read);
        if (!ReadPage(port, *row, *reply, read, count, total)) return false;
        read += count;
        if (read >= total) break;
        reply = Ask(port, socket, *row, key, read, std::min(kPageSize, total - read));
        if (!reply) return false;
    }
    if (Type() == 6) {
        port.SetPlaylistTotal(total, this);
        if (!m_pendingPlaylistId.empty()) {
            port.PostPage(SMS3Event({{"Command", "setthemeparam"}, {"idmood", m_pendingPlaylistId},
                                     {"param", "pmaplaylist"}, {"value", "1"}}));
            m_pendingPlaylistId.clear();
        }
    }
    return true;
}

int CSMS3Query::ReadReply(CSMS3Interface& port, const CXMLPage& reply, int offset) {
    const CRow* row = RowOf(Type());
    std::string text;
    reply.GetText("TotalEntries", text);
    const int total = std::max(0, XMLNumber(text));
    offset = std::clamp(offset, 0, total);
    return row && ReadPage(port, *row, reply, offset, std::min(kPageSize, total - offset), total) ? 1 : 0;
}

void CSMS3Query::SetPercent(CSMS3Interface& port, int percent) {
    const auto value = static_cast<std::uint8_t>(percent);
    if (m_nPercent.exchange(value) != value) port.AddProgress(shared_from_this());
}

bool CSMS3Query::ReadPage(CSMS3Interface& port, const CRow& row, const CXMLPage& reply, int offset, int count,
                          int total) {
    int added = 0;
    for (int i = 0; i < count; ++i) {
        SetPercent(port, static_cast<int>((offset + i) * 100LL / total));
        const CXMLData* item = reply.FindElement("Item" + std::to_string(i));
        if (!item || !item->FindElement(row.name) || !item->FindElement(row.id)) return false;
        const std::string name = TextOf(*item, row.name);
        const std::string id = TextOf(*item, row.id);
        if (Type() == 6) {
            if (XMLNumber(TextOf(*item, "Special")) >= 1) {
                std::string addTheme;
                if (item->GetText("SpecialAddTheme", addTheme) && XMLNumber(addTheme) == 0)
                    port.SetQueuePlaylistId(id);
                continue;
            }
            if (name == port.PendingPlaylistName()) {
                port.Trace(">>> Found new playlist");
                m_pendingPlaylistId = id;
            }
        }
        std::string text = name;
        switch (row.text) {
            case T::kName: break;
            case T::kTitleArtistAlbum: text += "\t" + TextOf(*item, "Artist") + "\t" + TextOf(*item, "Album"); break;
            case T::kTitleAlbum: text += "\t" + TextOf(*item, "Album"); break;
            case T::kTitleArtist: text += "\t" + TextOf(*item, "Artist"); break;
            case T::kAlbumArtist: text += "\t" + TextOf(*item, "Artist"); break;
        }
        const int index = offset + added++;
        std::array<int, 3> numbers{};
        for (std::size_t n = 0; n < numbers.size(); ++n) {
            switch (row.numbers[n]) {
                case N::kZero: numbers[n] = 0; break;
                case N::kP1: numbers[n] = P1(); break;
                case N::kP2: numbers[n] = P2(); break;
                case N::kIndex: numbers[n] = index; break;
            }
        }
        auto data = std::make_unique<CDBQueryData>(numbers[0], numbers[1], numbers[2], UTF8toASCII(text));
        data->SetStringData(id);
        if (Type() == 0)
            AddSortedData(std::move(data));
        else
            AddData(std::move(data));
    }
    return true;
}
