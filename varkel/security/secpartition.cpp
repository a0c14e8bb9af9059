#include "varkel/security/secpartition.h"

#include "common/localstring.h"
#include "common/qmfile.h"
#include "varkel/runtime/calllog.h"
#include "varkel/security/securitysystem.h"

CQMString CSecPartition::Name() const {
    CQMCriticalLock lock(m_system.Lock(), "secpartition", __LINE__);
    return m_name;
}

void CSecPartition::Name(const CQMString& name) {
    CQMCriticalLock lock(m_system.Lock(), "secpartition", __LINE__);
    m_name = name;
}

void CSecPartition::ArmingMode(int mode) {
    {
        CQMCriticalLock lock(m_system.Lock(), "secpartition", __LINE__);
        if (m_nArmingMode == mode) return;
        m_nArmingMode = mode;
    }
    CCallLog::Record("PartitionArmingMode(%d, %d)", m_nID, mode);
    m_system.PartitionChanged(*this);
}

void CSecPartition::SetState(int bits, bool on) {
    int state;
    {
        CQMCriticalLock lock(m_system.Lock(), "secpartition", __LINE__);
        state = on ? (m_nState | bits) : (m_nState & ~bits);
        if (state == m_nState) return;
        m_nState = state;
    }
    CCallLog::Record("PartitionState(%d, 0x%x)", m_nID, state);
    m_system.PartitionChanged(*this);
}

CQMString CSecPartition::UKOText() const {
    const int state = State();
    const int mode = ArmingMode();
    if (state & kArmed) {
        const std::vector<CSecuritySystem::CArmingMode>& modes = m_system.ArmingModes();
        if (mode >= 0 && mode < static_cast<int>(modes.size())) return modes[static_cast<std::size_t>(mode)].name;
        return LoadLocalString("Armed", "Security", 0);
    }
    return LoadLocalString((state & kReady) && !(state & kLinkLost) ? "Ready" : "Not Ready", "Security", 0);
}

// The state is the panel's to report again; only what the house was told is kept.
int CSecPartition::Read(CQMFile* file, int) {
    CQMString name;
    std::int32_t ctlrPartition = 0, ctlrUser = 0;
    if (!file->ReadString(name) || !file->ReadInt(ctlrPartition) || !file->ReadInt(ctlrUser)) return 0;
    m_name = name;
    m_nCtlrPartition = ctlrPartition;
    m_nCtlrUser = ctlrUser;
    return 1;
}

int CSecPartition::Write(CQMFile* file, int) const {
    return file->WriteString(m_name) && file->WriteInt(m_nCtlrPartition) && file->WriteInt(m_nCtlrUser) ? 1 : 0;
}
