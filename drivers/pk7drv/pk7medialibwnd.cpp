// The music library's lists on the remote, clients of the core through the panel's list records.
#include "drivers/pk7drv/pk7medialibwnd.h"

#include <vector>

#include "common/localstring.h"
#include "common/qmmsg.h"
#include "drivers/pk7drv/pk7audioservicewnd.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7progress.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7stackwindow.h"
#include "drivers/pk7drv/pk7stream.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/audiozone.h"

namespace {

constexpr int kFontSize = 24;
constexpr int kTransportPictures = 2;
constexpr int kFontFile = 1;
constexpr int kLeftMiddle = 17;
constexpr int kCentred = 18;
constexpr int kStatusFont = 21;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGrey = 0xC8C8C8;
constexpr std::uint32_t kAddBlink = 0xFF0000;
constexpr std::uint32_t kPlayBlink = 0x00FF00;

}  // namespace

std::pair<int, int> RemoteZoneAndSource(CPK7Device* device) {
    CAudioZone* zone = device ? device->CurrentZone() : nullptr;
    return zone ? std::pair(zone->ID(), zone->ActiveSourceID()) : std::pair(-1, -1);
}

CPK7MediaItem::CPK7MediaItem(const CQMString& text, int pictureSet, const CQMString& picture, int value1, int value2, int value3)
    : CPK7ListItem(text, pictureSet, picture), m_nValue1(value1), m_nValue2(value2), m_nValue3(value3), m_text(text) {}

bool CPK7MediaItem::DrawCustom(CPK7Stream& stream, const CQMRect& rect, int fontSize, CPK7Device* device) {
    if (m_secondLine.IsEmpty()) return false;
    int b = fontSize;
    int d = fontSize * 75 / 100;
    if (rect.height < b + d) {
        b = rect.height * 60 / 100;
        d = rect.height - b;
    }
    CQMRect block = rect;
    block.CenterDownTo(rect.width, b + d);
    const CQMRect top = block.CreateSplitTop(b);
    const CQMRect bottom = block.CreateSplitBottom(d);
    const CPK7ResourceFile* fonts = device ? device->ResourceFile(kFontFile, false) : nullptr;
    auto shortened = [&](const CQMString& text, int size) { return fonts ? fonts->EllipsizeAt(size, text, rect.width) : text; };
    stream.DrawText(shortened(Text(), b), b, kWhite, top, kLeftMiddle);
    stream.DrawText(shortened(m_secondLine, d), d, kGrey, bottom, kLeftMiddle);
    return true;
}

CPK7SortItem::CPK7SortItem(int type, int param1, int param2, int index, int sourceId, CPK7ServerClient* client, CPK7Window* list)
    : CPK7MediaItem(CQMString(), 0, CQMString(), type, param1, param2),
      CPK7SocketSink(client, false),
      m_row({type, param1, param2}, index, sourceId),
      m_pList(list) {}

CQMString CPK7SortItem::Text() const {
    // A row asks for its text the first time the list draws it, and hears the core only then.
    auto* self = const_cast<CPK7SortItem*>(this);
    if (!m_row.IsLoaded() && !m_row.IsPending()) self->Register();
    self->m_row.AskWhenDrawn(Client(), SinkID());
    return CPK7MediaItem::Text();
}

void CPK7SortItem::OnRecord(CQMMSG* record) {
    const std::optional<CMusicRow::Answer> answer = m_row.Take(*record);
    if (!answer) return;
    CQMString text = answer->text;
    const int tab = m_row.WithIds() ? text.Find('\t') : -1;
    if (tab >= 0) {
        SetSecondLine(text.Mid(tab + 1, text.GetLength() - tab - 1));
        text = text.Left(tab);
    }
    SetText(text);
    Unregister();
    if (answer->redraw)
        if (CPK7Device* device = m_pList->Device()) device->RequestDrawing(CPK7Device::kRedraw);
}

CPK7MediaLibWnd::CPK7MediaLibWnd(CPK7BaseWindow* page, const CQMRect& rect, CPK7ServerClient* client, CAudioSystem* system,
                                 CPK7StackWindow* stack, int type, int param1, int param2)
    : CPK7ListWnd(page, rect, kFontSize, 0, nullptr),
      CPK7SocketSink(client),
      m_nType(type),
      m_nParam1(param1),
      m_nParam2(param2),
      m_pSystem(system),
      m_pStack(stack) {
    if (HasMusicLetters(type)) SetIndexMode(true);
    LoadList();
}

CPK7MediaLibWnd::~CPK7MediaLibWnd() { Unregister(); }

CQMString CPK7MediaLibWnd::Title() {
    switch (m_nType) {
        case kRoot: return LoadLocalString("Library", "Media", 0);
        case kArtists: return LoadLocalString("Artists", "Media", 0);
        case kAlbums:
        case kArtistAlbums:
        case kGenreAlbums: return LoadLocalString("Albums", "Media", 0);
        case kPlaylists: return LoadLocalString("Playlists", "Media", 0);
        case kGenres: return LoadLocalString("Genres", "Media", 0);
        default: return {};
    }
}

void CPK7MediaLibWnd::LoadList() {
    if (m_nType == kRoot) {
        LoadRoot();
        return;
    }
    if (m_nType != kGenres && !PlaysMusicRows(m_nType)) return;
    if (m_pSystem && (m_pSystem->MP3Flags() & kReportsLoading)) ShowLoading();
    if (!Client()) return;
    CQMMSG request(static_cast<std::int16_t>(SinkID()), kMsgMusicList);
    PutMusicListRequest(request, Listed(), RemoteZoneAndSource(Device()).second);
    Client()->DeliverRecord(&request);
}

void CPK7MediaLibWnd::LoadRoot() {
    for (const MusicRootEntry& e : MusicRootEntries(m_pSystem))
        AddItem(std::make_unique<CPK7MediaItem>(e.text, kTransportPictures, e.picture, e.list.type, e.list.param1, e.list.param2));
    ClearTextColumn();
}

void CPK7MediaLibWnd::ShowLoading() {
    if (m_pProgress || m_pStatus) return;
    const MusicLoadingRects loading = MusicLoadingLayout(Rect());
    m_pStatus = AddChild(std::make_unique<CPK7TextWindow>(Owner(), loading.text, kStatusFont, kWhite, kCentred, CPK7TextWindow::kShorten));
    m_pStatus->SetText(LoadLocalString("Loading...", nullptr, 0), false);
    m_pProgress = AddChild(std::make_unique<CPK7Progress>(Owner(), loading.bar));
}

void CPK7MediaLibWnd::RemoveLoading() {
    if (m_pProgress) DeleteChild(m_pProgress);
    if (m_pStatus) DeleteChild(m_pStatus);
    m_pProgress = nullptr;
    m_pStatus = nullptr;
}

void CPK7MediaLibWnd::OnRecord(CQMMSG* record) {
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

void CPK7MediaLibWnd::ReadRows(CQMMSG& record) {
    const std::optional<MusicRows> rows = ReadMusicRows(record, m_nType);
    if (!rows) return;
    CPK7Device* device = Device();
    if (rows->cutFrom && device) device->Trace("WARNING: A list of %d rows cut to %d", rows->cutFrom, kMostRows);
    RemoveLoading();
    if (HasMusicLetters(m_nType)) m_letters = rows->letters;
    const int source = RemoteZoneAndSource(device).second;
    for (int i = 0; i < rows->count; ++i) {
        AddItem(std::make_unique<CPK7SortItem>(m_nType, m_nParam1, m_nParam2, i, source, Client(), this));
        if (device) device->RequestDrawing(CPK7Device::kRedraw);
    }
}

void CPK7MediaLibWnd::ShowSoftKeys(bool shown) {
    CPK7BaseWindow* page = Owner();
    if (!page) return;
    page->SetSoftKeys(shown && CanAdd() ? LoadLocalString("Add", "Media", 1) : CQMString(),
                      shown && CanPlay() ? LoadLocalString("Play", "Media", 1) : CQMString(), true);
}

void CPK7MediaLibWnd::ClearSelection() { CPK7ListWnd::Select(-1); }

void CPK7MediaLibWnd::PushList(std::unique_ptr<CPK7Window> next) {
    if (m_pStack) m_pStack->Push(this, std::move(next));
}

void CPK7MediaLibWnd::Select(int index) {
    if (index == Selected()) {
        OpenSelected();
        return;
    }
    CPK7ListWnd::Select(index);
    ShowSoftKeys(true);
    if (m_nType != kRoot) return;
    auto* entry = dynamic_cast<CPK7MediaItem*>(SelectedItem());
    ClearSelection();
    if (!entry) return;
    if (entry->Value1() == kService) {
        CAudioService* service = m_pSystem ? m_pSystem->ServiceByID(entry->Value3()) : nullptr;
        if (!service) return;
        PushList(std::make_unique<CPK7AudioServiceWnd>(Owner(), Rect(), Client(), m_pSystem, m_pStack, 0, 0, entry->Text(), service));
        return;
    }
    PushList(std::make_unique<CPK7MediaLibWnd>(Owner(), Rect(), Client(), m_pSystem, m_pStack, entry->Value1(), entry->Value2(),
                                               entry->Value3()));
}

void CPK7MediaLibWnd::OpenSelected() {
    auto* row = dynamic_cast<CPK7SortItem*>(SelectedItem());
    if (!row) return;
    const std::optional<MusicList> next = MusicChildList(m_nType, row->FirstID(), row->SecondID());
    if (!next) return;
    ClearSelection();
    if (Owner()) Owner()->SetSoftKeys(CQMString(), CQMString(), true);
    PushList(std::make_unique<CPK7MediaLibWnd>(Owner(), Rect(), Client(), m_pSystem, m_pStack, next->type, next->param1, next->param2));
}

bool CPK7MediaLibWnd::CanPlay() { return PlaysMusicRows(m_nType); }

bool CPK7MediaLibWnd::CanAdd() { return PlaysMusicRows(m_nType); }

bool CPK7MediaLibWnd::SendItemCommand(int play) {
    CPK7Device* device = Device();
    if (Selected() < 0 || !Client() || !device) return false;
    const auto [zone, source] = RemoteZoneAndSource(device);
    Client()->QueueRecord(MusicItemCommand(zone, Listed(), Selected(), play != 0, source), *device);
    return true;
}

bool CPK7MediaLibWnd::OnKeyDown(int code) {
    if (code != CPK7Device::kSelect && code != CPK7Device::kRight) return false;
    const int play = code == CPK7Device::kRight ? 1 : 0;
    if (!SendItemCommand(play)) return false;
    m_bKeyFlash = true;
    if (Owner()) Owner()->FlashSoftKey(play ? CPK7HighlightWindow::kRightPart : CPK7HighlightWindow::kMiddlePart);
    FlashSelection(play ? kPlayBlink : kAddBlink);
    return true;
}

bool CPK7MediaLibWnd::OnKeyUp(int) {
    if (!m_bKeyFlash) return false;
    if (Owner()) Owner()->RedrawBottomBar();
    m_bKeyFlash = false;
    return true;
}

void CPK7MediaLibWnd::Tick() {
    if ((IsDragging() || Held() != kNone) && Selected() >= 0) {
        ClearSelection();
        if (Owner()) Owner()->SetSoftKeys(CQMString(), CQMString(), true);
    }
    CPK7ListWnd::Tick();
}

void CPK7MediaLibWnd::OnShow(bool visible) {
    CPK7ListWnd::OnShow(visible);
    if (!visible) return;
    const int selected = Selected();
    if (selected < 0) {
        if (Owner()) Owner()->SetSoftKeys(CQMString(), CQMString(), true);
        return;
    }
    ClearSelection();
    Select(selected);
}

int CPK7MediaLibWnd::Letter() { return MusicLetterOf(m_letters, Top()); }

void CPK7MediaLibWnd::GoToLetter(int letter) {
    // The list pages within its rows, the last full page at most.
    ScrollBy(MusicLetterRow(m_letters, letter) - Top());
}
