#include "drivers/devicepages/securitycodepad.h"

#include <algorithm>
#include <string>

#include "common/localstring.h"
#include "varkel/runtime/traceproducer.h"
#include "varkel/security/secpartition.h"
#include "varkel/security/securitysystem.h"

namespace {

// A digit command adds the character of its id + 52: '0' for 1020.
constexpr int kDigitOffset = 52;

}  // namespace

std::array<CSecurityCodePad::Key, 12> CSecurityCodePad::Keys() {
    std::array<Key, 12> keys;
    for (int k = 0; k < 9; ++k) keys[static_cast<std::size_t>(k)] = {CQMString(std::to_string(k + 1).c_str()), kDigitZero + k + 1};
    keys[9] = {LoadLocalString("Cancel", "Keypad", 0), kCancel};
    keys[10] = {CQMString("0"), kDigitZero};
    keys[11] = {LoadLocalString("Enter", "Keypad", 0), kEnter};
    return keys;
}

std::vector<int> CSecurityCodePad::ListedModes(const CSecPartition& partition) {
    const std::vector<CSecuritySystem::CArmingMode>& modes = partition.System().ArmingModes();
    std::vector<int> listed;
    for (int i = 0; i < static_cast<int>(modes.size()); ++i)
        if (modes[static_cast<std::size_t>(i)].shown != 0) listed.push_back(i);
    return listed;
}

void CSecurityCodePad::SetState(int state) {
    m_nState = state;
    Clear();
}

void CSecurityCodePad::Clear() {
    std::fill(m_code.begin(), m_code.end(), '\0');
    m_nLength = 0;
}

void CSecurityCodePad::Submit(CSecPartition& partition, CTraceProducer& trace) {
    std::string code(m_code.data(), static_cast<std::size_t>(m_nLength));
    // The panels' components take only codes the core calls valid.
    if (!CSecuritySystem::IsValidCode(code)) trace.Trace("security page: the code typed is not one a panel takes");
    else if (m_nState == 1) partition.System().DisarmPartition(&partition, code);
    else partition.System().ArmPartition(&partition, m_nState - 1, code);
    std::fill(code.begin(), code.end(), '\0');
    Clear();
}

CSecurityCodePad::Outcome CSecurityCodePad::OnCommand(CSecPartition& partition, int id, CTraceProducer& trace) {
    CSecuritySystem& system = partition.System();
    const std::vector<CSecuritySystem::CArmingMode>& modes = system.ArmingModes();
    if (m_nState == 0) {
        const int index = id - kFirstMode;
        if (index < 0 || index >= static_cast<int>(modes.size())) return Outcome::kNotTaken;
        if (modes[static_cast<std::size_t>(index)].codeLength < 0) {
            system.AutoArmPartition(&partition, index);
            return Outcome::kTaken;
        }
        return Outcome::kOpenPad;
    }
    if (id == kCancel) return Outcome::kBackToList;
    if (id == kEnter) {
        Submit(partition, trace);
        return Outcome::kBackToList;
    }
    if (id < kDigitZero || id > kDigitZero + 9) return Outcome::kNotTaken;
    if (m_nLength < kMaxCode) m_code[static_cast<std::size_t>(m_nLength++)] = static_cast<char>(id + kDigitOffset);
    const auto mode = static_cast<std::size_t>(m_nState - 1);
    const int length = mode < modes.size() ? modes[mode].codeLength : 0;
    if (length < 1 || m_nLength < length) return Outcome::kTaken;
    Submit(partition, trace);
    return Outcome::kBackToList;
}
