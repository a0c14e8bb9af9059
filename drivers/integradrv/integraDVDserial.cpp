/*
 * Sends a disc player the word for each command id and writes its reports to the trace.
 * ExecuteCommand and the idle poll put words in m_queue, from which HasCommand and ProcessCommand
 * release them one at a time. Received bytes are gathered by ProcessIncomingData, cut at EOF by
 * CutMessages and decoded by ParseMessage, which keeps no player state. It does restart
 * m_statusTimer, so traffic from the player puts off the next poll.
 */
#include "integraDVDserial.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "varkel/runtime/assertwrap.h"
#include "varkel/house/eventserver.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {
constexpr const char* kSource = "integraDVDserial";
constexpr char kUnit = '2';
constexpr std::size_t kCommandLimit = 10;
constexpr int kReplyTimeoutMs = 1000;
constexpr int kFamilyPlayers = 18;
constexpr int kFirstCommand = 1844, kLastCommand = 1950;
constexpr std::uint8_t kEof = 0x1A;
constexpr std::size_t kMinMessage = 7;  // "!2", the word, a two-character parameter, EOF

// The player's word for each command id.
const std::map<int, std::string>& CommandWords() {
    // Built once, on first use. The digit and disc words are added by the loops below.
    static const std::map<int, std::string> words = [] {
        std::map<int, std::string> table = {
            {1845, "CLR"},   {1846, "DSCUP"}, {1847, "DSCDN"}, {1850, "PWR01"}, {1851, "PWR00"},
            {1852, "PLYUP"}, {1853, "STP"},   {1854, "SKPUP"}, {1855, "SKPDN"}, {1856, "SCNUP"},
            {1857, "SCNDN"}, {1858, "PAS"},   {1860, "SUB"},   {1861, "SUP"},   {1862, "TMN"},
            {1863, "MNU"},   {1864, "OSDUP"}, {1865, "OSDDN"}, {1866, "OSDLF"}, {1867, "OSDRH"},
            {1868, "ENT"},   {1869, "RET"},   {1870, "AUD"},   {1871, "RND"},   {1872, "OPC"},
            {1873, "ANG"},   {1885, "SRC"},   {1886, "DSP"},   {1887, "RPT"},   {1888, "PSTUP"},
            {1889, "PSTDN"}, {1890, "SLWUP"}, {1891, "SLWDN"}, {1892, "ZOMUP"}, {1893, "ZOMDN"},
            {1894, "PRG"},   {1895, "VOTTG"},
        };
        char word[8];
        for (int n = 0; n <= 10; ++n) {
            std::snprintf(word, sizeof word, "NUM%02d", n);
            // Ids 1874 to 1884 become "NUM00" to "NUM10", filling the gap between 1873 and 1885.
            table[1874 + n] = word;
        }
        for (int disc = 1; disc <= 6; ++disc) {
            std::snprintf(word, sizeof word, "DSC%02d", disc);
            // Disc 1 is id 1900 with "DSC01", disc 6 is id 1905 with "DSC06".
            table[1899 + disc] = word;
        }
        return table;
    }();
    return words;
}

const std::map<std::string, const char*> kStates = {
    {"00", ". State: Standby"}, {"01", ". State: Play"}, {"02", ". State: Pause"}, {"03", ". State: Stop"},
    {"FF", ". State: Unknown Action (Power On, idle)"}, {"DI", ". State: Digital in operation"}};
const std::map<std::string, const char*> kDiscTypes = {
    {"00", ". Disk status: No Disc"}, {"01", ". Disk status: DVD"}, {"02", ". Disk status: DVD Audio"},
    {"03", ". Disk status: VCD"}, {"04", ". Disk status: CD"}, {"05", ". Disk status: SVCD"},
    {"06", ". Disk status: SACD"}, {"07", ". Disk status: CD DATA"}, {"08", ". Disk status: SACD (2 ch.)"},
    {"09", ". Disk status: SACD (CD)"}, {"FF", ". Disk status: Unknown"}};
}  // namespace

CIntegraDVDs::CIntegraDVDs(CSystemComponentDef* def)
    : CDVDPlayer(def, 1),
      CDeviceInterface(128, 1000, def->TypeName()),
      m_queue(kUnit, kCommandLimit, kReplyTimeoutMs) {
    if (def->TypeID() == 18008) SetDiscCount(6);
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

// Commands are registered only after both parts have loaded; a failed read returns before that.
int CIntegraDVDs::ReadData(CQMFile* file, int version) {
    if (!CDVDPlayer::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    RegisterEventServer();
    return 1;
}

int CIntegraDVDs::WriteData(CQMFile* file, int version) {
    return CDVDPlayer::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

// Walks the whole id range and lets CommandValid pick, so the set registered depends on the
// component type.
void CIntegraDVDs::RegisterEventServer() {
    for (int command = kFirstCommand; command <= kLastCommand; ++command)
        if (CommandValid(command)) CEventServer::CheckCommand(CDVDPlayer::ID(), command, kFamilyPlayers, 1);
}

// The ids accepted here are those with an entry in CommandWords, and the two must stay in step: an
// id added here alone would be registered, yet ExecuteCommand would return 0 for it. Disc
// selection and 1894 belong to type 18008. Any other type is asserted and then treated like 18007.
int CIntegraDVDs::CommandValid(int command) {
    const int type = ComponentType();
    if (type != 18007 && type != 18008) AssertWrap(kSource, 257);
    if (command == 1845 || (command >= 1850 && command <= 1858) || (command >= 1860 && command <= 1893) ||
        command == 1895)
        return 1;
    return type == 18008 && (command == 1846 || command == 1847 || command == 1894 ||
                             (command >= 1900 && command <= 1905));
}

int CIntegraDVDs::ExecuteCommand(int command, int) {
    auto word = CommandWords().find(command);
    if (word == CommandWords().end()) return 0;
    m_queue.Send(word->second);
    return 1;
}

void CIntegraDVDs::OnComponentIdle() {
    if (m_bFirstPoll) {
        m_queue.Send("PMS01");
        m_bFirstPoll = 0;
    }
    // Because ParseMessage restarts this timer too, the poll goes out only after the player has
    // been silent for the whole interval.
    if (m_statusTimer.Elapsed() > kStatusPollMs) {
        m_queue.Send("PMS01");
        m_queue.Send("?STST");
        m_statusTimer.Restart();
    }
}

// Paced by the gap of the last command alone; an answer is not waited for.
int CIntegraDVDs::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    return m_sendTimer.Elapsed() >= static_cast<std::uint32_t>(m_nGap) && !m_queue.IsEmpty();
}

int CIntegraDVDs::ProcessCommand() {
    CIntegraUnitCommand* command;
    {
        // The lock covers taking the command and setting the gap and timer that HasCommand reads.
        // It is released before the write, so a slow port does not hold up callers that need the
        // lock.
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        command = m_queue.Take();
        if (!command) return 1;
        m_nGap = command->nGap;
        m_sendTimer.Restart();
    }
    int result = 1;
    if (PortOpen()) {
        // The trace gets a copy without the closing carriage return, while the player is sent the
        // full text.
        std::string shown = command->text;
        if (!shown.empty() && shown.back() == '\r') shown.pop_back();
        Trace("\nsend IntegraDVD MSG:  %s", shown.c_str());
        result = Write(command->text.data(), static_cast<int>(command->text.size()));
    }
    // Take passed ownership to this method. With the port closed the command is discarded unsent
    // and the result stays 1.
    delete command;
    return result;
}

int CIntegraDVDs::ProcessIncomingData(const std::uint8_t* data, int length) {
    if (!data || length <= 0) return 1;
    // A block that could never fit is refused whole, and the bytes already held stay.
    if (length >= kBufferSize) {
        AssertWrap(kSource, 439);
        return 0;
    }
    if (m_buffer.Size() + length >= kBufferSize) {
        AssertWrap(kSource, 446);
        // On overflow the held bytes are given up for the new ones. The tail of a message cut this
        // way is skipped up to the next start that CutMessages finds.
        m_buffer.Clear();
    }
    m_buffer.Append(data, length);
    CutMessages();
    return 1;
}

// A message starts at a "!" (or at whatever stands before a "2", a start byte the line may have
// garbled) and ends with EOF, found from its fourth byte on.
void CIntegraDVDs::CutMessages() {
    for (;;) {
        const int size = m_buffer.Size();
        // In "x!2SST01" the scan stops at index 1, and in "?2SST01" at index 0, because a "2"
        // follows. If no start is found, the whole buffer is dropped.
        int start = 0;
        while (start < size && m_buffer[start] != '!' && !(start + 1 < size && m_buffer[start + 1] == kUnit)) ++start;
        m_buffer.DropFront(start);
        // Starting at index 3 means a message has at least four bytes, so ParseMessage can always
        // take off the EOF.
        int end = 3;
        while (end < m_buffer.Size() && m_buffer[end] != kEof) ++end;
        if (end >= m_buffer.Size()) return;
        ParseMessage(m_buffer.Text(0, end + 1));
        m_buffer.DropFront(end + 1);
        // Three bytes or fewer cannot hold an EOF at index 3, so the rest waits for more data.
        if (m_buffer.Size() <= 3) return;
    }
}

// The message with its EOF.
void CIntegraDVDs::ParseMessage(const std::string& message) {
    // Comes before the length check, so even a message too short to decode counts as a sign of
    // life.
    m_statusTimer.Restart();
    const std::string text = message.substr(0, message.size() - 1);
    Trace("receive IntegraDVD MSG: %s", text.c_str());
    if (message.size() < kMinMessage) {
        AssertWrap(kSource, 505);
        return;
    }
    const std::string word = text.substr(2, 3);
    const std::string param = text.substr(5, 2);
    // Two words have tables of codes. "!2SST01" looks up "01" among the states and traces play; a
    // code not in the table leaves just the raw message in the trace.
    const std::map<std::string, const char*>* traces = word == "SST" ? &kStates : word == "DST" ? &kDiscTypes : nullptr;
    if (traces) {
        auto found = traces->find(param);
        if (found != traces->end()) Trace("%s", found->second);
    } else if (word == "CDS") {
        // The disc number is hexadecimal, so "0A" is disc 10. "00" and text that is not a number
        // both give 0, traced as no disc.
        const int disc = static_cast<int>(std::strtol(param.c_str(), nullptr, 16));
        if (disc) Trace(". Disc %d", disc);
        else Trace(". No Disc");
    } else if (word == "SET") {
        Trace(". Elapsed Time");
    } else if (word == "STC") {
        Trace(". Current Chapter/Track");
    }
}
