#include "drivers/marantzdrv/marantzdvd.h"

#include <cstring>
#include <memory>

#include "varkel/house/eventserver.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kSource = "marantzdvd";
constexpr int kNewFamilyType = 18013;
constexpr int kFamilyPlayers = 18;
constexpr int kFirstCommand = 1844, kLastCommand = 1950;
// Client data of a player saved before it was its own port.
constexpr int kOwnPortVersion = 122;
constexpr char kAck = 0x06;

struct CCommandRow {
    int id;
    const char* dv7600;  // type 18005
    const char* dv4001;  // type 18013; null: not valid
};

constexpr CCommandRow kCommands[] = {
    {1850, "PWR:2", "PWR:2"}, {1851, "PWR:1", "PWR:1"}, {1852, "PLY:0", "PMD:3"}, {1853, "STP:0", "PMD:1"},
    {1854, "GOT:1", "GOT:0"}, {1855, "GOT:2", "GOT:1"}, {1856, "PFF:0", "PMD:6"}, {1857, "PFR:0", "PMD:7"},
    {1858, "PPS:0", "PMD:2"}, {1860, "SBT:0", nullptr}, {1861, "OSD:0", "SUP:0"}, {1862, "MNU:1", "MN:0"},
    {1863, "MNU:0", "MNU:0"}, {1864, "CUR:1", "CUR:0"}, {1865, "CUR:2", "CUR:1"}, {1866, "CUR:3", "CUR:3"},
    {1867, "CUR:4", "CUR:2"}, {1868, "ENT:0", "ENT:0"}, {1869, "CUR:0", "RTN:0"}, {1870, "AUD:0", "AUD:0"},
    {1871, "RDM:0", "RDM:0"}, {1872, "TRY:0", "TRY:0"}, {1873, "AGL:0", "ANG:0"}, {1874, "NUM:0", "NUM:0"},
    {1875, "NUM:1", "NUM:1"}, {1876, "NUM:2", "NUM:2"}, {1877, "NUM:3", "NUM:3"}, {1878, "NUM:4", "NUM:4"},
    {1879, "NUM:5", "NUM:5"}, {1880, "NUM:6", "NUM:6"}, {1881, "NUM:7", "NUM:7"}, {1882, "NUM:8", "NUM:8"},
    {1883, "NUM:9", "NUM:9"}, {1884, "NUM:P", "NUM:P"}, {1885, "SCH:0", nullptr}, {1886, "DIP:0", "DSP:0"},
    {1887, "RPT:0", "REP:0"}, {1888, "PST:0", nullptr}, {1890, "PSF:0", "PMD:4"}, {1891, "PSR:0", "PMD:5"},
    {1895, "VMT:0", nullptr},
};

// The status each report sets, by its key and character 4; -1 leaves the status as it is.
struct CStatusRow {
    const char* key;
    const char* characters;
    int statuses[8];
};

constexpr CStatusRow kStatuses[] = {
    {"PWR", "12", {0, 1}},
    {"TRY", "12", {2, 3}},
    {"DSC", "0123456", {4, 6, 6, 6, 6, 6, 6}},
    {"MOD", "01234567", {5, 7, 8, 9, 12, 13, 10, 11}},
    {"PMD", "1234567", {7, 9, 8, 12, 13, 10, 11}},
};

int StatusOf(const std::string& key, char character) {
    for (const CStatusRow& row : kStatuses) {
        if (key != row.key || character == '\0') continue;
        const char* at = std::strchr(row.characters, character);
        return at ? row.statuses[at - row.characters] : -1;
    }
    return -1;
}

}  // namespace

CMarantzDVD::CMarantzDVD(CSystemComponentDef* def)
    : CDVDPlayer(def, 1),
      CDeviceInterface(512, 30000, def->TypeName()),
      m_queue(*this, ""),
      m_cutter([this](char* frame, int length) { FinishFrame(frame, length); },
               CMarantzFrameCutter::CReports{kSource, 428, 434}) {
    SetComponentFlags(0);
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

CMarantzDVD::~CMarantzDVD() { ClearQueue(); }

const char* CMarantzDVD::CommandText(int command) const {
    for (const CCommandRow& row : kCommands)
        if (row.id == command) return ComponentType() == kNewFamilyType ? row.dv4001 : row.dv7600;
    return nullptr;
}

int CMarantzDVD::CommandValid(int command) { return CommandText(command) ? 1 : 0; }

int CMarantzDVD::ExecuteCommand(int command, int) {
    const char* text = CommandText(command);
    if (!text) return 0;
    AddCommand(new CMarantzCommand(text));
    return 1;
}

void CMarantzDVD::RegisterEventServer() {
    for (int command = kFirstCommand; command <= kLastCommand; ++command)
        if (CommandValid(command)) CEventServer::CheckCommand(CDVDPlayer::ID(), command, kFamilyPlayers, 1);
}

int CMarantzDVD::ReadData(CQMFile* file, int version) {
    if (!CDVDPlayer::ReadData(file, version)) return 0;
    const int read = version > kOwnPortVersion ? CDeviceInterface::ReadClientData(file, version)
                                               : CBridgeClient::ReadClientData(file, version);
    if (!read) return 0;
    RegisterEventServer();
    return 1;
}

int CMarantzDVD::WriteData(CQMFile* file, int version) {
    if (!CDVDPlayer::WriteData(file, version)) return 0;
    return version > kOwnPortVersion ? CDeviceInterface::WriteClientData(file, version)
                                     : CBridgeClient::WriteClientData(file, version);
}

void CMarantzDVD::OnComponentIdle() {
    if (!m_bGreetingPending) return;
    AddCommand(new CMarantzCommand("AST:1"));
    m_bGreetingPending = 0;
}

void CMarantzDVD::AddCommand(CMarantzCommand* command) { m_queue.Add(std::unique_ptr<CMarantzCommand>(command)); }

void CMarantzDVD::ClearQueue() { m_queue.Clear(); }

// What was queued while the line was down is stale; the player is asked to report again.
void CMarantzDVD::Connected(int connected) {
    if (!connected) return;
    ClearQueue();
    AddCommand(new CMarantzCommand("AST:1"));
}

int CMarantzDVD::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (m_queue.PollSendState() == marantz::CCommandQueue::kHolding) return 0;
    return m_queue.Count() > 0 ? 1 : 0;
}

int CMarantzDVD::ProcessCommand() { return marantz::SendHead(m_queue, *this, kSource); }

int CMarantzDVD::ProcessIncomingData(const std::uint8_t* bytes, int n) { return m_cutter.Take(bytes, n); }

void CMarantzDVD::FinishFrame(char* frame, int length) {
    if (!marantz::SettleFrame(m_queue, *this, frame, length, kSource)) return;
    ProcessReply(std::string(frame + 1));
}

void CMarantzDVD::ProcessReply(const std::string& text) {
    const std::string reply = !text.empty() && text[0] == kAck ? text.substr(1) : text;
    if (reply.size() >= 5) {
        const int status = StatusOf(reply.substr(0, 3), reply[4]);
        if (status >= 0) m_nStatus = status;
    }
    Trace(". Status = %d", m_nStatus);
}
