#pragma once
#include "common/qmstring.h"
#include "varkel/runtime/sinkserver.h"

class CQMFile;
class CSecuritySystem;

// One partition (an area armed on its own) of a security system: its numbers on the panel, its
// name, the current arming mode and the state word; the panels that watch it are its sinks.
class CSecPartition : public CSinkServer {
public:
    // State word bits as the drivers set them.
    static constexpr int kArmed = 0x1;
    static constexpr int kReady = 0x4;
    static constexpr int kReadyToo = 0x8;
    static constexpr int kAlarm = 0x10;
    static constexpr int kFire = 0x20;
    static constexpr int kEntryDelay = 0x40;
    static constexpr int kExitDelay = 0x80;
    static constexpr int kLinkLost = 0x100;

    CSecPartition(CSecuritySystem& system, int id) : m_system(system), m_nID(id) {}

    int ID() const { return m_nID; }
    CSecuritySystem& System() const { return m_system; }
    CQMString Name() const;
    void Name(const CQMString& name);
    int CtlrPartition() const { return m_nCtlrPartition; }
    void CtlrPartition(int number) { m_nCtlrPartition = number; }
    int CtlrUser() const { return m_nCtlrUser; }
    void CtlrUser(int number) { m_nCtlrUser = number; }
    int ArmingMode() const { return m_nArmingMode; }
    void ArmingMode(int mode);
    int State() const { return m_nState; }
    bool HasState(int bits) const { return (m_nState & bits) != 0; }
    void SetState(int bits, bool on = true);
    void ClearState(int bits) { SetState(bits, false); }
    // The state word as the panels read it: the bits with the arming mode in bits 16-31.
    int StatusWord() const { return (m_nState & 0xffff) | (m_nArmingMode << 16); }
    // The status line of a keypad or remote: the arming mode's name while armed, else whether
    // the partition is ready to arm.
    CQMString UKOText() const;

    int Read(CQMFile* file, int version);
    int Write(CQMFile* file, int version) const;

private:
    CSecuritySystem& m_system;
    int m_nID;
    CQMString m_name;
    int m_nCtlrPartition = 0;
    int m_nCtlrUser = 0;
    int m_nArmingMode = 0;
    // Until the panel first reports, the link counts as lost.
    int m_nState = kLinkLost;
};
