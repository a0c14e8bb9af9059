#include "drivers/boschdrv/boschcontroller.h"

#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr int kComponentFlags = 4;
constexpr int kCodeDigits = 6;
constexpr std::uint8_t kArmKey = 10;
constexpr std::uint8_t kSilenceKey = 12;
constexpr std::uint8_t kEnterKey = 14;
constexpr std::uint8_t kAreaKeys = 16;
constexpr std::uint8_t kArming = 119;
constexpr std::uint8_t kBypass = 118;
constexpr std::uint8_t kBypassZone = 17;
constexpr std::uint8_t kUnbypassZone = 18;

CQMString TypeNameOf(CSystemComponentDef* def) { return def ? def->TypeName() : CQMString("Bosch/Radionics D7412G,D9412G"); }

// The panel's arming function for a mode of the arming list (0: none).
int ArmingFunction(int mode) {
    switch (mode) {
        case 1: return 1;
        case 2: return 11;
        case 3: return 3;
        case 4: return 2;
        default: return 0;
    }
}

}  // namespace

CBoschController::CBoschController(CSystemComponentDef* def)
    : CSecuritySystem(def, 0), CDeviceInterface(1000, 2500, TypeNameOf(def)) {
    static constexpr const char* kModes[] = {"Disarm", "Master", "Master Instant", "Perimeter", "Perimeter Instant"};
    for (int mode = 0; mode < 5; ++mode) AddArmingMode(CQMString(kModes[mode]), mode, kCodeDigits, 1);
    SetComponentFlags(kComponentFlags);
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

CBoschController::~CBoschController() = default;

int CBoschController::StopAlarmPartition(CSecPartition* partition, const std::string& code) {
    Trace(" ");
    Trace("> StopAlarmPartition");
    return DisarmPartition(partition, code);
}

int CBoschController::DisarmPartition(CSecPartition* partition, const std::string& code) {
    Trace(" ");
    Trace("> DisarmPartition");
    if (!partition) return 0;
    std::unique_ptr<CBoschCommand> disarm = KeyCodes(*partition, {}, code, kEnterKey);
    if (!disarm) return 0;
    QueueUser(std::move(disarm));
    if (partition->HasState(CSecPartition::kAlarm)) QueueUser(KeyCodes(*partition, {}, code, kSilenceKey));
    return 1;
}

int CBoschController::ArmPartition(CSecPartition* partition, int mode, const std::string& code) {
    Trace(" ");
    Trace("> ArmPartition, mode %d", mode);
    if (!partition) return 0;
    const int function = ArmingFunction(mode);
    std::vector<std::uint8_t> keys{kArmKey};
    if (function > 9) keys.push_back(static_cast<std::uint8_t>(function / 10));
    keys.push_back(static_cast<std::uint8_t>(function % 10));
    std::unique_ptr<CBoschCommand> arm = KeyCodes(*partition, keys, code, kEnterKey);
    if (!arm) return 0;
    arm->SetPause(kArmPauseMs);
    QueueUser(std::move(arm));
    return 1;
}

int CBoschController::AutoArmPartition(CSecPartition* partition, int mode) {
    Trace(" ");
    Trace("> AutoArmPartition, mode %d", mode);
    if (mode < 1 || mode > 4) {
        AssertWrap("bosch", 226);
        return 0;
    }
    if (!partition) return 0;
    auto arm = std::make_unique<CBoschCommand>(kArming);
    arm->Append(static_cast<std::uint8_t>(mode + 1));
    arm->Append(static_cast<std::uint8_t>(partition->CtlrPartition()));
    QueueUser(std::move(arm));
    return 1;
}

int CBoschController::BypassZone(CSecPartition*, CSecZone* zone) {
    Trace(" ");
    Trace("> BypassZone %d", zone ? zone->CtlrZone() : -1);
    if (!zone) return 0;
    auto bypass = std::make_unique<CBoschCommand>(kBypass);
    bypass->Append(kBypassZone);
    bypass->Append(static_cast<std::uint8_t>(zone->CtlrZone()));
    QueueUser(std::move(bypass));
    return 1;
}

int CBoschController::UnbypassZone(CSecPartition*, CSecZone* zone) {
    Trace(" ");
    Trace("> UnbypassZone %d", zone ? zone->CtlrZone() : -1);
    if (!zone) return 0;
    auto unbypass = std::make_unique<CBoschCommand>(kBypass);
    unbypass->Append(kUnbypassZone);
    unbypass->Append(static_cast<std::uint8_t>(zone->CtlrZone()));
    QueueUser(std::move(unbypass));
    return 1;
}

// Each digit's value is a key code, and the keys 10-14 arm, enter or silence: a code of anything
// but digits would press keys of its own, so it is refused, as is one the frame cannot hold.
std::unique_ptr<CBoschCommand> CBoschController::KeyCodes(const CSecPartition& partition, const std::vector<std::uint8_t>& keys,
                                                          const std::string& code, std::uint8_t last) {
    if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos) return nullptr;
    auto frame = std::make_unique<CBoschCommand>(CBoschCommand::kKeyCodes);
    bool fits = frame->Append(kAreaKeys) && frame->Append(static_cast<std::uint8_t>(partition.CtlrPartition() - 1));
    for (std::uint8_t key : keys) fits = fits && frame->Append(key);
    for (char digit : code) fits = fits && frame->Append(static_cast<std::uint8_t>(digit - '0'));
    if (!(fits && frame->Append(last))) return nullptr;
    return frame;
}

int CBoschController::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CSecuritySystem::ReadData(file, version) ? 1 : 0;
}

int CBoschController::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CSecuritySystem::WriteData(file, version) ? 1 : 0;
}

void CBoschController::SetStateEverywhere(int bits, bool on) {
    for (int i = 0; i < NPartitions(); ++i)
        if (CSecPartition* partition = Partition(i)) partition->SetState(bits, on);
}
