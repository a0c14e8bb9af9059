// The firmware-6 server's browse lists: each query reads its list page by page (the server's
// window) over the web interface, fetching the parent list it needs first, with retries,
// progress and cancel checks as its kind of list has them.
#include "drivers/requestdrv/requestdbproc.h"

#include <cstdio>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "drivers/requestdrv/requestenumeration.h"
#include "drivers/requestdrv/requestinterface.h"
#include "varkel/audio/dbquerydata.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/htmlpage.h"
#include "varkel/runtime/markupattributes.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverhost.h"

namespace {

constexpr const char* kSource = "request6procs";
constexpr const char* kTail = "&filter=&mime=.*(flac|mp3|wav|ogg|app) HTTP/1.1\r\n";

enum Line { kTooLong, kNoHeader, kNoData, kExchangeFailed, kAllFailed };

}  // namespace

int CReQuestDBProc::DoProc(CRequestInterface* owner, int socket) {
    if (!Init(owner, socket)) return 0;
    if (owner->TraceOn()) owner->Trace("CRequestDBProc :: DoProc");
    DeleteAllData();
    SetState(kRunning);
    if (RunQuery()) {
        SettleState(kRunning, kDone);
        return 1;
    }
    return SettleState(kRunning, kFailed) ? 0 : 1;
}

int CReQuestDBProc::SettleState(int from, int to) {
    CQMCriticalLock lock(*m_pOwner, kSource, __LINE__);
    if (State() != from) return 0;
    SetState(to);
    return 1;
}

int CReQuestDBProc::IsDisposable() const {
    const int type = Type();
    return type == 0 || type == 1 || type == 2 || type == 15 ? 0 : 1;
}

std::shared_ptr<CReQuestDBProc> CReQuestDBProc::FindOrRunQuery(int type, int p1, int p2) {
    if (auto known = m_pOwner->FindProcedure(type, p1, p2)) return known;
    auto query = std::make_shared<CReQuestDBProc>(type, p1, p2, 0);
    if (!query->DoProc(m_pOwner, m_nSocket)) return nullptr;
    m_pOwner->AddProcedure(query);
    return query;
}

// The keys of the parent entry: the entry's own key and its parent's.
bool CReQuestDBProc::ParentKeys(int type, int p1, int index, std::string& key, std::string& parentKey) {
    auto parent = FindOrRunQuery(type, p1, 0);
    if (!parent) return false;
    auto record = parent->Data(index);
    if (!record) return false;
    key = record->StringData();
    parentKey = record->StringData2();
    return true;
}

int CReQuestDBProc::RunQuery() {
    const CRequestEnumeration* e = EnumerationOf(Type());
    if (!e) return 1;
    std::string key;
    std::string parentKey;
    switch (Type()) {
        case 3:
        case 4:
        case 16:
        case 7:
            if (!ParentKeys(Type() == 7 ? 6 : 1, 0, P1(), key, parentKey)) return 0;
            return Enumerate(*e, key, {});
        case 5:
            if (!ParentKeys(4, P1(), P2(), key, parentKey)) return 0;
            return Enumerate(*e, parentKey, key);
        case 12:
            if (!ParentKeys(2, 0, P1(), key, parentKey)) return 0;
            return Enumerate(*e, parentKey, key);
        case 14:
        case 17:
            if (!ParentKeys(13, 0, P1(), key, parentKey)) return 0;
            return Enumerate(*e, key, {});
        default: return Enumerate(*e, {}, {});
    }
}

std::string CReQuestDBProc::Request(const CRequestEnumeration& e, const std::string& key1, const std::string& key2,
                                    int offset, bool& fits) const {
    const bool albumOnly = e.albumOnly && key1.empty();
    const char* parameters = albumOnly ? e.albumOnly : e.parameters;
    char text[1024];
    if (albumOnly)
        std::snprintf(text, sizeof text, parameters, key2.c_str());
    else
        std::snprintf(text, sizeof text, parameters, key1.c_str(), key2.c_str());
    const std::string request = "GET /shared/mediabrowser.php?" + std::string(text) + "&offset=" +
                                std::to_string(offset) + kTail + RequestHeaders(m_pOwner->ServerAddress());
    fits = request.size() + 1 <= static_cast<std::size_t>(e.buffer) + key1.size() + key2.size() &&
           request.size() < sizeof text;
    return request;
}

int CReQuestDBProc::Enumerate(const CRequestEnumeration& e, const std::string& key1, const std::string& key2) {
    CRequestInterface& link = *m_pOwner;
    if (e.name) link.Trace("%s", e.name);
    if (!link.NetworkBridge()) return 0;
    if (!IsPlainKey(key1) || !IsPlainKey(key2)) {
        AssertWrap(kSource, e.lines[kTooLong]);
        link.Trace(". key refused");
        return 0;
    }
    m_nStoredThisRun = 0;
    m_nPercent = 0;
    int offset = 0;
    for (;;) {
        bool fits = false;
        const std::string request = Request(e, key1, key2, offset, fits);
        if (!fits) {
            AssertWrap(kSource, e.lines[kTooLong]);
            return 0;
        }
        std::unique_ptr<CHTMLPage> page;
        for (int failed = 0; !page;) {
            page.reset(Exchange(request));
            if (page) break;
            AssertWrap(kSource, e.lines[kExchangeFailed]);
            if (e.attempts == 1) return 0;
            if (++failed >= e.attempts) {
                AssertWrap(kSource, e.lines[kAllFailed]);
                link.Trace("> Failed");
                return 0;
            }
            QMSleep(kRetryWaitMs);
            link.Trace("> Retry");
        }
        int total = 0;
        const int n = ReadEntries(e, *page, offset, key1, &total, &m_nStoredThisRun);
        if (n < 0) return 0;
        if (total == 0) return 1;
        if (e.progress) {
            const int state = State();
            if (state == kCancel || state == kRunAgain) {
                link.Trace(". Cancelled");
                return 0;
            }
        }
        // A page that moves the offset nowhere would be asked for again for ever.
        if (n <= 0) {
            AssertWrap(kSource, e.lines[kNoHeader]);
            return 0;
        }
        offset += n;
        if (total - offset <= 0) break;
    }
    if (e.completion && (e.completionAlways || link.TraceOn())) link.Trace(e.completion, m_nStoredThisRun);
    return 1;
}

int CReQuestDBProc::ReadEntries(const CRequestEnumeration& e, const CHTMLPage& page, int offset, const std::string& key1,
                                int* total, int* stored) {
    CRequestInterface* link = m_pOwner;
    int position = 0;
    CQMString line;
    if (!page.FindNextLineContaining(e.header, line, position)) {
        AssertWrap(kSource, e.lines[kNoHeader]);
        return -1;
    }
    *total = std::atoi(NarrowText(FindParam(line, "count")).c_str());
    const int window = std::atoi(NarrowText(FindParam(line, "window")).c_str());
    if (*total <= 0) {
        *total = 0;
        return 0;
    }
    const int n = std::min(window, *total - offset);
    if (e.dataLine && !page.FindNextLineContaining("<data>", line, position)) {
        AssertWrap(kSource, e.lines[kNoData]);
        return -1;
    }
    for (int i = 0; i < n; ++i) {
        CQMString row;
        if (!page.FindNextLineContaining(e.rowLine, row, position)) break;
        CRequestRow read = e.read(page, row, position, *stored, P1(), key1);
        if (link && link->TraceOn()) link->Trace("%s", read.trace.c_str());
        if (!read.record) continue;
        AddData(std::move(read.record));
        ++*stored;
    }
    if (e.progress) SetPercent(*stored, *total);
    return n;
}

int CReQuestDBProc::ReadPage(const CHTMLPage& page, int offset, const std::string& key1, const std::string&, int* total) {
    const CRequestEnumeration* e = EnumerationOf(Type());
    if (!e) return 0;
    int stored = NData();
    return ReadEntries(*e, page, offset, key1, total, &stored);
}

void CReQuestDBProc::SetPercent(int stored, int total) {
    if (total <= 0) return;
    const auto percent = static_cast<std::uint8_t>(std::min(stored * 100LL / total, 100LL));
    if (percent == m_nPercent.load()) return;
    m_nPercent = percent;
    if (auto self = weak_from_this().lock(); self && m_pOwner) m_pOwner->PostProgress(self);
}

void CReQuestDBProc::BroadcastProgress() {
    if (State() != kRunning) return;
    const int percent = m_nPercent.load();
    char text[48];
    if (Type() == 7)
        std::snprintf(text, sizeof text, "Found %d items", NData());
    else
        std::snprintf(text, sizeof text, "Loading %d %%", percent);
    for (const CDBQueryClient& client : Clients()) {
        if (!CServerHost::IsExistingClient(client.pClient)) continue;
        CQMMSG msg(client.nSinkID, kProgress, 0, 1);
        msg.PutInt(percent);
        msg.PutString(CQMString(text));
        CServerHost::SendToClient(client.pClient, client.nSinkID, msg);
    }
}
