#include "varkel/panels/securityservice.h"

#include <algorithm>
#include <string>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/sinkfield.h"
#include "varkel/panels/households.h"
#include "varkel/panels/securityrecords.h"
#include "varkel/security/securityserver.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/security/securitysystem.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgPartitions = 1005;
constexpr std::int16_t kMsgSubscribe = 1009;
constexpr std::int16_t kMsgUnsubscribe = 1011;
constexpr std::int16_t kMsgStatus = 1013;
constexpr std::int16_t kMsgNames = 1022;
constexpr std::int16_t kMsgDisarm = 1060;
constexpr std::int16_t kMsgArm = 1062;
constexpr std::int16_t kMsgHistory = 1076;
constexpr std::int16_t kMsgBypass = 1080;
constexpr std::int16_t kMsgUnbypass = 1082;
constexpr std::int16_t kMsgDefinition = 1090;
// The tab's current item: none of the partitions.
constexpr std::int32_t kNoCurrentItem = 0x7fff;

// The records whose answer the panel waits for: refused at once when they name nothing.
bool Awaited(std::int16_t id) {
    return id == kMsgPartitions || id == kMsgStatus || id == kMsgNames || id == kMsgHistory || id == kMsgDefinition;
}

// Whatever the driver made of it, the watchers read the partition again.
void Refresh(const CSecPartition& partition) { partition.System().PartitionChanged(partition); }

}  // namespace

std::vector<std::int16_t> CSecurityService::Records() const {
    return {kMsgPartitions, kMsgSubscribe, kMsgUnsubscribe, kMsgStatus, kMsgNames, kMsgDisarm,
            kMsgArm,        kMsgHistory,   kMsgBypass,      kMsgUnbypass, kMsgDefinition};
}

std::vector<PanelTab> CSecurityService::Tabs() const {
    if (!HouseHolds<CSecuritySystem>()) return {};
    return {{1, "Security"}};
}

void CSecurityService::Bad(CClientLink& link, const CQMMSG& record, const char* why) {
    if (m_traced.insert({link.Client().ID(), record.MessageID()}).second)
        CSystem::Report("client %d: security record %d %s", link.Client().ID(), record.MessageID(), why);
    if (!Awaited(record.MessageID())) return;
    CQMMSG none(record.SenderID(), CClientLink::kMsgRefused);
    link.Send(none);
}

void CSecurityService::Answer(CClientLink& link, CQMMSG& record) {
    record.ResetRead();
    const std::int16_t id = record.MessageID();
    CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(id + 1));
    std::int32_t value = 0;
    std::int16_t sink = 0;
    switch (id) {
        case kMsgPartitions: {
            std::vector<CSecPartition*> partitions;
            for (CSecuritySystem* system : securityrecords::Systems())
                for (int i = 0; i < system->NPartitions(); ++i) partitions.push_back(system->Partition(i));
            answer.PutInt(kNoCurrentItem);
            answer.PutInt(0);
            answer.PutInt(0);
            answer.PutInt(static_cast<std::int32_t>(partitions.size()));
            for (CSecPartition* partition : partitions) securityrecords::PutDefinition(answer, *partition);
            return link.Send(answer);
        }
        case kMsgUnsubscribe:
            if (!GetSinkField(record, &sink)) return Bad(link, record, "without its sink");
            for (CSecuritySystem* system : securityrecords::Systems())
                for (int i = 0; i < system->NPartitions(); ++i) system->Partition(i)->RemoveSink(&link.Client(), sink);
            return;
        case kMsgSubscribe: {
            if (!GetSinkField(record, &sink) || !record.GetInt(&value)) return Bad(link, record, "cut short");
            CSecPartition* partition = CSecurityServer::PartitionByID(value);
            if (!partition) return Bad(link, record, "names no partition");
            if (!partition->HasSink(&link.Client(), sink)) partition->AddSink(&link.Client(), sink);
            return;
        }
        case kMsgNames: {
            if (!record.GetInt(&value)) return Bad(link, record, "cut short");
            CSystem* system = CSystem::Instance();
            CSecuritySystem* security = system ? system->SecuritySystemByID(value) : nullptr;
            if (!security) return Bad(link, record, "names no security system");
            securityrecords::PutNames(answer, *security);
            return link.Send(answer);
        }
        default:
            break;
    }
    if (!record.GetInt(&value)) return Bad(link, record, "cut short");
    CSecPartition* partition = CSecurityServer::PartitionByID(value);
    if (!partition) return Bad(link, record, "names no partition");
    AnswerPartition(link, record, *partition);
}

void CSecurityService::AnswerPartition(CClientLink& link, CQMMSG& record, CSecPartition& partition) {
    const std::int16_t id = record.MessageID();
    CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(id + 1));
    switch (id) {
        case kMsgDefinition:
            securityrecords::PutDefinition(answer, partition);
            return link.Send(answer);
        case kMsgStatus:
            securityrecords::PutStatus(answer, partition);
            return link.Send(answer);
        case kMsgHistory: {
            CQMTime start, end;
            if (!record.GetTime(start) || !record.GetTime(end)) return Bad(link, record, "cut short");
            for (int list = 0; list < 3; ++list) answer.PutInt(0);
            return link.Send(answer);
        }
        default:
            return Command(link, record, partition);
    }
}

// The code reaches the driver and nothing else: it is neither traced nor kept once the driver has it.
void CSecurityService::Command(CClientLink& link, CQMMSG& record, CSecPartition& partition) {
    const std::int16_t id = record.MessageID();
    CSecuritySystem& system = partition.System();
    std::int32_t second = 0;
    if (!record.GetInt(&second)) return Bad(link, record, "cut short");
    if (id == kMsgBypass || id == kMsgUnbypass) {
        CSecZone* zone = system.ZoneByID(second);
        if (!zone) return Bad(link, record, "names no zone");
        CCallLog::Record("%s(%d, %d)", id == kMsgBypass ? "BypassZone" : "UnbypassZone", partition.ID(), zone->ID());
        const int taken = id == kMsgBypass ? system.BypassZone(&partition, zone) : system.UnbypassZone(&partition, zone);
        if (!taken) Refresh(partition);
        return;
    }
    CQMString text;
    if (!record.GetString(text)) return Bad(link, record, "cut short");
    std::string code = NarrowText(text);
    text = CQMString();
    int taken;
    if (id == kMsgDisarm) {
        CCallLog::Record("DisarmPartition(%d)", partition.ID());
        taken = system.DisarmPartition(&partition, code);
    } else {
        CCallLog::Record("ArmPartition(%d, %d)", partition.ID(), second);
        taken = system.ArmPartition(&partition, second, code);
    }
    std::fill(code.begin(), code.end(), '\0');
    code.clear();
    if (!taken) Refresh(partition);
}

// Nothing more is sent to a client that went away.
void CSecurityService::ClientGone(CServerClient* client) {
    for (CSecuritySystem* system : securityrecords::Systems())
        for (int i = 0; i < system->NPartitions(); ++i) system->Partition(i)->RemoveClient(client);
    std::erase_if(m_traced, [&](const auto& traced) { return traced.first == client->ID(); });
}
