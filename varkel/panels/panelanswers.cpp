#include "varkel/panels/panelanswers.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "common/qmmsg.h"
#include "varkel/panels/clientserver.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/house/housemodes.h"
#include "varkel/panels/download.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/panels/panelfilecheck.h"
#include "varkel/panels/panelfolder.h"
#include "varkel/panels/homelayout.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgHello = 29;
constexpr std::int16_t kMsgStringTable = 17504;
constexpr std::int16_t kMsgPanelSettings = 15503;
constexpr std::int16_t kMsgTheme = 9611;
constexpr std::int16_t kMsgTabList = 8146;
constexpr std::int16_t kMsgTopBar = 9110;
constexpr std::int16_t kMsgProgramVersion = 8128;
constexpr std::int16_t kMsgProgramFile = 8130;
constexpr std::int16_t kMsgTabletProgram = 8132;
constexpr std::int16_t kMsgPoolProgram = 8150;
constexpr std::int16_t kMsgFontFile = 9681;
constexpr std::int16_t kMsgLayout = 9621;
constexpr std::int16_t kMsgSound = 9200;
constexpr std::int16_t kMsgHomeCommand = 10023;
constexpr std::int16_t kMsgGoToTab = 5490;
constexpr std::size_t kRecordFileLimit = CClientLink::kMaxFrameBytes - 64;
constexpr std::size_t kDownloadLimit = 128 * 1024 * 1024;

void Refuse(CClientLink& link, const CQMMSG& request) {
    CQMMSG none(request.SenderID(), CClientLink::kMsgRefused);
    link.Send(none);
}

// One line per file and fault: a fault of the panel folder is seen once, not at every login.
void TraceFileOnce(const std::string& name, const std::string& what) {
    static std::mutex lock;
    static std::set<std::string> traced;
    const std::lock_guard<std::mutex> guard(lock);
    if (traced.insert(name + what).second) CSystem::Report("panel folder: %s %s", name.c_str(), what.c_str());
}

// A record whose data is the file, as the client's parser reads it; without the file, or with one
// that does not read whole, panels keep their built-in values (of what is said).
void AnswerWithFile(CClientServer& server, const CPanelFolder& folder, std::int16_t request, std::string name,
                    std::string what) {
    server.SetAnswerer(request, [&folder, request, name, what](CClientLink& link, CQMMSG& record) {
        const auto bytes = folder.Read(name, kRecordFileLimit);
        if (!bytes) {
            TraceFileOnce(name, "is missing or unreadable: panels keep their built-in " + what);
            return Refuse(link, record);
        }
        if (const std::string fault = RecordFileFault(name, *bytes); !fault.empty()) {
            TraceFileOnce(name, "is damaged (" + fault + "): panels keep their built-in " + what);
            return Refuse(link, record);
        }
        CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(request + 1), static_cast<int>(bytes->size()));
        if (!bytes->empty()) answer.PutData(bytes->data(), static_cast<int>(bytes->size()));
        link.Send(answer);
    });
}

// The house's own modes, as the house-mode service keeps them.
std::vector<std::string> HouseModeNames() {
    std::vector<std::string> names;
    for (const CHouseMode& mode : CHouseModes::Modes()) names.push_back(mode.name);
    return names.empty() ? DefaultHouseModes() : names;
}

// The disc players holding more than one disc, whose film libraries the home page shows.
std::vector<int> Changers(CSystem* system) {
    std::vector<int> ids;
    if (!system) return ids;
    for (CSystemComponent* component : system->Components())
        if (auto* player = dynamic_cast<CDVDPlayer*>(component); player && player->DiscCount() > 1) ids.push_back(player->ID());
    return ids;
}

// Home, and each kind of tab once, as the first service that lists it names it.
std::vector<PanelTab> Tabs(const std::vector<PanelTab>& serviceTabs) {
    std::vector<PanelTab> tabs{{0, "Home"}};
    for (const PanelTab& tab : serviceTabs)
        if (std::none_of(tabs.begin(), tabs.end(), [&](const PanelTab& t) { return t.kind == tab.kind; })) tabs.push_back(tab);
    std::stable_sort(tabs.begin(), tabs.end(), [](const PanelTab& a, const PanelTab& b) { return a.kind < b.kind; });
    return tabs;
}

// The home layout of the panel folder, or else the one built from the house; an area button of
// that one sends the panel to its tab.
void AnswerHomeLayout(CClientServer& server, const CPanelFolder& folder, std::string systemName) {
    server.SetAnswerer(kMsgLayout, [&server, &folder, systemName](CClientLink& link, CQMMSG& record) {
        const auto bytes = folder.Read("home.qmr", kRecordFileLimit);
        CQMMSG answer(record.SenderID(), kMsgLayout + 1);
        if (bytes) {
            if (!bytes->empty()) answer.PutData(bytes->data(), static_cast<int>(bytes->size()));
        } else {
            CSystem* system = CSystem::Instance();
            std::vector<PanelTab> areas = Tabs(server.ServiceTabs());
            areas.erase(areas.begin());  // home itself
            WriteHomeLayout(answer, {systemName, HouseModeNames(), areas, system && system->NHVAC() > 0, Changers(system)});
        }
        link.Send(answer);
    });
    server.SetAnswerer(kMsgHomeCommand, [&server](CClientLink& link, CQMMSG& record) {
        std::int32_t unused = 0, id = 0;
        const int kind = record.GetInt(&unused) && record.GetInt(&id) ? AreaOfCommand(id, server.ServiceTabs()) : -1;
        if (kind < 0) return;
        CQMMSG goTo(kBroadcastSender, kMsgGoToTab);
        goTo.PutInt(kind);
        goTo.PutInt(0);
        link.Send(goTo);
    });
}

// The services are added after these answers, before the server starts: the list is made at each
// request from the tabs they list then.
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

// The theme's sounds, each a WAV file of the folder sent whole as the record's data; without one
// the sound stays silent.
void AnswerSounds(CClientServer& server, const CPanelFolder& folder) {
    server.SetAnswerer(kMsgSound, [&folder](CClientLink& link, CQMMSG& record) {
        CQMString name;
        const auto bytes = record.GetString(name) ? folder.Read(NarrowText(name), kRecordFileLimit) : std::nullopt;
        if (!bytes || bytes->empty()) return Refuse(link, record);
        CQMMSG answer(record.SenderID(), kMsgSound + 1, static_cast<int>(bytes->size()));
        answer.PutData(bytes->data(), static_cast<int>(bytes->size()));
        link.Send(answer);
    });
}

void AnswerStartUp(CClientServer& server) {
    server.SetAnswerer(kMsgHello, [](CClientLink&, CQMMSG&) {});
    server.SetAnswerer(kMsgTopBar, [](CClientLink&, CQMMSG&) {});
}

}  // namespace

void RegisterPanelAnswers(CClientServer& server, const CPanelFolder& folder, std::string systemName) {
    AnswerWithFile(server, folder, kMsgStringTable, "strings.qmr", "texts");
    AnswerWithFile(server, folder, kMsgPanelSettings, "settings.qmr", "settings");
    AnswerWithFile(server, folder, kMsgTheme, "theme.qmr", "theme");
    AnswerSounds(server, folder);
    AnswerHomeLayout(server, folder, std::move(systemName));
    AnswerTabs(server);
    AnswerProgram(server, folder);
    AnswerStartUp(server);
}
