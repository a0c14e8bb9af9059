/*
 * Turns the security system's arm, disarm and bypass calls into panel requests and keeps the
 * panel's memory image in the saved data. Arm, disarm and alarm-stop calls meet in CommandArea,
 * which finds the user by code and queues one frame. Bypass calls change the zone object first and
 * then send the bypass map. Loading and saving go through the client data, the security system's
 * data and the image in that one order, with the component's lock held around access to the image.
 */
#include "drivers/napcodrv/napcocontroller.h"

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kComponentFlags = 4;
constexpr std::uint8_t kArmDisarm = 25;
constexpr std::uint8_t kArm = 1;
constexpr std::uint8_t kDisarm = 3;
constexpr std::uint8_t kArmFlags = 128;

CQMString TypeNameOf(CSystemComponentDef* def) { return def ? def->TypeName() : CQMString(CNapcoController::kTypeName); }

CNapcoFrame ArmRequest(std::uint8_t action, int user, const CSecPartition& partition) {
    // The area goes out as a one-bit mask: partition 3 gives 1 << 3 = 8. The & 7 keeps the shift
    // within the byte, so a number of 8 would come out as area 0's bit.
    return CNapcoFrame{kArmDisarm, 0, {action, static_cast<std::uint8_t>(user), static_cast<std::uint8_t>(1u << (partition.CtlrPartition() & 7)), kArmFlags}, {}};
}

}  // namespace

// Each trouble row holds the event that raises it, the event that clears it and an inactive start:
// 72 raises Low Battery and 73 clears it. The clearing code can't be worked out as raise + 1,
// since the first two rows interleave (10 and 12, 11 and 13).
CNapcoController::CNapcoController(CSystemComponentDef* def)
    : CSecuritySystem(def, 0), CDeviceInterface(1000, 2000, TypeNameOf(def)),
      m_troubles{{"KP Fail", 10, 12, false},
                 {"EZM Fail", 11, 13, false},
                 {"Fire", 16, 17, false},
                 {"Fire Trouble", 18, 19, false},
                 {"RFEZM Fail", 49, 50, false},
                 {"RFEZM Tamper", 51, 52, false},
                 {"RFEZM Receiver Jam", 53, 54, false},
                 {"Low Battery", 72, 73, false},
                 {"AC Fail", 74, 75, false},
                 {"EZM Tamper", 76, 77, false},
                 {"Telco 1 Fail", 80, 81, false},
                 {"Telco 2 Fail", 82, 83, false},
                 {"Telemetry Trouble", 84, 85, false},
                 {"Telemetry Failure", 86, 87, false},
                 {"FEZM Tamper", 88, 89, false},
                 {"V61:FEZM Ground Fault", 90, 91, false},
                 {"Panel Ground Fault", 92, 93, false},
                 {"Pane Signal ckt Fault", 94, 95, false},
                 {"Bus 2 Fail", 100, 101, false},
                 {"RF Tx Spv Fail", 106, 107, false},
                 {"RF Tx Tamper", 108, 109, false},
                 {"RF Tx Low Bat", 110, 111, false},
                 {"Keypad Tamper", 120, 121, false},
                 {"FKP:Tamper", 158, 159, false},
                 {"RBM Sig Circuit fault", 164, 165, false},
                 {"RBM Fail", 166, 167, false},
                 {"One Man test Alarm", 176, 177, false},
                 {"KeyFob LB", 190, 191, false},
                 {"Smoke Detector Dirty Trouble", 199, 200, false},
                 {"ACM Low Battery", 214, 215, false},
                 {"ACM AC Failure", 216, 217, false},
                 {"ACM Door Adjar", 218, 219, false},
                 {"ACM Tamper", 220, 221, false},
                 {"ACM Failed Panel Polling", 222, 223, false}} {
    AddArmingMode(CQMString("Disarm", "Security"), 0, 0, 1);
    AddArmingMode(CQMString("Arm", "Security"), 1, 0, 1);
    SetComponentFlags(kComponentFlags);
    SetDefaultSerial(0, 9600, 0, 2, 8, 1);
}

CNapcoController::~CNapcoController() = default;

void CNapcoController::GetZoneOptions(CQMMSG* msg) const {
    if (!msg) return;
    // The index is the number sent to the client, so the order must stay that of ZoneOption.
    static constexpr const char* kOptions[] = {"Normal", "Normally Closed", "Normally Open"};
    msg->PutInt(3);
    for (int option = 0; option < 3; ++option) {
        msg->PutInt(option);
        msg->PutString(CQMString(kOptions[option]));
    }
}

int CNapcoController::StopAlarmPartition(CSecPartition* partition, const std::string& code) { return DisarmPartition(partition, code); }

int CNapcoController::DisarmPartition(CSecPartition* partition, const std::string& code) { return CommandArea(partition, kDisarm, &code); }

// The panel arms in its own one way: the mode is not sent.
int CNapcoController::ArmPartition(CSecPartition* partition, int, const std::string& code) { return CommandArea(partition, kArm, &code); }

// The null code skips the user lookup; an empty string would be looked up like a typed code.
int CNapcoController::AutoArmPartition(CSecPartition* partition, int) { return CommandArea(partition, kArm, nullptr); }

// The user-command timer runs from every arm or disarm asked, sent or not.
int CNapcoController::CommandArea(CSecPartition* partition, std::uint8_t action, const std::string* code) {
    if (!partition) return 0;
    {
        CQMCriticalLock lock(*this, "napco", __LINE__);
        m_userTimer.Restart();
        m_bUserCommand = true;
    }
    const int user = code ? FindPanelUser(*code) : -1;
    // An unknown code queues nothing and returns 0. Otherwise the user goes out 1-based: index 4
    // is sent as 5, and the -1 of automatic arming becomes 0.
    if (code && user < 0) return 0;
    QueueRequest(ArmRequest(action, user + 1, *partition));
    return 1;
}

int CNapcoController::BypassZone(CSecPartition*, CSecZone* zone) {
    if (!zone) return 0;
    // The flag must change before the map is sent, because SendBypassMap is not told which zone
    // changed.
    zone->Bypassed(true);
    SendBypassMap();
    return 1;
}

int CNapcoController::UnbypassZone(CSecPartition*, CSecZone* zone) {
    if (!zone) return 0;
    zone->Bypassed(false);
    SendBypassMap();
    return 1;
}

int CNapcoController::ReadData(CQMFile* file, int version) {
    if (!ReadClientData(file, version) || !CSecuritySystem::ReadData(file, version)) return 0;
    // Reading into a local buffer leaves m_image as it was when the read fails, though the client
    // and security data are loaded by then.
    std::vector<std::uint8_t> image(kImageBytes);
    if (!file->ReadBytes(image.data(), kImageBytes)) return 0;
    CQMCriticalLock lock(*this, "napco", __LINE__);
    m_image = std::move(image);
    return 1;
}

// The user codes are never saved: their bytes go out as zeros and are read from the panel anew
// after each start.
int CNapcoController::WriteData(CQMFile* file, int version) {
    if (!WriteClientData(file, version) || !CSecuritySystem::WriteData(file, version)) return 0;
    // Zeroing a copy keeps the live user codes usable, and the lock is not held during the file
    // write.
    std::vector<std::uint8_t> image;
    {
        CQMCriticalLock lock(*this, "napco", __LINE__);
        image = m_image;
    }
    std::fill(image.begin(), image.begin() + kUserCodeEnd, std::uint8_t{0});
    return file->WriteBytes(image.data(), kImageBytes);
}

void CNapcoController::SetStateEverywhere(int bits, bool on) {
    for (int i = 0; i < NPartitions(); ++i)
        if (CSecPartition* partition = Partition(i)) partition->SetState(bits, on);
}
