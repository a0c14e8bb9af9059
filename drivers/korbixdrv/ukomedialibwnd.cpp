// The music library's lists on a keypad, clients of the core through the keypad's list records.
#include "drivers/korbixdrv/ukomedialibwnd.h"

#include <algorithm>
#include <initializer_list>

#include "common/localstring.h"
#include "common/qmmsg.h"
#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/ukoaudioservicewnd.h"
#include "drivers/korbixdrv/ukoprogress.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukostackwindow.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/audiozone.h"

namespace {

constexpr int kTransportSet = 3;
constexpr int kFontSet = 1;
constexpr int kLetterSize = 40;
constexpr int kLetterBox = 60;
constexpr std::uint32_t kLetterShade = 0x780000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kAddBlink = 0xFF0000;
constexpr std::uint32_t kPlayBlink = 0x00FF00;
constexpr int kSelectedSpan = 2;

// The row actions, in the order the list shows them, and the list types that offer each.
struct RowAction {
    int id;
    const char* label;
    std::uint32_t colour;
    // Refers to an array that lives as long as the static table below; the entry holds no copy of
    // the types.
    std::initializer_list<int> types;
};
// The order here decides the order in the list, but a row's ActionMask counts the actions actually
// added. For kMusicAlbums bit 0 is Tracks, bit 1 Add and bit 2 Play; kMusicGenres has no Add, so
// there bit 1 is Play.
const RowAction kRowActions[] = {
    {CUKOMediaLibWnd::kAlbumTracksAction, "Tracks", 0x320000, {kMusicAlbums}},
    {CUKOMediaLibWnd::kPlaylistTracksAction, "Tracks", 0x320000, {kMusicPlaylists}},
    {CUKOMediaLibWnd::kArtistAlbumTracksAction, "Tracks", 0x320000, {kMusicArtistAlbums}},
    {CUKOMediaLibWnd::kArtistAlbumsAction, "Albums", 0x320000, {kMusicArtists}},
    {CUKOMediaLibWnd::kGenreAlbumsAction, "Albums", 0x320000, {kMusicGenres}},
    {CUKOMediaLibWnd::kAddAction, "Add", 0x4B0000,
     {kMusicArtists, kMusicAlbums, kMusicArtistAlbums, kMusicArtistAlbumTracks, kMusicPlaylists, kMusicPlaylistTracks, kMusicAlbumTracks,
      kMusicGenreAlbums, kMusicService}},
    {CUKOMediaLibWnd::kPlayAction, "Play", 0x007D00,
     {kMusicArtists, kMusicAlbums, kMusicArtistAlbums, kMusicArtistAlbumTracks, kMusicPlaylists, kMusicPlaylistTracks, kMusicAlbumTracks,
      kMusicGenres, kMusicGenreAlbums, kMusicService}},
    {CUKOMediaLibWnd::kGoAction, "Go", 0x7D0000, {kMusicService}},
};

}  // namespace

// The text goes to the base and into m_text as well; SetText changes m_text alone, and the
// overridden Text reads it from there.
CUKOMediaItem::CUKOMediaItem(const CQMString& text, int pictureSet, const CQMString& picture, int value1, int value2, int value3)
    : CUKOListItem(text, pictureSet, picture), m_nValue1(value1), m_nValue2(value2), m_nValue3(value3), m_text(text) {}

// Starts with no text. Each row is a sink of its own, so it asks under its own SinkID and takes
// the answer in OnRecord.
CUKOSortItem::CUKOSortItem(const MusicList& list, int index, int sourceId, CUKOServerClient* client, CUKOQM* keypad)
    : CUKOMediaItem(CQMString(), 0, CQMString(), list.type, list.param1, list.param2),
      CUKOSocketSink(client),
      m_row(list, index, sourceId),
      m_pKeypad(keypad) {}

// Returns at once with whatever has arrived, which is empty at first. The cast is needed because
// asking changes the row's state while Text is const in the base.
CQMString CUKOSortItem::Text() const {
    // A row asks for its text the first time the list draws it.
    const_cast<CUKOSortItem*>(this)->m_row.AskWhenDrawn(Client(), SinkID());
    return CUKOMediaItem::Text();
}

void CUKOSortItem::OnRecord(CQMMSG* record) {
    const std::optional<CMusicRow::Answer> answer = m_row.Take(*record);
    if (!answer) return;
    // The whole text, a tab and all: the keypad's rows have one line.
    SetText(answer->text);
    if (answer->redraw && m_pKeypad) m_pKeypad->SetRedraw();
}

CUKOMediaLibWnd::CUKOMediaLibWnd(CUKOQM* keypad, const CQMRect& rect, CUKOServerClient* client, CAudioSystem* system,
                                 CUKOStackWindow* stack, int type, int param1, int param2)
    : CUKOListWnd(keypad, rect, -1),
      CUKOSocketSink(client),
      m_nType(type),
      m_nParam1(param1),
      m_nParam2(param2),
      m_pSystem(system),
      m_pStack(stack) {
    // The root menu leaves LoadList before a span is set there, so its rows keep a single height.
    if (m_nType == kMusicService) SetSelectedRowSpan(kSelectedSpan);
    AddRowActions();
    LoadList();
}

// Writes into the keypad, which therefore has to outlive this window.
CUKOMediaLibWnd::~CUKOMediaLibWnd() {
    if (int* top = RememberedTop()) *top = Top();
}

// The two slots belong to the keypad, not to the window, so a list opened later finds the row an
// earlier one left. Callers must expect null for the other types.
int* CUKOMediaLibWnd::RememberedTop() const {
    CUKOQM* keypad = Keypad();
    if (!keypad || !HasMusicLetters(m_nType)) return nullptr;
    return &keypad->m_nListPosition[m_nType == kMusicArtists ? 0 : 1];
}

void CUKOMediaLibWnd::AddRowActions() {
    for (const RowAction& action : kRowActions)
        if (std::find(action.types.begin(), action.types.end(), m_nType) != action.types.end())
            AddRowAction({action.id, LoadLocalString(action.label, "Media", 0), action.colour});
}

CQMString CUKOMediaLibWnd::Title() {
    switch (m_nType) {
        case kMusicRoot: return LoadLocalString("Library", "Media", 0);
        case kMusicArtists: return LoadLocalString("Artists", "Media", 0);
        case kMusicAlbums:
        case kMusicArtistAlbums:
        case kMusicGenreAlbums: return LoadLocalString("Albums", "Media", 0);
        case kMusicPlaylists: return LoadLocalString("Playlists", "Media", 0);
        case kMusicGenres: return LoadLocalString("Genres", "Media", 0);
        default: return {};
    }
}

int CUKOMediaLibWnd::ActiveSourceID() const {
    CAudioZone* zone = Keypad() ? Keypad()->Zone() : nullptr;
    return zone ? zone->ActiveSourceID() : -1;
}

// The root menu is filled on the spot. Other lists send a request and stay empty until the answer
// reaches ReadRows through OnRecord.
void CUKOMediaLibWnd::LoadList() {
    if (m_nType == kMusicRoot) {
        for (const MusicRootEntry& e : MusicRootEntries(m_pSystem))
            AddItem(std::make_unique<CUKOMediaItem>(e.text, kTransportSet, e.picture, e.list.type, e.list.param1, e.list.param2));
        return;
    }
    // Types outside these two groups send no request.
    if (m_nType != kMusicGenres && !PlaysMusicRows(m_nType)) return;
    if (m_pSystem && (m_pSystem->MP3Flags() & kMusicReportsLoading)) ShowLoading();
    if (!Client()) return;
    CQMMSG request(static_cast<std::int16_t>(SinkID()), kMsgMusicList);
    PutMusicListRequest(request, Listed(), ActiveSourceID());
    Client()->DeliverRecord(&request);
    SetSelectedRowSpan(kSelectedSpan);
}

void CUKOMediaLibWnd::ShowLoading() {
    // Keeps a second call from adding another pair of children.
    if (m_pProgress || m_pStatus) return;
    const MusicLoadingRects loading = MusicLoadingLayout(Rect());
    m_pStatus = AddChild(std::make_unique<CUKOTextWindow>(Keypad(), loading.text, -1, kWhite, CUKOTextWindow::kCentred));
    m_pStatus->SetText(LoadLocalString("Loading...", nullptr, 0), false);
    m_pProgress = AddChild(std::make_unique<CUKOProgress>(Keypad(), loading.bar));
}

// The children belong to the window and the two members merely point at them. They must be cleared
// here, since OnRecord writes through them when set and ShowLoading refuses to run while either is
// set.
void CUKOMediaLibWnd::RemoveLoading() {
    if (m_pProgress) RemoveChild(m_pProgress);
    if (m_pStatus) RemoveChild(m_pStatus);
    m_pProgress = nullptr;
    m_pStatus = nullptr;
}

void CUKOMediaLibWnd::OnRecord(CQMMSG* record) {
    // Library status is picked out by its id; any other record is tried as the answer to the list
    // request.
    if (record->MessageID() != kMsgLibraryStatus) {
        ReadRows(*record);
        return;
    }
    const std::optional<MusicLoadingStatus> status = ReadMusicLoadingStatus(*record);
    if (!status) return;
    if (m_pStatus) m_pStatus->SetText(status->text, false);
    if (m_pProgress) m_pProgress->SetPercent(status->percent, false);
    Redraw();
}

void CUKOMediaLibWnd::ReadRows(CQMMSG& record) {
    const std::optional<MusicRows> rows = ReadMusicRows(record, m_nType);
    if (!rows) return;
    RemoveLoading();
    if (HasMusicLetters(m_nType)) m_letters = rows->letters;
    // Read once, so that all rows of this answer ask with the same source even if the zone changes
    // later.
    const int source = ActiveSourceID();
    for (int i = 0; i < rows->count; ++i) AddItem(std::make_unique<CUKOSortItem>(Listed(), i, source, Client(), Keypad()));
    // Has to follow the adding of the rows, because SetTop clamps to the current count: on an
    // empty list it would give 0. A remembered 40 in a list that now has 25 rows becomes 24.
    if (const int* top = RememberedTop()) SetTop(*top);
    if (Keypad()) Keypad()->SetRedraw();
}

// Without a stack the new window is destroyed along with the parameter.
void CUKOMediaLibWnd::PushList(std::unique_ptr<CUKOWindow> next) {
    if (m_pStack) m_pStack->Push(this, std::move(next));
}

void CUKOMediaLibWnd::Select(int index) {
    auto* entry = dynamic_cast<CUKOMediaItem*>(Item(index));
    if (!entry) return;
    CUKOListWnd::Select(index);
    // Starts the 3 s after which Tick drops the selection.
    m_selectionTimer.Restart();
    if (m_nType != kMusicRoot) return;
    // Menu entries open at once and offer no actions, so the selection is dropped before the push
    // and the menu has none when it is shown again.
    Deselect();
    if (entry->Value1() == kMusicService) {
        CAudioService* service = m_pSystem ? m_pSystem->ServiceByID(entry->Value3()) : nullptr;
        // An entry whose service is not found opens nothing.
        if (service)
            PushList(std::make_unique<CUKOAudioServiceWnd>(Keypad(), Rect(), Client(), m_pSystem, m_pStack, 0, 0, entry->Text(), service));
        return;
    }
    PushList(std::make_unique<CUKOMediaLibWnd>(Keypad(), Rect(), Client(), m_pSystem, m_pStack, entry->Value1(), entry->Value2(),
                                               entry->Value3()));
}

void CUKOMediaLibWnd::OnAction(const CUKORowAction& action) {
    switch (action.id) {
        case kAddAction:
        case kPlayAction: SendItemCommand(action.id == kPlayAction); break;
        // The five opening actions need no telling apart, since OpenSelected derives the next list
        // from this list's type and the row's ids.
        case kArtistAlbumsAction:
        case kAlbumTracksAction:
        case kPlaylistTracksAction:
        case kArtistAlbumTracksAction:
        case kGenreAlbumsAction: OpenSelected(); break;
        default: break;
    }
}

// The command names the row by list and index, not by the ids from its answer, so it can be sent
// for a row whose text has not arrived.
void CUKOMediaLibWnd::SendItemCommand(bool play) {
    if (!Item(Selected()) || !Client()) return;
    // Qualified on purpose: a plain kNone here would be the list's scroll direction.
    const int zone = Keypad() ? Keypad()->ZoneID() : CUKOQM::kNone;
    // At once: the core plays it while the keypad still shows the row.
    Client()->DeliverRecord(MusicItemCommand(zone, Listed(), Selected(), play, ActiveSourceID()).get());
    FlashSelection(play ? kPlayBlink : kAddBlink);
}

void CUKOMediaLibWnd::OpenSelected() {
    auto* row = dynamic_cast<CUKOSortItem*>(Item(Selected()));
    // Nothing selected, or a row that is not a CUKOSortItem, ends up as no list and opens nothing.
    const std::optional<MusicList> next = row ? MusicChildList(m_nType, row->FirstID(), row->SecondID()) : std::nullopt;
    if (!next) return;
    Deselect();
    PushList(std::make_unique<CUKOMediaLibWnd>(Keypad(), Rect(), Client(), m_pSystem, m_pStack, next->type, next->param1, next->param2));
}

void CUKOMediaLibWnd::StepLetter(int direction) {
    // Stops at the first and last letter instead of wrapping, so a held key comes to rest there.
    m_nLetter = std::clamp(m_nLetter + (direction == kDown ? 1 : -1), 0, kMusicLetters - 1);
    Redraw();
}

int CUKOMediaLibWnd::OnKey(int key) {
    const bool scroll = key == kUp || key == kDown;
    if (m_nLetter >= 0) {
        // Other keys are taken without effect while a letter is showing.
        if (!scroll) return 1;
        SetHeld(key);
        StepLetter(key);
        m_letterTimer.Restart();
        return 1;
    }
    // The selection is an index and would otherwise stay on a row that has scrolled out of view.
    if (scroll) Deselect();
    return CUKOListWnd::OnKey(key);
}

void CUKOMediaLibWnd::Tick() {
    // Until 2 s are reached the held key pages the list as usual through CUKOListWnd::Tick.
    if (m_nLetter < 0 && HasMusicLetters(m_nType) && Held() != kNone && KeyHeldMs() >= kLetterHoldMs) {
        // Continues from the edge being scrolled towards: with top 20 and 10 rows visible, down
        // starts at the letter of row 30 and up at that of row 20.
        const int row = Top() + (Held() == kDown ? VisibleRows() : 0);
        m_nLetter = MusicLetterOf(m_letters, row);
        Redraw();
        m_letterTimer.Restart();
    }
    if (m_nLetter < 0) {
        // A held scroll key suspends the timeout.
        if (Held() == kNone && Selected() >= 0 && m_selectionTimer.Elapsed() > kSelectionMs) {
            Deselect();
            Redraw();
        }
        CUKOListWnd::Tick();
        return;
    }
    // Letter mode: the list stands while the letter steps.
    CUKOWindow::Tick();
    // While the key is held the letter moves every 250 ms. After release the list waits 1250 ms
    // from the last step, and a new key press in that time steps on from the same letter through
    // OnKey.
    if (Held() != kNone) {
        if (m_letterTimer.Elapsed() < kLetterStepMs) return;
        StepLetter(Held());
        m_letterTimer.Restart();
    } else if (m_letterTimer.Elapsed() > kLetterSettleMs) {
        // Here the list really moves; leaving letter mode afterwards lets Draw use the new top.
        SetTop(MusicLetterRow(m_letters, m_nLetter));
        m_nLetter = -1;
        Redraw();
    }
}

void CUKOMediaLibWnd::Draw(CBroadcastMessageSet& set) {
    if (m_nLetter < 0) {
        CUKOListWnd::Draw(set);
        return;
    }
    const int top = Top();
    // Shows the rows of the letter as a preview. The old top is put back after drawing, so Top()
    // and the position saved by the destructor don't change until the letter settles.
    SetTop(MusicLetterRow(m_letters, m_nLetter));
    CUKOListWnd::Draw(set);
    SetTop(top);
    const CQMRect& rect = Rect();
    // In a window 320 wide the box starts at (320 - 60) / 2 = 130.
    const CQMRect box(rect.x + (rect.width - kLetterBox) / 2, rect.y + (rect.height - kLetterBox) / 2, kLetterBox, kLetterBox);
    set.ShadeRect(kLetterShade, box, 8, 8, 150, 150);
    // Letter 0 stands for the rows before A and shows a dash; 1 + 64 is 65, the code of 'A', and
    // 26 gives 'Z'. The 0 ends the string.
    const char letter[2] = {m_nLetter == 0 ? '-' : static_cast<char>(m_nLetter + 64), 0};
    // Centred in the whole window, whose middle is also that of the box.
    set.DrawTextLines(Keypad() ? Keypad()->ResourceFile(kFontSet, false) : nullptr, CQMString(letter), kLetterSize, kWhite, rect,
                      CUKOTextWindow::kCentred);
}
