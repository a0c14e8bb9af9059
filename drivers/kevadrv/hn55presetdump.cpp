// The HN55 box's preset dump: feedback off, the preset listing, feedback on. The listing comes as
// group lines and one line per preset; "ACK" ends it and its tables replace the link's.
#include <cmath>
#include <cstdlib>

#include "drivers/kevadrv/hn55interface.h"
#include "drivers/kevadrv/kevaHN55Tuner.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "kevaHN55Tuner";
// Above every AM, FM and Sirius value in the tables' units.
constexpr double kMaxPresetValue = 1000000;

bool StartsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

}  // namespace

void CHN55Interface::SetPresetQueryDelay(std::uint32_t ms) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    Trace("> set Preset Query flag");
    m_nQueryDelayMs = ms;
    m_queryTimer.Restart();
}

void CHN55Interface::OnInterfaceIdle() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    if (!m_nQueryDelayMs || m_queryTimer.Elapsed() < m_nQueryDelayMs) return;
    m_nQueryDelayMs = 0;
    QueryHN55Presets();
}

void CHN55Interface::QueryHN55Presets() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    Trace("QueryHN55Presets()");
    if (!m_pDumpAMFM) m_pDumpAMFM = std::make_unique<CHN55PresetTable>(CHN55Preset::kFM);
    if (!m_pDumpSirius) m_pDumpSirius = std::make_unique<CHN55PresetTable>(CHN55Preset::kSirius);
    *m_pDumpAMFM = m_amfm;
    *m_pDumpSirius = m_sirius;
    m_pDumpAMFM->Reset();
    m_pDumpSirius->Reset();
    AddCommand("CH,UFB,OFF", 1000);
    m_cGroup = 0;
    AddCommand("CH,CONFIG,PRESETS,STATUS", kDumpTimeoutMs, 1);
    AddCommand("CH,UFB,ON");
}

void CHN55Interface::ProcessDumpLine(const std::string& line) {
    Trace("cfg: %s  (%d)", line.c_str(), static_cast<int>(m_commandTimer.Elapsed()));
    if (TakeGroupLine(line)) return;
    const std::string kind = line.size() > 4 ? line.substr(3, 2) : std::string();
    if ((line.size() > 8 && (kind == "FM" || kind == "AM")) || (line.size() > 11 && line[3] == 'C'))
        TakePresetLine(line);
    else if (line.find("ACK") != std::string::npos)
        EndDump();
}

bool CHN55Interface::TakeGroupLine(const std::string& line) {
    for (const char* head : {"Preset group ", "AM/FM preset group ", "Sirius preset group "}) {
        const std::size_t n = std::char_traits<char>::length(head);
        if (StartsWith(line, head) && line.size() > n) {
            m_cGroup = line[n];
            return true;
        }
    }
    return false;
}

// "05 FM 101.1", "07 AM 1010", "03 CHANNEL 184". A number no preset or station can have leaves the
// tables as they are.
void CHN55Interface::TakePresetLine(const std::string& line) {
    if (m_cGroup < 'A' || m_cGroup > 'D') return;
    const long number = std::strtol(line.c_str(), nullptr, 10);
    if (number < 1 || number > CHN55PresetTable::kPerGroup) return;
    const int index = CHN55PresetTable::Index(m_cGroup - 'A', static_cast<int>(number));
    const std::string kind = line.substr(3, 2);
    CHN55Preset* entry;
    double value;
    if (kind == "FM") {
        entry = &(*m_pDumpAMFM)[index];
        entry->band = CHN55Preset::kFM;
        value = std::strtod(line.c_str() + 5, nullptr) * 10;
    } else if (kind == "AM") {
        entry = &(*m_pDumpAMFM)[index];
        entry->band = CHN55Preset::kAM;
        value = std::strtod(line.c_str() + 5, nullptr) * 10;
    } else {
        entry = &(*m_pDumpSirius)[index];
        entry->band = CHN55Preset::kSirius;
        value = std::strtod(line.c_str() + 11, nullptr);
    }
    entry->value = value >= 0 && value <= kMaxPresetValue ? static_cast<int>(std::lround(value)) : 0;
    if (!entry->custom) entry->name = line.substr(3).c_str();
}

void CHN55Interface::EndDump() {
    m_bDump = 0;
    m_bAwaitingReply = 0;
    Trace("> PresetQuery ACK, done");
    m_amfm = *m_pDumpAMFM;
    m_sirius = *m_pDumpSirius;
    ForEachTuner([](CKevaHN55Tuner& tuner) { tuner.RebuildPresetMap(); });
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}
