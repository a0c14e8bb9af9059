// A third-generation browse list: "$DATASET$<CREATE>" with the list's query, its pages read with
// "<GETPAGE><NEXTPAGE>" and "$DATASET$<DESTROY>" at the end; rows become the list's entries.
#include "drivers/imergedrv/imergemsdbproc.h"

#include <cstdlib>
#include <cstring>

#include "drivers/imergedrv/imergeinterface.h"
#include "drivers/imergedrv/imergetext.h"

namespace {

constexpr const char* kSender = "MSdb";
// Requests that page or destroy a data set name no set, so the inner one of a playlist's selection
// needs its own sender and zone to stay apart from the outer one still being read.
constexpr const char* kInnerSender = "MSdb2";
constexpr int kInnerZone = 1;
constexpr std::size_t kShownSize = 299;

struct CQueryRow {
    int type;
    const char* text;
    const char* traceName;
};

constexpr const char* kAllTracks =
    "$DATASET$<CREATE><QUERY>TYPE AUDIOTRACK<COLKEYS>NAME|GUID|MUID|ARTISTS.NAME|ALBUM|DURATION<SORT>NAME<PAGESIZE>10<WATCH>ON";
constexpr const char* kAlbums = "$DATASET$<CREATE><QUERY>TYPE AUDIOALBUM<COLKEYS>NAME|GUID|MUID<SORT>NAME<PAGESIZE>10<WATCH>ON";
constexpr const char* kKeyAlbums = "$DATASET$<CREATE><QUERY>KEYLIST %s ALBUMS<COLKEYS>NAME|GUID|MUID|ARTISTS.NAME<PAGESIZE>10<WATCH>ON";
constexpr const char* kKeyTracks = "$DATASET$<CREATE><QUERY>KEYLIST %s TRACKS<COLKEYS>NAME|GUID|MUID<PAGESIZE>10<WATCH>ON";

// Each query's columns start with name, GUID and media id, which AddRow reads by position; what it
// needs besides follows from the fourth column on.
constexpr CQueryRow kQueries[] = {
    {0, kAllTracks, "SORT_ALLTRACKS"},
    {1, "$DATASET$<CREATE><QUERY>TYPE PERSON|NOTEMPTY ALBUMS<COLKEYS>NAME|GUID|ALBUMS.MUID<SORT>NAME<PAGESIZE>10<WATCH>ON",
     "SORT_ALLARTISTS"},
    {2, kAlbums, "SORT_ALLALBUMS"},
    {15, kAlbums, "SORT_ALLALBUMS"},
    {3, "$DATASET$<CREATE><QUERY>KEYLIST %s TRACKS<COLKEYS>NAME|GUID|MUID|ALBUM.NAME<SORT>NAME<PAGESIZE>10<WATCH>ON", nullptr},
    {4, kKeyAlbums, nullptr},
    {16, kKeyAlbums, nullptr},
    {14, kKeyAlbums, nullptr},
    {17, kKeyAlbums, nullptr},
    {5, kKeyTracks, nullptr},
    {12, kKeyTracks, nullptr},
    {6, "$DATASET$<CREATE><QUERY>TYPE AUDIOPLAYLIST<COLKEYS>NAME|GUID|MUID<SORT>NAME<PAGESIZE>10<WATCH>ON", "SORT_ALLPLAYLISTS"},
    {13, "$DATASET$<CREATE><QUERY>TYPE AUDIOGENRE<COLKEYS>NAME|GUID|ALBUMS.MUID|ALBUMS.DURATION<SORT>NAME<PAGESIZE>10<WATCH>ON",
     "SORT_ALLGENRES"},
};

constexpr const char* kSelections =
    "$DATASET$<CREATE><QUERY>KEYLIST %s SELECTION<COLKEYS>SELECTEDTYPE|NAME|GUID|CONTENT.GUID<PAGESIZE>10<WATCH>ON";
constexpr const char* kSelectionTracks =
    "$DATASET$<CREATE><QUERY>KEYLIST %s TRACKS<COLKEYS>NAME|GUID|MUID|ARTISTS.NAME<PAGESIZE>10<WATCH>ON<PLAYCURSOR>OFF";

const CQueryRow* Query(int type) {
    for (const CQueryRow& row : kQueries)
        if (row.type == type) return &row;
    return nullptr;
}


std::string Joined(std::string text) {
    if (text.size() > kShownSize) text.resize(kShownSize);
    return text;
}

int MediaId(const std::string& text) { return std::atoi(text.substr(0, 15).c_str()); }

}  // namespace

const char* CImergeMSDBProc::QueryText(int type, int* columns) {
    const CQueryRow* row = Query(type);
    if (!row) return nullptr;
    if (columns) {
        const char* keys = std::strstr(row->text, "<COLKEYS>");
        const char* end = keys ? std::strchr(keys + 1, '<') : nullptr;
        // The columns are the bars between COLKEYS and the next item, plus one:
        // NAME|GUID|ALBUMS.MUID|ALBUMS.DURATION has three bars and gives 4. The bar in "TYPE
        // PERSON|NOTEMPTY ALBUMS" stands before the keys and is not counted.
        int n = 1;
        for (const char* c = keys; c && c < end; ++c) n += *c == '|';
        *columns = n;
    }
    return row->text;
}

// Returns 1 for a finished or cancelled list and 0 for a failed one; a state that is no longer
// kRunning after the query counts as a cancel and is left as it stands.
int CImergeMSDBProc::DoProc(CImergeInterface* link, int socket) {
    if (!Init(link, socket)) return 0;
    DeleteAllData();
    Post();
    SetState(kRunning);
    if (RunQuery()) {
        if (State() == kRunning) SetState(kDone);
        return 1;
    }
    if (State() != kRunning) return 1;  // cancelled: the connection stays
    SetState(kFailed);
    return 0;
}

// Looks for the parent list from the cheapest source on: the one handed in, then the link's cache,
// and last a run of its own on this same link and socket, nested in the current one. A list made
// here is cached only once its DoProc has returned 1.
std::shared_ptr<CImergeMSDBProc> CImergeMSDBProc::FindOrRunQuery(int type, int p1, int p2) {
    if (m_parent && m_parent->IsType(type, p1, p2)) return m_parent;
    if (auto cached = std::dynamic_pointer_cast<CImergeMSDBProc>(Link()->FindQuery(type, p1, p2))) return cached;
    auto parent = std::make_shared<CImergeMSDBProc>(type, p1, p2, nullptr);
    if (!parent->DoProc(Link(), Socket())) return nullptr;
    Link()->CacheQuery(parent);
    return parent;
}

// Keyed lists need the GUID of one entry of a parent list, so that list is obtained first and may
// need its own parent in turn. Type 5 with p1 3 and p2 7 takes entry 7 of list (4, 3, 0), which
// was itself made from entry 3 of the type 1 list.
int CImergeMSDBProc::RunQuery() {
    const int type = Type();
    int parentType = -1;
    int parentKey = 0;
    int entry = P1();
    switch (type) {
        case 3:
        case 4:
        case 16: parentType = 1; break;
        case 5: parentType = 4, parentKey = P1(), entry = P2(); break;
        case 7: parentType = 6; break;
        case 12: parentType = 2; break;
        case 14:
        case 17: parentType = 13; break;
        default:
            if (!QueryText(type)) return 0;
            return LoadList(type, nullptr);
    }
    const auto parent = FindOrRunQuery(parentType, parentKey, 0);
    const auto parentEntry = parent ? parent->Data(entry) : nullptr;
    if (!parentEntry) return 0;
    return type == 7 ? LoadPlaylistContents(*parentEntry) : LoadList(type, parentEntry.get());
}

int CImergeMSDBProc::Ask(const char* sender, int zone, const std::string& body, CImergeCommand& reply, int expectUpdate) {
    CImergeCommand request(sender, zone, body);
    if (expectUpdate) request.SetExpectedReply(kReplyUpdate, kTagDataset);
    return Exchange(&request, &reply);
}

// Works through the data set from a reply that already holds its first page, reusing reply for the
// later ones. It also returns 1 on a cancel or a page cut short, keeping the rows added so far, so
// a 1 does not prove the list complete.
template <typename AddRowFn>
int CImergeMSDBProc::ReadPages(CImergeCommand& reply, const char* sender, int zone, int columns, AddRowFn add) {
    int total = 0;
    int pages = 0;
    for (int page = 0;; ++page) {
        DataSetPage read;
        const bool whole = ReadDataSetPage(reply.Text(), columns, read);
        // The first page fixes the totals, and the loop's own counter is held against them too, so
        // page numbers that do not advance cannot keep it going.
        if (page == 0) total = read.rowCount, pages = read.pageCount;
        if (page >= pages) return 1;
        for (const DataSetRow& row : read.rows) add(row);
        if (!whole) {
            Link()->Trace("Error: data set page without its rows");
            return 1;
        }
        // A reply without its row count gives no percent.
        if (total > 0 && !read.rows.empty())
            SetProgress(static_cast<int>(static_cast<long long>(read.rows.back().row) * 100 / total));
        if (Cancelled() || read.pageNum >= pages) return 1;
        if (!Ask(sender, zone, "$DATASET$<GETPAGE><NEXTPAGE>", reply, 1)) return 0;
    }
}

// The type must have a row in the query table; RunQuery sees to that by checking unkeyed types
// with QueryText and sending type 7 elsewhere.
int CImergeMSDBProc::LoadList(int type, const CDBQueryData* parent) {
    int columns = 0;
    const CQueryRow* query = Query(type);
    const char* text = QueryText(type, &columns);
    if (query->traceName) Link()->Trace("%s", query->traceName);
    CImergeCommand reply;
    if (!Ask(kSender, 0, WithGuid(text, parent ? parent->StringData() : ""), reply, 1)) return 0;
    if (!ReadPages(reply, kSender, 0, columns, [&](const DataSetRow& row) { AddRow(type, row); })) return 0;
    CImergeCommand destroy(kSender, 0, "$DATASET$<DESTROY>");
    SendCommand(&destroy);
    return 1;
}

void CImergeMSDBProc::AddRow(int type, const DataSetRow& row) {
    const auto& col = row.columns;
    const std::string name = Folded(col[0]);
    // Rows count from 1, entries from 0.
    const int at = row.row - 1;
    if (type == 6 && name.starts_with("[")) return;
    if (type == 13 && col[3].empty()) {
        Link()->Trace(" .empty item: %s", name.c_str());
        return;
    }
    std::string shown = name;
    int first = 0, second = 0, third = 0;
    switch (type) {
        case 0: shown = name + "\t" + Folded(col[3]) + "\t" + Folded(col[4]), third = at; break;
        case 1: first = at; break;
        case 2:
        case 15: second = at; break;
        case 3: shown = name + "\t" + Folded(col[3]), first = P1(), third = at; break;
        case 4:
        case 16: first = P1(), second = at; break;
        case 5:
        case 12: second = P1(), third = at; break;
        case 14:
        case 17: shown = name + "\t" + Folded(col[3]), first = P1(), second = at; break;
        // Types 6 and 13 skip rows above, so the entry's number is its place in this list: if row
        // 2 of 3 is dropped, row 3 gets 1, the index under which a child list later looks it up
        // with Data.
        default: first = NData(); break;
    }
    shown = Joined(shown);
    auto entry = std::make_unique<CDBQueryData>(first, second, third, shown);
    entry->SetStringData(col[1]);
    if (col.size() > 2) entry->m_nMediaID = MediaId(col[2]);
    Link()->Trace(" .%d  item: %s", NData() + 1, shown.c_str());
    AddData(std::move(entry));
}

int CImergeMSDBProc::LoadPlaylistContents(const CDBQueryData& playlist) {
    CImergeCommand reply;
    if (!Ask(kSender, 0, WithGuid(kSelections, playlist.StringData()), reply, 1)) return 0;
    int ok = 1;
    const int read = ReadPages(reply, kSender, 0, 4, [&](const DataSetRow& row) {
        // ReadPages cannot be ended from here, so a failed row is kept in ok and the rows after it
        // are passed over.
        if (!ok || Cancelled()) return;
        const std::string& type = row.columns[0];
        Link()->Trace(" .%d  %s: %s", row.row, type.substr(0, 14).c_str(), row.columns[1].c_str());
        // AUDIOTRACK passes, its sixth letter being T; AUDIOALBUM has an A there and is opened as
        // a selection with tracks of its own.
        if (type.size() > 5 && type[0] == 'A' && type[5] == 'T')
            ok = AddSingleTrack(row.columns[2], row.columns[3]);
        else
            ok = AddSelectionTracks(row.row, row.columns[2]);
    });
    if (!read || !ok) return 0;
    CImergeCommand destroy(kSender, 0, "$DATASET$<DESTROY>");
    SendCommand(&destroy);
    return 1;
}

int CImergeMSDBProc::AddSingleTrack(const std::string& selection, const std::string& track) {
    CImergeCommand reply;
    if (!Ask(kSender, 0, "$GET$<OBJECT>" + track + "<COLKEYS>NAME|MUID|ARTISTS.NAME", reply, 0)) return 0;
    // These start empty, so a column that FindValue does not fill reads as empty text, or as media
    // id 0.
    char columns[3][DataSetPage::kColumnSize] = {};
    int pos = 0;
    for (auto& column : columns) FindValue(reply.Text(), pos, "<COL>", column, sizeof column);
    const std::string name = Folded(columns[0]);
    Link()->Trace(".. %d.1  %s", NData() + 1, name.c_str());
    auto entry = std::make_unique<CDBQueryData>(0, 0, 0, Joined(name + "\t" + Folded(columns[2])));
    entry->SetStringData(track);
    entry->SetStringData2(selection);
    entry->m_nMediaID = MediaId(columns[1]);
    AddData(std::move(entry));
    return 1;
}

int CImergeMSDBProc::AddSelectionTracks(int outerRow, const std::string& selection) {
    CImergeCommand reply;
    if (!Ask(kInnerSender, kInnerZone, WithGuid(kSelectionTracks, selection), reply, 1)) return 0;
    DataSetPage first;
    // The first page is parsed here just for its row count; ReadPages parses the same reply again
    // for the rows.
    ReadDataSetPage(reply.Text(), 4, first);
    const bool single = first.rowCount == 1;
    const int read = ReadPages(reply, kInnerSender, kInnerZone, 4, [&](const DataSetRow& row) {
        const std::string name = Folded(row.columns[0]);
        Link()->Trace(".. %d.%d  %s", outerRow, row.row, name.c_str());
        auto entry = std::make_unique<CDBQueryData>(0, 0, 0, Joined(name + "\t" + Folded(row.columns[3])));
        entry->SetStringData(row.columns[1]);
        // The selection's GUID stands for a single entry only when it has one track; with more,
        // the entries would share it.
        if (single) entry->SetStringData2(selection);
        entry->m_nMediaID = MediaId(row.columns[2]);
        AddData(std::move(entry));
    });
    if (!read) return 0;
    CImergeCommand destroy(kInnerSender, kInnerZone, "$DATASET$<DESTROY>");
    Exchange(&destroy, nullptr);
    // A cancel counts as 0 here, which stops the caller's rows; DoProc then tells it from a
    // failure by the state.
    return Cancelled() ? 0 : 1;
}
