/*
 * Loads the irrigation controllers and start times from two pending requests and keeps the start
 * times in firing order for the pages. Sunrise and sunset stay zero until RefreshStartTimes first
 * runs, at the latest when a page is created; it fetches them, resolves the start times against
 * them and then sorts. Pages work with objects the tile owns, so the destructor releases the pages
 * before it deletes those objects.
 */
#include "brevant/pages/irrigation/irrigationtile.h"

#include <algorithm>
#include <vector>

#include "brevant/frame/tabclasses.h"
#include "brevant/frame/tabitem.h"
#include "brevant/pages/irrigation/irrigationcontroller.h"
#include "brevant/pages/irrigation/irrigationmessages.h"
#include "brevant/pages/irrigation/irrigationpage.h"
#include "brevant/pages/irrigation/irrigationstarttime.h"
#include "common/listitemat.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmtime.h"
#include "common/recordread.h"
#include "platform/clock.h"

namespace {

// What an entry takes at least: a name's length code and the ints beside it.
constexpr int kControllerBytes = irrigation::kMinStringBytes + 2 * 4;
constexpr int kStartTimeBytes = irrigation::kMinStringBytes + 3 * 4;

// The cast is unchecked: T has to be the type the list was filled with.
template <typename T>
void DeleteAll(CQMObList& list) {
    while (!list.IsEmpty()) delete static_cast<T*>(list.RemoveHead());
}

// Waits for the reply. A null query or any result but 1 gives null, and the loaders then leave
// their list empty.
CQMMSG* Reply(CQMQuery* query) {
    CQMMSG* reply = nullptr;
    return query && query->WaitReply(&reply) == 1 ? reply : nullptr;
}

}  // namespace

// The tick is set although nothing was fetched yet; it is the zero sunrise and sunset that force
// the first fetch.
CIrrigationTile::CIrrigationTile(CQMQuery* controllers, CQMQuery* startTimes)
    : CMainTab(kType), m_dwSunTimeFetched(platform::TickCount()) {
    LoadControllers(controllers);
    LoadStartTimes(startTimes);
    AddItem(CQMString("Irrigation", "Main Tab"), 100);
    s_pInstance = this;
}

CIrrigationTile::~CIrrigationTile() {
    ReleasePages(nullptr);
    DeleteAll<CIrrigationController>(m_controllers);
    DeleteAll<CIrrigationStartTime>(m_startTimes);
    // A tile made later may already have taken the pointer, and then it must stay.
    if (s_pInstance == this) s_pInstance = nullptr;
}

void CIrrigationTile::LoadControllers(CQMQuery* query) {
    if (CQMMSG* reply = Reply(query)) ReadControllers(reply);
}

void CIrrigationTile::LoadStartTimes(CQMQuery* query) {
    if (CQMMSG* reply = Reply(query)) ReadStartTimes(reply);
}

void CIrrigationTile::ReadControllers(CQMMSG* reply) {
    int count = 0;
    if (!ReadInt(reply, count)) return;
    count = RecordCount(reply, count, kControllerBytes);
    for (int i = 0; i < count; ++i) {
        CQMString name;
        int id = 0;
        int wateringDays = 0;
        // The name comes before the id here, the other way round than in the start-time reply; the
        // reads have to follow the order of the bytes.
        if (!reply->GetString(name) || !ReadInt(reply, id) || !ReadInt(reply, wateringDays)) return;
        m_controllers.AddTail(new CIrrigationController(id, name, wateringDays));
    }
}

void CIrrigationTile::ReadStartTimes(CQMMSG* reply) {
    int count = 0;
    if (!ReadInt(reply, count)) return;
    count = RecordCount(reply, count, kStartTimeBytes);
    for (int n = 0; n < count; ++n) {
        int id = 0;
        CQMString name;
        int kind = 0;
        int minutes = 0;
        if (!ReadInt(reply, id) || !reply->GetString(name) || !ReadInt(reply, kind) || !ReadInt(reply, minutes)) return;
        // The third entry of the reply gets position 2 and keeps it even when sorting moves it to
        // the head of the list.
        m_startTimes.AddTail(new CIrrigationStartTime(id, n, name, kind, minutes));
    }
}

// The clock reply: the time now, an int of the controller's, then sunrise and sunset minutes. A
// missing reply keeps what was known; a zero left forces the next refresh to ask again.
void CIrrigationTile::FetchSunTimes() {
    CQMQuery query;
    CQMMSG* reply = nullptr;
    if (query.AskReply(&reply, irrigation::kMsgClock, {}) == 1) {
        CQMTime now;
        int dropped = 0;
        int sunrise = 0;
        int sunset = 0;
        // All four fields must read before either minute is stored, so the pair never mixes two
        // replies.
        if (reply->GetTime(now) && ReadInt(reply, dropped) && ReadInt(reply, sunrise) && ReadInt(reply, sunset)) {
            m_nSunrise = sunrise;
            m_nSunset = sunset;
        }
    }
    // Stamped after a failed fetch too: minutes already known then serve for another hour before
    // the next try.
    m_dwSunTimeFetched = platform::TickCount();
}

bool CIrrigationTile::RefreshStartTimes() {
    const std::uint32_t now = platform::TickCount();
    // Unsigned subtraction holds across a wrap of the counter: from 0xFFFFFF00 to 0x100 it gives
    // 512, which the next line lowers by one.
    std::uint32_t elapsed = now - m_dwSunTimeFetched;
    if (now < m_dwSunTimeFetched) --elapsed;
    if (elapsed > kSunTimesLifeMs || m_nSunrise == 0 || m_nSunset == 0) FetchSunTimes();

    // The list is emptied here and refilled below with the same objects. Each must be resolved
    // before the sort, which compares effective minutes.
    std::vector<CIrrigationStartTime*> before;
    while (!m_startTimes.IsEmpty()) {
        auto* startTime = static_cast<CIrrigationStartTime*>(m_startTimes.RemoveHead());
        startTime->ComputeEffective(m_nSunrise, m_nSunset);
        before.push_back(startTime);
    }
    // Effective minutes 400, 360, 400 become 360, 400, 400, the equal ones in their former order.
    // The copy left in before shows the change: comparing the pointers gives true here, and false
    // for a list already in order.
    std::vector<CIrrigationStartTime*> sorted = before;
    std::stable_sort(sorted.begin(), sorted.end(), [](const CIrrigationStartTime* a, const CIrrigationStartTime* b) {
        return a->GetEffectiveMinutes() < b->GetEffectiveMinutes();
    });
    for (CIrrigationStartTime* startTime : sorted) m_startTimes.AddTail(startTime);
    return sorted != before;
}

// Compares pointers, not ids. A result of 0 means the head of the list or no match, so a caller
// that must tell them apart has to check the head itself.
int CIrrigationTile::IndexOfStartTime(const CIrrigationStartTime* startTime) {
    for (int i = 0; i < m_startTimes.GetCount(); ++i)
        if (GetListItemAt<CIrrigationStartTime>(m_startTimes, i) == startTime) return i;
    return 0;
}

CPageWnd* CIrrigationTile::CreateItemPage(int, int, CQMWindow* parent, CTabItem* item, const CQMRect& rect) {
    // Done first so that the page is built from resolved and sorted start times.
    RefreshStartTimes();
    auto* page = new CIrrigationPage(parent, rect, item, m_controllers, m_startTimes);
    page->Show(0, 0);
    return page;
}

void RegisterIrrigationTab() {
    RegisterTabClass(8, [](int, CQMQuery* controllers, CQMQuery* startTimes) {
        return new CIrrigationTile(controllers, startTimes);
    });
}
