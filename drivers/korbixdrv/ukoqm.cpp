/*
 * Runs one keypad on the bus: it interprets the keypad's messages, sends it commands and drawings,
 * queues flash checks and stores its settings. Configure starts the screen, dropping the old page,
 * asking for a check and opening the home page. What is sent from here is built with NewMessageSet
 * and passed through Send, which needs a bus.
 */
#include "drivers/korbixdrv/ukoqm.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "common/qmfile.h"
#include "drivers/korbixdrv/bq2checkflashproc.h"
#include "drivers/korbixdrv/bq2initproc.h"
#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/korbixi.h"
#include "varkel/runtime/traceserver.h"

namespace {

// The version from which saved data hold each later field.
constexpr int kVersionScreenTimeout = 286;
constexpr int kVersionHomeOptions = 301;
constexpr int kVersionHomeOptionsKept = 306;
constexpr int kVersionLightingKeypads = 330;
constexpr const char* kSource = "ukoqm";
constexpr int kComponentFlags = 0x04000000;
constexpr std::uint8_t kScreenCommand = 11;
// The sets every check covers.
constexpr std::initializer_list<int> kAllSets = {0, 1, 3, 4, 5, 6, 7, 8};
constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kGreen = 0x00FF00;
constexpr int kNameSize = 16, kCheckingSize = 12;
constexpr int kCentredMiddle = CBroadcastMessageSet::kCentre | CBroadcastMessageSet::kMiddle;

const char* MessageName(int code) {
    static const char* const kNames[] = {"PTC_DEVICE_CONFIG", "PTC_CMD_ACK",     "PTC_CMD_ERROR_CANT_CONT",
                                         "PTC_MOUSE_DOWN",    "PTC_MOUSE_MOVE",  "PTC_MOUSE_UP",
                                         "PTC_UNIQUE_ID",     "PTC_PARAMETER_VALUE", "PTC_MEMORY_DUMP"};
    return code >= 0 && code < static_cast<int>(std::size(kNames)) ? kNames[code] : "?";
}

// Reads in list order and stops at the first failure, so the fields before it already hold their
// new values when ReadData gives up.
bool ReadInts(CQMFile* file, std::initializer_list<int*> values) {
    for (int* value : values) {
        std::int32_t read = 0;
        if (!file->ReadInt(read)) return false;
        *value = read;
    }
    return true;
}

}  // namespace

CUKOQM::CUKOQM(CSystemComponentDef* def) : CUIComponent(def), CTraceProducer(CQMString("RV5")) {
    SetComponentFlags(kComponentFlags);
    BuildTouchZones();
}

// Copies exactly kIdentityBytes, so the source must hold at least that many.
void CUKOQM::SetIdentity(const std::uint8_t* identity) { std::memcpy(m_identity, identity, kIdentityBytes); }

// Net ID 3 gives the name "RV5:3". The name is set before the trace server loads the state for
// this producer.
void CUKOQM::UpdateTraceName() {
    char name[16];
    std::snprintf(name, sizeof name, "RV5:%d", DeviceNetID());
    SetProducerName(CQMString(name));
    CTraceServer::Instance().LoadStateFor(this);
}

int CUKOQM::ProcessMessage(const std::uint8_t* bytes, int length) {
    // The message code is the second byte, so anything shorter than two bytes can't be told apart.
    if (!bytes || length < 2) {
        Trace("Short message (%d bytes)", length);
        return 1;
    }
    Trace("MSG: %s", MessageName(bytes[1]));
    if (bytes[1] == kMouseDown) TouchDown(bytes, length);
    else if (bytes[1] == kMouseUp) TouchUp();
    return 1;
}

void CUKOQM::Configure(int width, int height, int configuration) {
    Trace("Configure: %d x %d, configuration %d", width, height, configuration);
    {
        // The lock covers the new size, the dropping of the old page and the rebuilt touch zones
        // together. It is released before the check is queued and the home page made.
        CQMCriticalLock lock(m_pageLock, kSource, __LINE__);
        m_nWidth = width;
        m_nHeight = height;
        m_nConfiguration = configuration;
        m_bConfigured = true;
        ScreenCommand(true, true);
        m_keepAliveTimer.Restart();
        m_lastTouchTimer.Restart();
        m_bScreenOn = true;
        m_page.reset();
        BuildTouchZones();
    }
    // The notice is drawn only if a check was really queued, unlike in Reset, which shows it
    // regardless of the result.
    if (QueueCheck(false, kAllSets)) ShowCheckingFlash();
    ReplacePage(CUKOQMPage::Kind::kHome, 0);
}

void CUKOQM::Reset() {
    if (!BusLayer()) return;
    QueueCheck(true, kAllSets);
    ShowCheckingFlash();
}

void CUKOQM::BuildTouchZones() {
    // Down the left edge keys 0 to 3, down the right 4 to 8, and along the bottom under the
    // screen 9 and 10, then 11 to 13 in thirds of the row below them.
    CQMRect rest(0, 0, 1000, 1000);
    // The sides come off first, at full height, so the bottom part is only 500 wide. On the left,
    // 250 + 175 + 175 leave 400 for key 3; on the right, a further 150 leaves 250 for key 8.
    CQMRect left = rest.BreakOffLeft(250, 0);
    CQMRect right = rest.BreakOffRight(250, 0);
    CQMRect bottom = rest.BreakOffBottom(400, 0);
    m_zones[0] = left.BreakOffTop(250, 0);
    m_zones[1] = left.BreakOffTop(175, 0);
    m_zones[2] = left.BreakOffTop(175, 0);
    m_zones[3] = left;
    m_zones[4] = right.BreakOffTop(250, 0);
    m_zones[5] = right.BreakOffTop(175, 0);
    m_zones[6] = right.BreakOffTop(175, 0);
    m_zones[7] = right.BreakOffTop(150, 0);
    m_zones[8] = right;
    // The row for keys 9 and 10 takes 150 of the bottom's 400, and each key gets half of its 500
    // width. The remaining height of 250 goes to keys 11 to 13.
    CQMRect row = bottom.BreakOffTop(150, 0);
    m_zones[9] = row.BreakOffLeft(250, 0);
    m_zones[10] = row;
    for (int i = 0; i < 3; ++i) m_zones[11 + i] = bottom.CreateXSection(i, 3, 0);
}

std::unique_ptr<CBroadcastMessageSet> CUKOQM::NewMessageSet() const {
    // The address is the keypad base plus the net ID; IsBusy has to form it the same way to find
    // this keypad's packets.
    return std::make_unique<CBroadcastMessageSet>(CKorbixI::kKeypads, static_cast<std::uint8_t>(CKorbixI::kKeypadSubBase + DeviceNetID()));
}

void CUKOQM::Send(CBroadcastMessageSet& set) {
    // Without a bus the set is dropped and the caller isn't told.
    if (CKorbixI* bus = BusLayer()) bus->QueueMessageSet(set);
}

void CUKOQM::DropQueued(int tag) {
    if (CKorbixI* bus = BusLayer()) bus->RemoveQueuedPackets(DeviceNetID(), tag);
}

bool CUKOQM::IsBusy() {
    CKorbixI* bus = BusLayer();
    // A pending send on the bus also counts as busy, even with nothing queued for this keypad.
    return bus && (bus->IsSubAddressQueued(static_cast<std::uint8_t>(CKorbixI::kKeypadSubBase + DeviceNetID())) || bus->IsSendPending());
}

void CUKOQM::ScreenCommand(bool on, bool last) {
    std::unique_ptr<CBroadcastMessageSet> set = NewMessageSet();
    const std::uint8_t command[] = {kScreenCommand, static_cast<std::uint8_t>(on ? 1 : 0)};
    set->AddCommand(command, 2, last);
    Send(*set);
}

bool CUKOQM::QueueCheck(bool writeAll, std::initializer_list<int> sets) {
    CKorbixI* bus = BusLayer();
    // A false result means nothing was queued, either for want of a bus or because a procedure for
    // this keypad is already waiting.
    if (!bus || bus->IsProcedureQueuedFor(this)) return false;
    auto check = std::make_unique<CBQ2CheckFlashProc>(this, writeAll);
    for (int set : sets) check->AddSet(set);
    // Set before the hand-over, so the flag already stands if the bus starts the procedure at
    // once. The bus owns the check from then on.
    m_bProcedurePending = true;
    bus->QueueProcedure(std::move(check));
    return true;
}

void CUKOQM::ShowCheckingFlash() {
    std::unique_ptr<CBroadcastMessageSet> set = NewMessageSet();
    const CRV5ResourceFile* fonts = ResourceFile(1, false);
    const CQMRect screen(0, 0, m_nWidth, m_nHeight);
    set->Begin(kBlack, screen);
    // The name is centred in the upper half and the notice in the whole screen, so at a height of
    // 128 they centre on 32 and 64 and don't share a line.
    set->DrawTextLines(fonts, Name(), kNameSize, kWhite, CQMRect(0, 0, m_nWidth, m_nHeight / 2), kCentredMiddle);
    set->DrawTextLines(fonts, CQMString("Checking Flash, Please Wait", ""), kCheckingSize, kGreen, screen, kCentredMiddle);
    set->End();
    Send(*set);
}

// Fields are read strictly in file order, and those newer than the version are skipped. Data of
// version 310 hold one lighting keypad instead of three, but do hold the home options, the timeout
// and the identity.
int CUKOQM::ReadData(CQMFile* file, int version) {
    if (!file || !ReadClientData(file, version) || !CSystemComponent::ReadData(file, version)) return 0;
    if (!ReadInts(file, {&m_nPartitionID, &m_nZoneID, &m_nLightingKeypads[0]})) return 0;
    if (version >= kVersionLightingKeypads && !ReadInts(file, {&m_nLightingKeypads[1], &m_nLightingKeypads[2]})) return 0;
    if (!ReadInts(file, {&m_nHVACID})) return 0;
    if (version >= kVersionHomeOptions && !ReadInts(file, {&m_nHomeOptions})) return 0;
    // Data of version 303 contain home options, which must still be read to reach the fields after
    // them, but the default then replaces the value.
    if (version < kVersionHomeOptionsKept) m_nHomeOptions = kDefaultHomeOptions;
    if (version >= kVersionScreenTimeout &&
        (!ReadInts(file, {&m_nScreenTimeoutMs}) || !file->ReadBytes(m_identity, kIdentityBytes)))
        return 0;
    UpdateTraceName();
    return 1;
}

// Writes the fields in the order ReadData takes them from version 330 on, so a change to one
// method needs the same change in the other. The version is only passed on to the base classes.
int CUKOQM::WriteData(CQMFile* file, int version) {
    if (!file || !WriteClientData(file, version) || !CSystemComponent::WriteData(file, version)) return 0;
    for (int value : {m_nPartitionID, m_nZoneID, m_nLightingKeypads[0], m_nLightingKeypads[1], m_nLightingKeypads[2], m_nHVACID,
                      m_nHomeOptions, m_nScreenTimeoutMs})
        if (!file->WriteInt(value)) return 0;
    return file->WriteBytes(m_identity, kIdentityBytes);
}
