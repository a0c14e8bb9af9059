#include "varkel/panels/panelanswers.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/download.h"
#include "varkel/house/controldef.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/panels/panelfolder.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgHello = 29;
constexpr std::int16_t kMsgStringTable = 17504;
constexpr std::int16_t kMsgPanelSettings = 15503;
constexpr std::int16_t kMsgTheme = 9611;
constexpr std::int16_t kMsgTabList = 8146;
constexpr std::int16_t kMsgConfigVersion = 8267;
constexpr std::int16_t kMsgTopBar = 9110;
constexpr std::int16_t kMsgProgramVersion = 8128;
constexpr std::int16_t kMsgProgramFile = 8130;
constexpr std::int16_t kMsgTabletProgram = 8132;
constexpr std::int16_t kMsgPoolProgram = 8150;
constexpr std::int16_t kMsgFontFile = 9681;
constexpr std::int16_t kMsgLayout = 9621;
constexpr std::int32_t kConfigVersion = 1;
constexpr int kLabelControl = 100;
constexpr int kClimateTableControl = 119;
constexpr std::size_t kRecordFileLimit = CClientLink::kMaxFrameBytes - 64;
constexpr std::size_t kDownloadLimit = 128 * 1024 * 1024;

void Refuse(CClientLink& link, const CQMMSG& request) {
    CQMMSG none(request.SenderID(), CClientLink::kMsgRefused);
    link.Send(none);
}

// A record whose data is the file, as the client's parser reads it.
void AnswerWithFile(CClientServer& server, const CPanelFolder& folder, std::int16_t request, std::string name) {
    server.SetAnswerer(request, [&folder, request, name](CClientLink& link, CQMMSG& record) {
        const auto bytes = folder.Read(name, kRecordFileLimit);
        if (!bytes) return Refuse(link, record);
        CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(request + 1), static_cast<int>(bytes->size()));
        if (!bytes->empty()) answer.PutData(bytes->data(), static_cast<int>(bytes->size()));
        link.Send(answer);
    });
}

// The home layout of the panel folder, or else a plain one: the controller's name across the page,
// and below it, in a house with thermostats, the whole-house climate table.
void AnswerHomeLayout(CClientServer& server, const CPanelFolder& folder, std::string systemName) {
    server.SetAnswerer(kMsgLayout, [&folder, systemName](CClientLink& link, CQMMSG& record) {
        const auto bytes = folder.Read("home.qmr", kRecordFileLimit);
        CQMMSG answer(record.SenderID(), kMsgLayout + 1);
        if (bytes) {
            if (!bytes->empty()) answer.PutData(bytes->data(), static_cast<int>(bytes->size()));
        } else {
            CSystem* system = CSystem::Instance();
            const bool climate = system && system->NHVAC() > 0;
            answer.PutInt(climate ? 2 : 1);
            CControlDef(climate ? CQ8WRect(0, 0, 255, 48) : CQ8WRect(0, 96, 255, 64), kLabelControl, 0, CQMString(systemName.c_str()), 0, 0)
                .Write(&answer, link.Client().m_nLayoutParam);
            if (climate)
                CControlDef(CQ8WRect(8, 56, 239, 184), kClimateTableControl, 0, CQMString(""), 0, 0).Write(&answer, link.Client().m_nLayoutParam);
        }
        link.Send(answer);
    });
}

// Home, and each kind of tab once, as the first service that lists it names it.
std::vector<PanelTab> Tabs(const std::vector<PanelTab>& serviceTabs) {
    std::vector<PanelTab> tabs{{0, "Home"}};
    for (const PanelTab& tab : serviceTabs)
        if (std::none_of(tabs.begin(), tabs.end(), [&](const PanelTab& t) { return t.kind == tab.kind; })) tabs.push_back(tab);
    std::stable_sort(tabs.begin(), tabs.end(), [](const PanelTab& a, const PanelTab& b) { return a.kind < b.kind; });
    return tabs;
}

// The services are added after these answers, before the server starts: the list is made at each
// request from the tabs they listed.
void AnswerTabs(CClientServer& server) {
    server.SetAnswerer(kMsgTabList, [&server](CClientLink& link, CQMMSG& record) {
        const std::vector<PanelTab> tabs = Tabs(server.ServiceTabs());
        CQMMSG answer(record.SenderID(), kMsgTabList + 1);
        answer.PutInt(0);
        answer.PutInt(static_cast<std::int32_t>(tabs.size()));
        for (const PanelTab& tab : tabs) {
            answer.PutInt(tab.kind);
            answer.PutString(CQMString(tab.name.c_str()));
        }
        link.Send(answer);
    });
}

void AnswerProgram(CClientServer& server, const CPanelFolder& folder) {
    server.SetAnswerer(kMsgProgramVersion, [&folder](CClientLink& link, CQMMSG& record) {
        const auto version = folder.ProgramVersion();
        if (!version) return Refuse(link, record);
        CQMMSG answer(record.SenderID(), kMsgProgramVersion + 1);
        answer.PutString(CQMString(version->c_str()));
        link.Send(answer);
    });
    server.SetAnswerer(kMsgProgramFile, [&folder](CClientLink& link, CQMMSG& record) {
        const auto bytes = folder.Read(CPanelFolder::kProgramFile, kDownloadLimit);
        if (!bytes) return Refuse(link, record);
        SendDownload(link, record.SenderID(), *bytes);
    });
    // The tablet monitor and the pool configuration program, for the tablets' update page.
    for (const auto& entry : {std::pair{kMsgTabletProgram, "TESSEL.EXE"}, std::pair{kMsgPoolProgram, "POOLSETUP.EXE"}})
        server.SetAnswerer(entry.first, [&folder, program = entry.second](CClientLink& link, CQMMSG& record) {
            const auto bytes = folder.Read(program, kDownloadLimit);
            if (!bytes) return Refuse(link, record);
            SendDownload(link, record.SenderID(), *bytes);
        });
    server.SetAnswerer(kMsgFontFile, [&folder](CClientLink& link, CQMMSG& record) {
        CQMString name;
        const auto bytes = record.GetString(name) ? folder.Read(NarrowText(name), kDownloadLimit) : std::nullopt;
        if (!bytes) return Refuse(link, record);
        SendDownload(link, record.SenderID(), *bytes);
    });
}

void AnswerStartUp(CClientServer& server) {
    server.SetAnswerer(kMsgHello, [](CClientLink&, CQMMSG&) {});
    server.SetAnswerer(kMsgTopBar, [](CClientLink&, CQMMSG&) {});
    server.SetAnswerer(kMsgConfigVersion, [](CClientLink& link, CQMMSG& record) {
        CQMMSG answer(record.SenderID(), kMsgConfigVersion + 1);
        answer.PutInt(kConfigVersion);
        link.Send(answer);
    });
}

}  // namespace

void RegisterPanelAnswers(CClientServer& server, const CPanelFolder& folder, std::string systemName) {
    AnswerWithFile(server, folder, kMsgStringTable, "strings.qmr");
    AnswerWithFile(server, folder, kMsgPanelSettings, "settings.qmr");
    AnswerWithFile(server, folder, kMsgTheme, "theme.qmr");
    AnswerHomeLayout(server, folder, std::move(systemName));
    AnswerTabs(server);
    AnswerProgram(server, folder);
    AnswerStartUp(server);
}
