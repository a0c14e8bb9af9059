#pragma once
#include <vector>

#include "common/qmstring.h"

class CQMFile;
class CSecuritySystem;

// One zone (a sensor loop) of a security system: its number on the panel, the driver's own data,
// its conditions and the partitions it belongs to. A change of a condition is the system's news.
class CSecZone {
public:
    // Zone state bits as the panels read them.
    static constexpr int kBypassedBit = 0x2;
    static constexpr int kFaultedBit = 0x4;
    static constexpr int kTroubleBit = 0x8;

    CSecZone(CSecuritySystem& system, int id) : m_system(system), m_nID(id) {}

    int ID() const { return m_nID; }
    CQMString Name() const;
    // Sets the name; notify: the panels are told of it.
    void Name(const CQMString& name, int notify);
    int CtlrZone() const { return m_nCtlrZone; }
    void CtlrZone(int number) { m_nCtlrZone = number; }
    // Two values of the driver's own (a zone definition, a last temperature).
    int UserData() const { return m_nUserData; }
    void UserData(int value) { m_nUserData = value; }
    int UserData32() const { return m_nUserData32; }
    void UserData32(int value) { m_nUserData32 = value; }

    bool Faulted() const { return m_bFaulted; }
    void Faulted(bool on) { SetCondition(m_bFaulted, on, "Faulted"); }
    bool Bypassed() const { return m_bBypassed; }
    void Bypassed(bool on) { SetCondition(m_bBypassed, on, "Bypassed"); }
    bool Trouble() const { return m_bTrouble; }
    void Trouble(bool on) { SetCondition(m_bTrouble, on, "Trouble"); }
    bool Alarm() const { return m_bAlarm; }
    void Alarm(bool on) { SetCondition(m_bAlarm, on, "Alarm"); }
    bool Bypassable() const { return m_bBypassable; }
    void Bypassable(bool on) { m_bBypassable = on; }
    bool AlwaysBypassable() const { return m_bAlwaysBypassable; }
    void AlwaysBypassable(bool on) { m_bAlwaysBypassable = on; }
    // The panel has reported the zone's conditions at least once.
    bool DataReady() const { return m_bDataReady; }
    void DataReady(bool on) { m_bDataReady = on; }
    // The bits of the panels' zone state.
    int State() const;

    // Membership, by partition id.
    const std::vector<int>& Partitions() const { return m_partitions; }
    bool IsInPartition(int partitionId) const;
    bool IsInPartitionExclusive(int partitionId) const;
    void AddToPartition(int partitionId);
    void RemoveFromPartition(int partitionId);
    void RemoveAllPartitions() { m_partitions.clear(); }
    void SetPartitionExclusive(int partitionId);

    int Read(CQMFile* file, int version);
    int Write(CQMFile* file, int version) const;

private:
    void SetCondition(bool& condition, bool on, const char* name);

    CSecuritySystem& m_system;
    int m_nID;
    CQMString m_name;
    int m_nCtlrZone = 0;
    int m_nUserData = 0;
    int m_nUserData32 = 0;
    bool m_bFaulted = false;
    bool m_bBypassed = false;
    bool m_bTrouble = false;
    bool m_bAlarm = false;
    bool m_bBypassable = false;
    bool m_bAlwaysBypassable = false;
    bool m_bDataReady = false;
    std::vector<int> m_partitions;
};
