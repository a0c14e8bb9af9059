/*
 * Turns arming calls into queued panel requests and routes the panel's decoded messages to the
 * handlers of their reports. Arm, disarm and stop-alarm calls open a fast-poll window so that the
 * new state is fetched soon, even when the code was refused. The idle pass takes printer lines
 * first, then received messages, then the reply time-out. The variant given at construction
 * decides which event letters and report lengths are accepted.
 */
#include "drivers/ademcodrv/ademcocontroller.h"

#include <cstdio>

#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr int kComponentFlags = 512;
constexpr int kCodeDigits = 4;

CQMString TypeNameOf(CSystemComponentDef* def) { return def ? def->TypeName() : CQMString("Ademco VISTA-128BP,250BP,FA1660C"); }

// The values follow the field order of CVariant: events have 12 characters, only upper-case "NQ"
// counts, and zone reports must have exactly 96.
constexpr CAdemcoController::CVariant kVista{"ademco", 599, 12, false, false};

}  // namespace

CAdemcoController::CAdemcoController(CSystemComponentDef* def) : CAdemcoController(def, kVista) {}

CAdemcoController::CAdemcoController(CSystemComponentDef* def, const CVariant& variant)
    : CSecuritySystem(def, 0), CDeviceInterface(1000, static_cast<int>(kFastPollMs), TypeNameOf(def)), m_variant(variant) {
    AddArmingMode(CQMString("Disarm"), 0, kCodeDigits, 1);
    AddArmingMode(CQMString("Stay"), 1, kCodeDigits, 1);
    AddArmingMode(CQMString("Away"), 2, kCodeDigits, 1);
    SetComponentFlags(kComponentFlags);
    SetDefaultSerial(0, 1200, 0, 0, 8, 1);
    OpenFastPoll(kStartWindowMs);
}

CAdemcoController::~CAdemcoController() = default;

int CAdemcoController::CanArmPartition(CSecPartition* partition) {
    if (!partition) {
        AssertWrap("ademco", 185);
        return 0;
    }
    return partition->CtlrPartition() == 1 ? 1 : 0;
}

int CAdemcoController::StopAlarmPartition(CSecPartition* partition, const std::string& code) {
    const int queued = DisarmPartition(partition, code);
    // DisarmPartition returns before opening its window when the partition is null; this call
    // opens one in that case too.
    OpenFastPoll(kCommandWindowMs);
    return queued;
}

int CAdemcoController::DisarmPartition(CSecPartition* partition, const std::string& code) {
    if (!partition) return 0;
    const bool queued = QueueArmCommand('d', partition->CtlrUser(), code, partition->CtlrPartition());
    OpenFastPoll(kCommandWindowMs);
    // A partition not held as armed has its zone status asked for as well, whether or not the
    // disarm was queued.
    if (!partition->HasState(CSecPartition::kArmed)) QueueStatus('z', 's');
    return queued ? 1 : 0;
}

int CAdemcoController::ArmPartition(CSecPartition* partition, int mode, const std::string& code) {
    if (!partition) return 0;
    // Mode 1 is Stay and sends 'h'; every other mode goes out as Away.
    const bool queued = QueueArmCommand(mode == 1 ? 'h' : 'a', partition->CtlrUser(), code, partition->CtlrPartition());
    OpenFastPoll(kCommandWindowMs);
    return queued ? 1 : 0;
}

// The code goes into the packet as typed: only digits keep the packet's framing whole.
bool CAdemcoController::Sendable(const std::string& code) {
    // A code of digits only gives npos, which also passes. "1234#" passes because its first other
    // character is at 4, and "12a4" fails at 2.
    return code.size() >= kCodeDigits && code.find_first_not_of("0123456789") >= kCodeDigits;
}

bool CAdemcoController::QueueArmCommand(char subtype, int user, const std::string& code, int) {
    if (!Sendable(code)) return false;
    char number[16];
    // User 3 with code "12345" gives "031234": two digits of user number, then the first four of
    // the code.
    std::snprintf(number, sizeof number, "%02d", user);
    QueueArm(subtype, number + code.substr(0, kCodeDigits));
    return true;
}

// The client data comes before the security data, in the same order as WriteData; changing one
// without the other would make saved files unreadable.
int CAdemcoController::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CSecuritySystem::ReadData(file, version) ? 1 : 0;
}

int CAdemcoController::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CSecuritySystem::WriteData(file, version) ? 1 : 0;
}

void CAdemcoController::OnComponentInit() {
    CSecuritySystem::OnComponentInit();
    m_status.Clear();
    m_commands.Clear();
    m_received.Clear();
    m_buffer.Clear();
    {
        // The comm thread uses the timers too, so the restart needs the lock. The block releases
        // it before StatusRequest runs.
        std::lock_guard<std::mutex> lock(m_timerLock);
        m_sendTimer.Restart();
    }
    m_bWaiting = false;
    // Comes after the queues are cleared, or the requests it makes would be thrown away.
    StatusRequest();
}

void CAdemcoController::OnComponentIdle() {
    while (std::unique_ptr<std::string> line = m_printer.Take()) PrinterLine(*line);
    while (std::unique_ptr<CAdemcoCommand> message = m_received.Take()) {
        // Any decoded message shows that the panel is answering, so the lost-link state goes
        // before the message is handled, even if its type turns out to be unknown.
        SetStateEverywhere(CSecPartition::kLinkLost, false);
        ProcessPanelMessage(message.get());
    }
    CheckReply();
    CSecuritySystem::OnComponentIdle();
}

void CAdemcoController::ProcessPanelMessage(const CAdemcoCommand* message) {
    if (!message) return AssertWrap(m_variant.source, m_variant.missingMessageLine);
    const char type = message->Type(), subtype = message->Subtype();
    const int length = message->DataLength();
    const bool event = (type == 'N' && subtype == 'Q') || (m_variant.lowerCaseEvents && (type == 'N' || type == 'n') && (subtype == 'Q' || subtype == 'q'));
    // Runs the handler only when the length fits, so handlers can index the data without checking
    // its size. The call through the member pointer stays virtual, so an overridden ProcessEvent
    // is reached.
    const auto report = [&](bool lengthHolds, auto handle) {
        if (lengthHolds) return (this->*handle)(message->Data());
        Trace("Unexpected Data Length for Response Type %c SubType %c", type, subtype);
    };
    // With longerReports off, a zone report of 97 characters is traced as unexpected; with it on,
    // the report is handled.
    const bool full = length == kZones || (m_variant.longerReports && length > kZones);
    if (type == 'A' && subtype == 'S') return report(length == kPartitions, &CAdemcoController::ArmingReport);
    if (event) return report(length == m_variant.eventLength, &CAdemcoController::ProcessEvent);
    if (type == 'Z' && subtype == 'P') return report(full, &CAdemcoController::ZonePartitionReport);
    if (type == 'Z' && subtype == 'S') return report(full, &CAdemcoController::ZoneStatusReport);
    Trace("Unhandled Message Type %c SubType %c", type, subtype);
}
