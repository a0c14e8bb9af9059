#include "drivers/escientdrv/escientmp3.h"

#include <cstdio>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/escientdrv/escientcommands.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr int kKeyClass = 10;
constexpr int kGroupClass = 20;
constexpr int kPlayCode = 5;
constexpr int kRadioGroups = 3;
constexpr int kPlayKey = 5;
constexpr int kDigitKeys = 10;
constexpr int kPlayListKey = 54;
constexpr int kStopKey = 55;
constexpr int kPauseKey = 56;
constexpr int kPreviousKey = 57;
constexpr int kNextKey = 58;
constexpr int kModeClass = 70;
constexpr int kSetModeCode = 4;
constexpr int kModeNormal = 1;
constexpr int kModeRepeat = 4;
constexpr int kModeShuffle = 6;
constexpr int kComponentFlag = 0x8000;
// The play state a stop from the controller leaves until the server reports.
constexpr int kStopState = 4002;

}  // namespace

CEscientMP3::CEscientMP3(CSystemComponentDef* def)
    : CAudioSystem(def), CNetworkDevice(kDefaultPort), CTraceProducer(TypeName()), m_nType(ComponentType()) {
    SetComponentFlags(ComponentFlags() | kComponentFlag);
}

CEscientMP3::~CEscientMP3() { StopThread(); }

std::string CEscientMP3::FileName() const {
    char path[64];
    std::snprintf(path, sizeof path, "%sESCIENT%04d.DAT", "C:\\QUILLMONT\\", ID());
    return path;
}

int CEscientMP3::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    const std::vector<GroupEntry> groups = m_musicGroups.Groups();
    msg->PutInt(m_nSelectedGroup);
    msg->PutInt(static_cast<int>(groups.size()));
    for (const GroupEntry& group : groups) {
        msg->PutString(CQMString(group.name.c_str()));
        msg->PutInt(group.groupId);
    }
    return 1;
}

void CEscientMP3::SetConfigDropList(int id) {
    if (id == m_nSelectedGroup) return;
    DiscardQueries();
    m_nSelectedGroup = id;
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

int CEscientMP3::ReadData(CQMFile* file, int version) {
    if (!CAudioSystem::ReadData(file, version) || !ReadNetData(file, version)) return 0;
    if (version < kVersionGroup) return 1;
    std::int32_t group = 0;
    if (!file->ReadInt(group)) return 0;
    m_nSelectedGroup = group;
    return 1;
}

int CEscientMP3::WriteData(CQMFile* file, int version) {
    return CAudioSystem::WriteData(file, version) && WriteNetData(file, version) && file->WriteInt(m_nSelectedGroup)
               ? 1
               : 0;
}

void CEscientMP3::OnComponentInit() { LoadQueryCache(); }

void CEscientMP3::QueueCommand(std::unique_ptr<CEscientCommand> command) {
    auto proc = std::make_unique<CExecCommandProc>(std::move(command));
    std::lock_guard<std::mutex> lock(m_queueLock);
    m_commandQueue.push_back(std::move(proc));
}

int CEscientMP3::NQueuedCommands() {
    std::lock_guard<std::mutex> lock(m_queueLock);
    return static_cast<int>(m_commandQueue.size());
}

void CEscientMP3::QueueKey(int code) { QueueCommand(std::make_unique<CEscientCommand>(kKeyClass, code)); }

void CEscientMP3::Queue(int messageClass, int code, int field) {
    auto command = std::make_unique<CEscientCommand>(messageClass, code);
    command->AddNumber2(field);
    QueueCommand(std::move(command));
}

int CEscientMP3::PlayerCommand(int code) {
    CancelRunningQuery();
    switch (code) {
        case 2000:
            QueueKey(kStopKey);
            m_nowPlaying.SetState(kStopState);
            break;
        case 2001:
        case 2002:
            QueueKey(kPauseKey);
            m_nowPlaying.SetState(CDBPlaylist::kPaused);
            break;
        case 2003:
        case 2004:
            break;
        default:
            AssertWrap("escientmp3", 710);
            break;
    }
    return 1;
}

int CEscientMP3::HandlePrev() {
    QueueKey(kPreviousKey);
    return 1;
}

int CEscientMP3::HandlePlaylistCommand(int command, int value) {
    switch (command) {
        case 5002:
            m_nowPlaying.SetShuffle(value);
            if (value) m_nowPlaying.SetRepeat(0);
            Queue(kModeClass, kSetModeCode, value ? kModeShuffle : kModeNormal);
            break;
        case 5003:
            m_nowPlaying.SetRepeat(value);
            if (value) m_nowPlaying.SetShuffle(0);
            Queue(kModeClass, kSetModeCode, value ? kModeRepeat : kModeNormal);
            break;
        case 5005: QueueKey(kPreviousKey); break;
        case 5006: PlayerCommand(2000); break;
        case 5007: PlayerCommand(2001); break;
        case 5008: QueueKey(kPlayListKey); break;
        case 5009: QueueKey(kNextKey); break;
        default: break;
    }
    return 1;
}

int CEscientMP3::HandlePlayTrack(int index) {
    for (char digit : std::to_string(index + 1)) QueueKey(digit - '0' + kDigitKeys);
    QueueKey(kPlayKey);
    return 1;
}

int CEscientMP3::HandleGetAlbumArt(const char* folder, const char* text1, const char* text2, int first, int title) {
    const std::string path = std::string(folder ? folder : "") + "\\IMAGE.JPG";
    std::unique_ptr<CEscientProc> proc;
    if (first == kRadioArt && title == kRadioArt) {
        std::lock_guard<std::mutex> lock(m_queueLock);
        if (m_nRadioGroup < 0 || m_nRadioStation < 0) return 0;
        m_artQueue.push_back(std::make_unique<CGetRadioArt>(m_nRadioGroup, m_nRadioStation, path, text1 ? text1 : "", text2 ? text2 : ""));
        return 1;
    }
    const std::optional<GroupEntry> group = m_musicGroups.Selected(m_nSelectedGroup);
    if (!group) return 0;
    proc = std::make_unique<CGetArtworkProc>(group->groupId, path, title, text1 ? text1 : "", text2 ? text2 : "");
    std::lock_guard<std::mutex> lock(m_queueLock);
    m_artQueue.push_back(std::move(proc));
    return 1;
}

void CEscientMP3::QueueRadioLoad(std::unique_ptr<CEscientProc> load) {
    std::lock_guard<std::mutex> lock(m_queueLock);
    m_radioLoads.push_back(std::move(load));
}

void CEscientMP3::PlayRadio(int group, int station) {
    auto play = std::make_unique<CEscientCommand>(kGroupClass, kPlayCode);
    play->AddNumber2(kRadioGroups);
    play->AddNumber4(group);
    play->AddNumber4(station);
    play->AddNumber4(0);
    QueueCommand(std::move(play));
    std::lock_guard<std::mutex> lock(m_queueLock);
    m_nRadioGroup = group;
    m_nRadioStation = station;
}

void CEscientMP3::ForgetRadioStation() {
    std::lock_guard<std::mutex> lock(m_queueLock);
    m_nRadioGroup = -1;
    m_nRadioStation = -1;
}

void CEscientMP3::CompleteRadioLoads() {
    std::deque<std::unique_ptr<CEscientProc>> finished;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        finished.swap(m_finishedRadioLoads);
    }
    for (const std::unique_ptr<CEscientProc>& load : finished) load->Complete(this, nullptr);
}
