/*
 * Turns arming, bypass and name requests into panel commands and keeps the queues behind the
 * line's traffic. Operations add to m_commands, polling adds to m_status, and reports taken from
 * m_received are handled on the idle pass. A return of 1 from an arm or bypass call means that the
 * command was queued, not that the panel has carried it out. A new connection first makes sure
 * that the output module exists, then asks for status and log entries.
 */
#include "drivers/elkdrv/elkm1controller.h"

#include <cstdio>

#include "drivers/elkdrv/elkoutput.h"
#include "varkel/house/systemfamily.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr int kComponentFlags = 0x404;
constexpr int kOutputs = 16;
constexpr int kNameOfArea = 1;

// Zone definitions the panel calls interior (motion and the like): arming around them is allowed.
bool Interior(int definition) { return definition >= 4 && definition <= 7; }

// Lets the base class be given a name even when the definition is null.
CQMString TypeNameOf(CSystemComponentDef* def) { return def ? def->TypeName() : CQMString("ELK-M1"); }

}  // namespace

CELKM1Controller::CELKM1Controller(CSystemComponentDef* def)
    : CSecuritySystem(def, 0),
      CDeviceInterface(1000, 60000, TypeNameOf(def)),
      m_troubles{{{"OUTPUT 2 TROUBLE", 1142, 1162, false},
                  {"EXPANSION MODULE TROUBLE", 1141, 1161, false},
                  {"AC FAILURE TROUBLE", 1138, 1158, false},
                  {"PHONE LINE TROUBLE", 1143, 1163, false},
                  {"LOW BATTERY", 1139, 1159, false},
                  {"CONTROL OVER CURRENT", 1140, 1160, false},
                  {"REMOTE AC TROUBLE", 1365, 1385, false},
                  {"LOW BATTERY TROUBLE", 1366, 1386, false}}} {
    SetComponentFlags(kComponentFlags);
    static constexpr const char* kModes[] = {"Disarm", "Away", "Stay", "Stay Inst.", "Night", "Night Inst.", "Vacation"};
    // The index is the mode number that ArmPartition puts into the command, so the order of the
    // names must not change: "Stay" is 2 and goes out as "a2".
    for (int mode = 0; mode < 7; ++mode) AddArmingMode(CQMString(kModes[mode]), mode, 0, 1);
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

CELKM1Controller::~CELKM1Controller() = default;

int CELKM1Controller::CanArmPartition(CSecPartition* partition) {
    if (!partition) {
        AssertWrap("elkm1", 405);
        return 0;
    }
    return 1;
}

int CELKM1Controller::StopAlarmPartition(CSecPartition* partition, const std::string& code) { return DisarmPartition(partition, code); }

// Disarming is arming with mode 0, so it passes the same code check but skips the ready and zone
// checks.
int CELKM1Controller::DisarmPartition(CSecPartition* partition, const std::string& code) { return ArmPartition(partition, 0, code); }

// The code goes as six digits: one that is not 1-6 digits would arm with another code or run into
// the next fields, so nothing is sent for it.
int CELKM1Controller::ArmPartition(CSecPartition* partition, int mode, const std::string& code) {
    if (!partition || mode < 0 || mode > 6 || !IsValidCode(code)) return 0;
    // Modes 1 and 6 need the area to be ready; the other arming modes depend on the zone check
    // below alone.
    if ((mode == 1 || mode == 6) && !partition->HasState(CSecPartition::kReady)) return 0;
    if (mode != 0)
        for (CSecZone* zone : ZonesOf(*partition))
            if (zone->Faulted() && !Interior(zone->UserData())) return 0;
    char data[16];
    // Area 2 with code 1234 gives "2001234". The conversion relies on IsValidCode having accepted
    // the code above.
    std::snprintf(data, sizeof data, "%01d%06d", partition->CtlrPartition() % 10, std::stoi(code));
    const char command[3] = {'a', static_cast<char>('0' + mode), 0};
    Queue(command, data);
    return 1;
}

int CELKM1Controller::AutoArmPartition(CSecPartition* partition, int mode) {
    // Stricter than ArmPartition: the area must be ready whatever the mode. The stored login PIN
    // serves as the code.
    if (!partition || !partition->HasState(CSecPartition::kReady)) return 0;
    return ArmPartition(partition, mode, LoginPIN());
}

int CELKM1Controller::BypassZone(CSecPartition* partition, CSecZone* zone) {
    if (!partition || !zone || !IsValidCode(LoginPIN())) return 0;
    char data[16];
    // Zone 12 in area 1 with code 1234 gives "0121001234": three digits, one digit, six digits.
    std::snprintf(data, sizeof data, "%03d%01d%06d", zone->CtlrZone() % 1000, partition->CtlrPartition() % 10, std::stoi(LoginPIN()));
    Queue("zb", data);
    return 1;
}

// The panel's bypass command toggles.
int CELKM1Controller::UnbypassZone(CSecPartition* partition, CSecZone* zone) {
    // Without this check the toggle would bypass a zone that is not bypassed.
    if (!zone || !zone->Bypassed()) return 0;
    return BypassZone(partition, zone);
}

// UserData holds the zone's definition, the same value that ArmPartition tests with Interior;
// definition 33 makes the zone numeric and its value is kept in UserData32.
int CELKM1Controller::NumericZone(CSecZone* zone) { return zone && zone->UserData() == 33 ? 1 : 0; }

int CELKM1Controller::NumericZoneValue(CSecZone* zone) { return zone ? zone->UserData32() : 0; }

// The port's data comes before the security data, in the same order as WriteData; changing one
// alone would make saved files unreadable. A failure in the first part skips the second.
int CELKM1Controller::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CSecuritySystem::ReadData(file, version) ? 1 : 0;
}

int CELKM1Controller::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CSecuritySystem::WriteData(file, version) ? 1 : 0;
}

// Drops queued requests, unhandled reports and partial input from before, and clears the waiting
// flag so that no old request counts as outstanding.
void CELKM1Controller::OnComponentInit() {
    CSecuritySystem::OnComponentInit();
    m_commands.Clear();
    m_status.Clear();
    m_received.Clear();
    m_buffer.Clear();
    RestartReplyTimer();
    m_bWaiting = false;
    QueueStatusRequests();
}

// Handles every report already received before checking for a time-out.
void CELKM1Controller::OnComponentIdle() {
    while (std::unique_ptr<CELKM1Command> report = m_received.Take()) HandleReport(*report);
    CheckReply();
    CSecuritySystem::OnComponentIdle();
}

void CELKM1Controller::Reset() {
    for (int area = 1; area <= kAreas; ++area) RequestName(kNameOfArea, area);
    Queue("zd");
    Queue("zp");
}

void CELKM1Controller::UnInstall() {
    CSecuritySystem::UnInstall();
    if (CELKOutput* module = OutputModule()) {
        // The module is uninstalled before its family deletes it; the pointer must not be used
        // afterwards.
        module->UnInstall();
        if (CSystem* system = CSystem::Instance()) system->FamilyByFamily(kOutputs)->DeleteComponent(module);
    }
}

void CELKM1Controller::Connected(int connected) {
    CDeviceInterface::Connected(connected);
    // A lost line only marks the partitions; the queues are left alone here.
    if (!connected) return SetStateEverywhere(CSecPartition::kLinkLost);
    if (!OutputModule() && !CreateOutputModule()) return;
    // Must come before the log requests, because it empties m_status and would discard them.
    QueueStatusRequests();
    // Asks for 512 entries, from "511" down to "000".
    for (int entry = kLogEntries - 1; entry >= 0; --entry) {
        char data[8];
        std::snprintf(data, sizeof data, "%03d", entry);
        auto request = std::make_unique<CELKM1Command>("ld");
        request->SetData(data);
        m_status.Add(std::move(request));
    }
    m_statusTimer.Restart();
}

CELKOutput* CELKM1Controller::OutputModule() const {
    CSystem* system = CSystem::Instance();
    if (!system) return nullptr;
    for (int i = 0; i < system->NGenOutputs(); ++i) {
        // A null controller or one of another class gives null here. The controller ID then tells
        // this panel's module from that of another panel.
        auto* module = dynamic_cast<CELKOutput*>(system->OutputController(i));
        if (module && module->ComponentType() == CELKOutput::kType && module->ControllerID() == ID()) return module;
    }
    return nullptr;
}

bool CELKM1Controller::CreateOutputModule() {
    CSystem* system = CSystem::Instance();
    if (!system) return false;
    auto* module = dynamic_cast<CELKOutput*>(system->FamilyByFamily(kOutputs)->AddNewComponent(CELKOutput::kType, CQMString("ELK Output Module"), 1));
    // The family gave it its id and installed it.
    if (!module) return false;
    // This ID is how OutputModule finds the module again; without it the next connection would
    // create another one.
    module->SetControllerID(ID());
    system->NotifyWrite();
    return true;
}

void CELKM1Controller::SetStateEverywhere(int bits) {
    for (int i = 0; i < NPartitions(); ++i)
        if (CSecPartition* partition = Partition(i)) partition->SetState(bits);
}

void CELKM1Controller::Queue(std::string_view code, std::string_view data) {
    auto command = std::make_unique<CELKM1Command>(code);
    command->SetData(data);
    m_commands.Add(std::move(command));
}

void CELKM1Controller::QueueCommand(std::unique_ptr<CELKM1Command> command) { m_commands.Add(std::move(command)); }

void CELKM1Controller::QueueStatusRequests() {
    // Clearing first keeps repeated calls from piling up duplicates, but also drops log requests
    // still waiting.
    m_status.Clear();
    for (const char* code : {"zs", "as", "cs", "lw"}) m_status.Add(std::make_unique<CELKM1Command>(code));
}

void CELKM1Controller::RequestName(int type, int number) {
    char data[8];
    // The type takes two digits and the number three: type 1 and area 3 give "01003".
    std::snprintf(data, sizeof data, "%02d%03d", type % 100, number % 1000);
    Queue("sd", data);
}
