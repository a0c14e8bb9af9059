#include "brevant/pages/media/kit/playlistlist.h"

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/kit/lbaudioitem.h"
#include "common/qmserver.h"
#include "common/tickdifference.h"

namespace {
constexpr std::uint32_t kStyle = 0x414;
constexpr int kNoQueueing = 0x100000;
constexpr int kPlaylists = 6;
}  // namespace

CPlaylistList::CPlaylistList(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone, int tapCommand,
                             int doneCommand, int furtherCommand)
    : CAudioListBox(parent, rect, zone, 0, tapCommand, doneCommand, furtherCommand, CQMString("Playlists", "Media")),
      m_nFurtherCommand(furtherCommand) {
    SetListStyle(kStyle, 1);
    if (furtherCommand == kNoCommand) return;
    const int flags = zone ? zone->GetSourceFlags() : 0;
    if (!(flags & kNoQueueing))
        AddRowButton(CQMString("MAIN\\96PT\\TRANSPORT\\LIST_PLUS"), 0, CQMString(""), 1009, 0, 0, 4, 0x7FFF)->SentByTap();
    AddRowButton(CQMString("MAIN\\96PT\\TRANSPORT\\LIST_PLAY"), 0, CQMString(""), 1010, 0, 0, 4, 0x7FFF)->SentByTap();
}

void CPlaylistList::RequestAll() {
    RemoveAll(0);
    m_nPreselect = -1;
    SendListRequest(kPlaylists, 0, 0);
}

void CPlaylistList::Refresh() {
    CAudioListBox::Refresh();
    RequestAll();
}

bool CPlaylistList::WaitLoaded() {
    CQMServer* server = GetServer();
    const std::uint32_t start = platform::TickCount();
    // A lost link answers at once with 0: nothing more can come, so the wait ends there.
    while (server && !IsComplete() && TicksSince(start) < kWaitMs)
        if (server->ProcessMessages(nullptr, ID(), kWaitStepMs) == 0) break;
    return IsComplete() != 0;
}

void CPlaylistList::OnListReply(CQMMSG* record) {
    CAudioListBox::OnListReply(record);
    if (!AddCountedRows(record, kPlaylists, 0, 0)) return;
    if (GetCount() > 0) SelectAfterReply();
    m_nPreselect = -1;
    // Hidden, the rows ask at once so that they are filled by the time the list is shown.
    if (GetCount() > 0 && !IsShown()) RequestVisibleRows();
    if (GetCount() == 0) SendDone();
    MarkComplete();
}

// The preselected row when it exists, else the first row of a list with row buttons.
void CPlaylistList::SelectAfterReply() {
    if (m_nPreselect > 0) {
        Layout();
        if (CListItem* row = GetItemAt(m_nPreselect)) {
            SelectItem(row, 0);
            EnsureVisible(m_nPreselect, 0);
            m_bLayoutDirty = 1;
            return;
        }
    }
    if (m_nFurtherCommand != kNoCommand) SelectFirst();
}
