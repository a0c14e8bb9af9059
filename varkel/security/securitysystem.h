#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/qmstring.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/security/secpartition.h"
#include "varkel/security/seczone.h"

// A security system component: its arming modes, partitions and zones, the panel's fault texts
// and the login PIN the driver arms and bypasses with on its own. Drivers override the slots; the
// lists and every field are kept under Lock(), and each change of a partition's state, of a zone
// or of the faults is pushed to the partitions' watchers (1002).
class CSecuritySystem : public CSystemComponent {
public:
    static constexpr std::int16_t kMsgPartitionChanged = 1002;
    // The longest user code a panel takes.
    static constexpr int kMaxCodeDigits = 6;

    struct CArmingMode {
        CQMString name;
        int mode;
        int codeLength;  // 0: the user ends the code with Enter
        int shown;       // 0: the mode only names a state, it gets no button
    };

    // The second number is the drivers' own kind of panel; the core keeps nothing of it.
    CSecuritySystem(CSystemComponentDef* def, int kind);
    ~CSecuritySystem() override;

    // A user code as the panels and the house file give it: one to six digits, nothing else.
    static bool IsValidCode(const std::string& code);

    void AddArmingMode(const CQMString& name, int mode, int codeLength, int shown);
    const std::vector<CArmingMode>& ArmingModes() const { return m_modes; }

    CQMCritical& Lock() { return m_lock; }
    CSecPartition* AddNewPartition();
    void DeletePartition(CSecPartition* partition);
    int NPartitions() const { return static_cast<int>(m_partitions.size()); }
    CSecPartition* Partition(int i) const;
    CSecPartition* PartitionByID(int id) const;
    CSecPartition* PartitionByCtlrID(int number) const;
    CSecPartition* PartitionByUserID(int number) const;
    CSecZone* AddNewZone();
    void DeleteZone(CSecZone* zone);
    int NZones() const { return static_cast<int>(m_zones.size()); }
    CSecZone* Zone(int i) const;
    CSecZone* ZoneByID(int id) const;
    CSecZone* ZoneByCtlrID(int number) const;
    std::vector<CSecZone*> ZonesOf(const CSecPartition& partition) const;

    // The panel's fault texts: rebuilt by RemoveAllFaults and AddFault, then SetNewStatus.
    void RemoveAllFaults();
    void AddFault(const CQMString& text);
    void SetNewStatus();
    std::vector<CQMString> Faults() const;

    // Kept in memory only: never traced, logged or saved.
    const std::string& LoginPIN() const { return m_loginPIN; }
    // "loginPin": the code the driver arms and bypasses with on its own; 1-6 digits.
    int SetSetting(const std::string& name, const std::string& text) override;

    // The driver's slots; the code is the user's, checked by IsValidCode before it arrives.
    virtual int CanArmPartition(CSecPartition*) { return 0; }
    virtual int StopAlarmPartition(CSecPartition*, const std::string&) { return 0; }
    virtual int DisarmPartition(CSecPartition*, const std::string&) { return 0; }
    virtual int ArmPartition(CSecPartition*, int, const std::string&) { return 0; }
    virtual int AutoArmPartition(CSecPartition*, int) { return 0; }
    virtual int BypassZone(CSecPartition*, CSecZone*) { return 0; }
    virtual int UnbypassZone(CSecPartition*, CSecZone*) { return 0; }
    virtual int NumericZone(CSecZone*) { return 0; }
    virtual int NumericZoneValue(CSecZone*) { return 0; }

    // The partitions and zones after the component's own data.
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

    // Told by the partitions and zones of a change: their watchers hear of it.
    void PartitionChanged(const CSecPartition& partition);
    void ZoneChanged(const CSecZone& zone);

private:
    void NotifyPartitions(const std::function<bool(const CSecPartition&)>& which);

    CQMCritical m_lock;
    std::vector<CArmingMode> m_modes;
    std::vector<std::unique_ptr<CSecPartition>> m_partitions;
    std::vector<std::unique_ptr<CSecZone>> m_zones;
    std::vector<CQMString> m_faults;
    bool m_bFaultsChanged = false;
    std::string m_loginPIN;
};
