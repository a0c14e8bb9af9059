#include "drivers/escientdrv/escientradio.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "drivers/escientdrv/escientmp3.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/runtime/texthelpers.h"

namespace {

constexpr int kGroupClass = 20;
constexpr int kTitlesCode = 3;
constexpr int kRadioGroups = 3;
constexpr int kBrowse = 0;
constexpr int kPlay = 1;
constexpr int kPlayToo = 2;
// In the replies' entries: a group that opens a further list, and a station that plays.
constexpr int kOpens = 1;
constexpr int kPlays = 2;

// The reply's head: int 0, the level, int 0, "Main".
CQMMSG Reply(std::int16_t sink, int level) {
    CQMMSG reply(sink, CEscientRadio::kBrowseReply, 0, 1);
    reply.PutInt(0);
    reply.PutInt(level);
    reply.PutInt(0);
    reply.PutString(CQMString("Main"));
    return reply;
}

void SendEmpty(CServerClient* client, std::int16_t sink) {
    CQMMSG reply(sink, CEscientRadio::kBrowseReply, 0, 1);
    reply.PutInt(0);
    CServerHost::SendToClient(client, sink, reply);
}

}  // namespace

CEscientRadio::CEscientRadio(CAudioSystem* system)
    : CAudioService(kServiceId, system, kServiceId, CQMString(kName)), CTraceProducer(CQMString(kName)) {}

CEscientMP3* CEscientRadio::Music() const { return dynamic_cast<CEscientMP3*>(AudioSystem()); }

int CEscientRadio::HandleBrowse(int group, int item, CServerClient* client, std::int16_t sink, int action, const CQMString&) {
    CEscientMP3* music = Music();
    if (!music || !music->RadioGroups().Loaded()) return 0;
    if (action == kBrowse && group == 0 && item == 0) {
        const std::vector<GroupEntry> groups = music->RadioGroups().Groups();
        CQMMSG reply = Reply(sink, 1);
        reply.PutInt(static_cast<int>(groups.size()));
        for (std::size_t i = 0; i < groups.size(); ++i) {
            reply.PutInt(static_cast<int>(i) + 1);
            reply.PutInt(kOpens);
            reply.PutString(CQMString(groups[i].name.c_str()));
        }
        CServerHost::SendToClient(client, sink, reply);
    } else if (action == kBrowse && group == 0) {
        const std::vector<GroupEntry> groups = music->RadioGroups().Groups();
        if (item < 1 || item > static_cast<int>(groups.size())) return 0;
        music->QueueRadioLoad(std::make_unique<CLoadRadioGenres>(groups[static_cast<std::size_t>(item - 1)], client, sink));
        SendEmpty(client, sink);
    } else if (action == kBrowse) {
        SendEmpty(client, sink);
    } else if (action == kPlay || action == kPlayToo) {
        music->PlayRadio(group, item);
    }
    return 1;
}

int CLoadRadioGenres::DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) {
    if (!CEscientProc::DoProc(socket, music, movie) || !FlushInput()) return 0;
    m_stations.clear();
    for (int first = 1; first <= m_group.titles; first += kPage) {
        const int last = std::min(first + kPage - 1, m_group.titles);
        CEscientCommand ask(kGroupClass, kTitlesCode);
        ask.AddNumber2(kRadioGroups);
        ask.AddNumber4(m_group.groupId);
        ask.AddNumber4(first);
        ask.AddNumber4(last);
        CEscientBuffer reply(kReplyBuffer);
        if (!Send(ask) || !WaitAck(kPageMs) || !ReadReply(&reply, kPageMs)) return 0;
        const CEscientParser line = ParseReply(reply);
        const int pairs = last - first + 1;
        if (line.FieldCount() != 2 * pairs) {
            AssertWrap("escientproc", 1552);
            return 0;
        }
        for (int i = 0; i < pairs; ++i) {
            const int data = line.FieldNumber(2 * i);
            const std::optional<std::string> name = line.FieldText(2 * i + 1, kNameBytes);
            if (data < 0 || !name) return 0;
            const int number = first + i;
            m_stations.push_back({number, RemoveNonAlpha(*name)});
            if (Trace() && Trace()->TraceOn())
                Trace()->Trace("Group #%d Item #%d Text %s Data %d", m_group.groupId, number, m_stations.back().name.c_str(), data);
        }
    }
    return 1;
}

void CLoadRadioGenres::Complete(CEscientMP3*, CEscientDVD*) {
    if (!CServerHost::IsExistingClient(m_pClient)) return;
    CQMMSG reply = Reply(m_nSink, 2);
    reply.PutInt(m_group.groupId);
    reply.PutString(CQMString(m_group.name.c_str()));
    reply.PutInt(static_cast<int>(m_stations.size()));
    for (const Station& station : m_stations) {
        reply.PutInt(station.number);
        reply.PutInt(kPlays);
        reply.PutString(CQMString(station.name.c_str()));
    }
    CServerHost::SendToClient(m_pClient, m_nSink, reply);
}
