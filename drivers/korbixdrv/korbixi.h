#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drivers/korbixdrv/korbixframe.h"
#include "drivers/korbixdrv/korbixmsg.h"
#include "drivers/korbixdrv/korbixpacket.h"
#include "drivers/korbixdrv/korbixproc.h"
#include "drivers/korbixdrv/rv5resourcefile.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CBroadcastMessageSet;
class CN4;
class CUKOQM;
class CW3434F;

// The bus layer between the converter and the devices on the bus. The comm thread sends one
// packet or runs one procedure per ProcessCommand; the idle pass finishes procedures and routes
// the messages received, by their source: keypads (254), amplifiers (5), matrices (bit 0x20).
class CKorbixI : public CDeviceNetwork {
public:
    static constexpr int kQueueLimit = 256;
    static constexpr std::uint32_t kSendPendingMs = 100;
    static constexpr std::uint8_t kKeypads = 254;
    static constexpr std::uint8_t kAmplifier = 5;
    static constexpr std::uint8_t kMatrixBit = 0x20;
    static constexpr std::uint8_t kAddressRequestSub = 126;
    static constexpr std::uint8_t kAllKeypadsSub = 127;
    static constexpr int kKeypadSubBase = 128;
    static constexpr int kHighestKeypad = 82;
    static constexpr int kLowestKeypad = 18;
    static constexpr int kIdentityBytes = 16;
    static constexpr int kKeypadType = 22000;
    static constexpr int kUIFamily = 23;
    static constexpr int kAudioFamily = 3;
    // Keypad message codes the layer looks at.
    static constexpr std::uint8_t kDeviceConfig = 0;
    static constexpr std::uint8_t kUniqueId = 6;
    // Where the firmware files lie.
    static constexpr const char16_t* kFirmwareFolder = u"C:\\QUILLMONT\\TABLET\\UKO\\";

    // The converter's numbers for the message types the layer uses.
    struct Types {
        std::uint8_t busMessage = 0;
        std::uint8_t token = 0;
        std::uint8_t reply = 0;
        std::uint8_t command = 0;
        std::uint8_t longCommand = 0;
        std::uint8_t pause = 0;
    };

    explicit CKorbixI(CDeviceInterfaceDef* def);
    ~CKorbixI() override;

    // The core's side.
    void Connected(int connected) override;
    int CanAccept(int typeId) override;
    using CDeviceInterface::CanAccept;
    void OnInterfaceIdle() override;
    int HasCommand() override;
    int ProcessCommand() override;

    // The converter's operations, given their form by the converter interface.
    virtual bool SendToken(std::uint8_t destination, std::uint8_t subAddress, const CKorbixBytes& payload, int flag);
    virtual bool SendMessage(CKorbixMsg&, int) { return false; }
    virtual bool ReadMessage(CKorbixMsg&, std::uint32_t) { return false; }
    virtual bool WaitCommandDone() { return true; }
    virtual bool WriteRaw(const std::uint8_t* bytes, int n);
    virtual bool SetBusMode(int) { return true; }
    virtual bool PauseBus() { return true; }
    virtual bool ResumeBus() { return true; }
    virtual bool IsSuspended() { return false; }
    virtual bool WaitIdle(std::uint32_t) { return false; }
    virtual void HandleMessage(const CKorbixMsg& message, bool queued);

    // For the devices, the keypads and the procedures.
    void QueuePacket(std::unique_ptr<CKorbixPacket> packet);
    void RemoveQueuedPackets(int key1, int key2);
    bool IsPacketQueued(std::uint8_t destination, std::uint8_t subAddress);
    bool IsSubAddressQueued(std::uint8_t subAddress);
    void QueueProcedure(std::unique_ptr<CKORBIXProc> procedure);
    bool IsProcedureQueuedFor(CSystemComponent* component);
    // Shows the queued procedures, oldest first, under the queue's lock, until one answers true
    // (so that a request can join a procedure that has not started); whether one did.
    bool VisitQueuedProcedures(const std::function<bool(CKORBIXProc&)>& visit);
    // Hands the owner's queued procedure of type P, when there is one, to join (a request
    // joining it); whether there was one.
    template <class P>
    bool JoinQueued(const void* owner, const std::function<void(P&)>& join = {}) {
        return VisitQueuedProcedures([&](CKORBIXProc& procedure) {
            auto* queued = dynamic_cast<P*>(&procedure);
            if (!queued || queued->Owner() != owner) return false;
            if (join) join(*queued);
            return true;
        });
    }
    bool IsSendPending();
    // The packets of a keypad's redraw, in order, with the set's keys.
    void QueueMessageSet(CBroadcastMessageSet& set);
    bool SendPacket(std::unique_ptr<CKorbixPacket> packet);
    // A message for the idle pass (a keypad's report read while a procedure ran).
    void QueueReceived(std::unique_ptr<CKorbixMsg> message);
    CUKOQM* FindKeypad(int address);
    // The amplifier for a chassis byte 1 to 8, or null.
    CN4* FindAmplifier(int byte);
    // The first matrix on the bus, or null.
    CW3434F* FindMatrix();
    void ForwardKeypadReport(int address, int width, int height, int configuration);
    CUKOQM* AddNewKeypad(int address, const std::uint8_t* identity);
    bool SendEscaped(const std::uint8_t* data, int n);
    bool SendRawByte(std::uint8_t byte);
    bool SendRaw(const std::uint8_t* bytes, int n);

    // The resource sets every keypad on the bus holds, each laid out in keypad flash after the one
    // before it in the chain 0, 1, 3, 4, 5, 6 (resourcesets.cpp). Sets 3 to 6 are one per screen
    // class (1: taller than 128 pixels), null for another class. A set is built when missing,
    // and again when rebuild is asked and it is not valid; a set built again makes every later
    // set of its chain, and the keypads' own sets, invalid, so that they are laid out after it.
    CRV5ResourceFile* WeatherSet(bool rebuild);
    CRV5ResourceFile* FontSet(bool rebuild);
    CRV5ResourceFile* TransportIconSet(bool rebuild, int screenClass);
    CRV5ResourceFile* SystemIconSet(bool rebuild, int screenClass);
    CRV5ResourceFile* WeatherIconSet(bool rebuild, int screenClass);
    CRV5ResourceFile* ChannelIconSet(bool rebuild, int screenClass);
    // The font file of a point size in the string dictionary's code page; empty for a code page
    // without keypad fonts.
    static CQMString FontPath(int size);
    // The language changed: the font set goes, or is made invalid while it has users.
    void ReleaseFonts();

    std::uint32_t KeypadFirmwareVersion() const { return m_nKeypadFirmwareVersion; }
    int Outstanding();
    const Types& MessageTypes() const { return m_types; }
    // What the tests look at.
    int QueuedPackets();
    int QueuedProcedures();
    int ReceivedMessages();

protected:
    // The first packet queued, or null.
    std::unique_ptr<CKorbixPacket> TakePacket();
    void TraceReceived(const CKorbixMsg& message);
    void CommandDone();
    void ClearQueues();
    void SetOutstanding(int n);
    // The sets without users give up their data.
    void ReleaseUnusedSets();

    // Guards the resource sets; a builder that finds it taken tries again every 5 s.
    CQMCritical m_resourceLock;

    Types m_types;
    CKorbixFrameReceiver m_receiver;
    CQMTimer m_rxTimer;

private:
    void HandleKeypadMessage(const CKorbixMsg& message, bool queued);
    void AssignAddress(const CKorbixMsg& message);
    // The routing of a message from a keypad that exists, its payload from byte 3.
    void ToKeypad(CUKOQM* keypad, const CKorbixMsg& message);
    // An amplifier's report, its records from byte 3, to the amplifier of its chassis byte.
    void ToAmplifier(const CKorbixMsg& message, bool queued);
    // A matrix unit's report (unit 0 to 15 from its source) or, for unit -1, a counter block.
    void ToMatrix(const CKorbixMsg& message, int unit);

    CQMCritical m_procedureLock;
    std::deque<std::unique_ptr<CKORBIXProc>> m_procedures;
    CQMCritical m_startedLock;
    std::deque<std::unique_ptr<CKORBIXProc>> m_started;
    CQMCritical m_packetLock;
    std::deque<std::unique_ptr<CKorbixPacket>> m_packets;
    CQMCritical m_receivedLock;
    std::deque<std::unique_ptr<CKorbixMsg>> m_received;
    // The tokens not yet confirmed and the time of the first: the comm thread sends, the idle
    // pass sees them confirmed.
    CQMCritical m_sendLock;
    int m_nOutstanding = 0;
    CQMTimer m_sendTimer;
    std::atomic<bool> m_bProcessed{false};
    // The chain's sets by place (0 weather, 1 fonts, then the icon sets 3 to 6) and screen
    // class; the first two are shared by both classes and kept as class 0.
    static constexpr int kChainLength = 6;
    static constexpr int kScreenClasses = 2;
    std::unique_ptr<CRV5ResourceFile> m_sets[kChainLength][kScreenClasses];
    CRV5ResourceFile* ChainSet(int place, int screenClass, bool rebuild);
    void FillSet(int place, int screenClass, CRV5ResourceFile& set);
    void TakeResourceLock();
    std::uint32_t m_nKeypadFirmwareVersion = 0;
};
