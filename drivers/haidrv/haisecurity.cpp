#include "drivers/haidrv/haisecurity.h"

#include <algorithm>

#include "common/qmfile.h"
#include "drivers/haidrv/haiinterface.h"
#include "drivers/haidrv/haitstat.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/house/systemfamily.h"
#include "varkel/links/bridge.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr int kListsVersion = 64;
constexpr int kClimateFamily = 4;
constexpr int kBypassCommand = 4;
constexpr int kRestoreCommand = 5;
constexpr int kButtonCommandByte = 7;
constexpr int kAutomaticUser = 1;
constexpr int kSameNameCharacters = 11;
enum { kTemperatureZone1 = 81, kTemperatureZone2 = 82, kHumidityZone = 84, kTemperatureZone3 = 85, kTemperatureZone4 = 86 };

CQMString TypeNameOf(CSystemComponentDef* def) { return def ? def->TypeName() : CQMString("HAI Omni Series"); }

int ReadObjects(CQMFile* file, std::vector<CHAIObject>& objects) {
    std::int32_t count = 0;
    if (!file->ReadInt(count) || count < 0) return 0;
    objects.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        CHAIObject object;
        std::int32_t id = 0, number = 0;
        CQMString name;
        if (!file->ReadInt(id) || !file->ReadInt(number) || !file->ReadString(name)) return 0;
        object.id = id;
        object.number = number;
        object.name = HAIText(name);
        objects.push_back(object);
    }
    return 1;
}

int WriteObjects(CQMFile* file, const std::vector<CHAIObject>& objects) {
    if (!file->WriteInt(static_cast<std::int32_t>(objects.size()))) return 0;
    for (const CHAIObject& object : objects)
        if (!file->WriteInt(object.id) || !file->WriteInt(object.number) || !file->WriteString(CQMString(object.name.c_str()))) return 0;
    return 1;
}

}  // namespace

std::string HAIText(const CQMString& text) {
    CQMString copy(text);
    return static_cast<const char*>(copy);
}

CHAISecurity::CHAISecurity(CSystemComponentDef* def) : CSecuritySystem(def, 0), CTraceProducer(TypeNameOf(def)) {
    SetSetting("loginPin", kDefaultLoginCode);
    static constexpr struct {
        const char* key;
        int flag;
    } kModes[] = {{"Off", 1}, {"Day", 1}, {"Night", 1}, {"Away", 1}, {"Vacation", 0}, {"Day Instant", 0}, {"Night Delayed", 0}};
    for (int mode = 0; mode < 7; ++mode) AddArmingMode(CQMString(kModes[mode].key, "Security"), mode, 4, kModes[mode].flag);
}

int CHAISecurity::ReadData(CQMFile* file, int version) {
    if (!ReadClientData(file, version) || !CSecuritySystem::ReadData(file, version) || !file->ReadInt(m_nReserved)) return 0;
    if (version >= kListsVersion && (!ReadObjects(file, m_buttons) || !ReadObjects(file, m_messages))) return 0;
    for (const CHAIObject& button : m_buttons) RegisterButton(button);
    return 1;
}

int CHAISecurity::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CSecuritySystem::WriteData(file, version) && file->WriteInt(m_nReserved) && WriteObjects(file, m_buttons) &&
                   WriteObjects(file, m_messages)
               ? 1
               : 0;
}

// The thermostats the controller's names brought go with it.
void CHAISecurity::UnInstall() {
    CSecuritySystem::UnInstall();
    for (const CHAIObject& button : m_buttons) CEventServer::DeleteAllByOwner(button.id);
    CHAIInterface* link = Link();
    CSystem* system = CSystem::Instance();
    CSystemFamily* climate = system ? system->FamilyByFamily(kClimateFamily) : nullptr;
    if (!link || !climate) return;
    for (CHAITStat* thermostat : link->Thermostats()) climate->DeleteComponent(thermostat);
}

void CHAISecurity::OnPostSystemInit() {
    if (CHAIInterface* link = Link(); link && link->LoadCache()) link->ApplySetup();
}

void CHAISecurity::Reset() {
    if (CHAIInterface* link = Link()) link->Reset();
}

CHAIInterface* CHAISecurity::Link() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CHAIInterface*>(bridge->DeviceInterface()) : nullptr;
}

int CHAISecurity::CanArmPartition(CSecPartition* partition) {
    if (!partition) {
        AssertWrap(".\\haisec.cpp", 90);
        return 0;
    }
    return Link() ? 1 : 0;
}

int CHAISecurity::StopAlarmPartition(CSecPartition* partition, const std::string& code) { return DisarmPartition(partition, code); }

int CHAISecurity::DisarmPartition(CSecPartition* partition, const std::string& code) { return ArmPartition(partition, 0, code); }

// Disarming is security mode 0; arming needs a mode above it.
int CHAISecurity::ArmPartition(CSecPartition* partition, int mode, const std::string& code) {
    CHAIInterface* link = Link();
    if (!partition || !link || mode < 0) return 0;
    const int area = partition->CtlrPartition();
    const int user = link->FindUser(code, area);
    return user > 0 && link->QueueSecurityMode(mode, user, area) ? 1 : 0;
}

int CHAISecurity::AutoArmPartition(CSecPartition* partition, int mode) {
    CHAIInterface* link = Link();
    if (!partition || !link || mode <= 0) return 0;
    return link->QueueSecurityMode(mode, kAutomaticUser, partition->CtlrPartition()) ? 1 : 0;
}

int CHAISecurity::BypassZone(CSecPartition*, CSecZone* zone) {
    CHAIInterface* link = Link();
    if (!zone || !link) return 0;
    link->QueueOmniCommand(kBypassCommand, 1, zone->CtlrZone());
    return 1;
}

int CHAISecurity::UnbypassZone(CSecPartition*, CSecZone* zone) {
    CHAIInterface* link = Link();
    if (!zone || !link) return 0;
    link->QueueOmniCommand(kRestoreCommand, 1, zone->CtlrZone());
    return 1;
}

bool CHAISecurity::IsNumericType(int zoneType) {
    return zoneType == kTemperatureZone1 || zoneType == kTemperatureZone2 || zoneType == kTemperatureZone3 || zoneType == kTemperatureZone4 ||
           zoneType == kHumidityZone;
}

CHAISecurity::ZoneSetup CHAISecurity::SetupOf(int zoneNumber) const {
    CQMCriticalLock lock(const_cast<CHAISecurity*>(this)->Lock(), "haisec", __LINE__);
    const auto setup = m_setup.find(zoneNumber);
    return setup == m_setup.end() ? ZoneSetup{} : setup->second;
}

void CHAISecurity::SetSetupOf(int zoneNumber, const ZoneSetup& setup) {
    CQMCriticalLock lock(Lock(), "haisec", __LINE__);
    m_setup[zoneNumber] = setup;
}

bool CHAISecurity::IsNumericZoneNumber(int zoneNumber) const { return IsNumericType(SetupOf(zoneNumber).type); }

int CHAISecurity::NumericZone(CSecZone* zone) { return zone && IsNumericZoneNumber(zone->CtlrZone()) ? 1 : 0; }

int CHAISecurity::NumericZoneValue(CSecZone* zone) { return zone ? zone->UserData32() : 0; }

const CHAIObject* CHAISecurity::ButtonByID(int id) const {
    for (const CHAIObject& button : m_buttons)
        if (button.id == id) return &button;
    return nullptr;
}

bool CHAISecurity::HasMacro(int id) const { return ButtonByID(id) != nullptr; }

CQMString CHAISecurity::MacroName(int id) const {
    const CHAIObject* button = ButtonByID(id);
    return button ? CQMString(button->name.c_str()) : CQMString();
}

int CHAISecurity::ExecuteMacro(int id) {
    const CHAIObject* button = ButtonByID(id);
    CHAIInterface* link = Link();
    if (!button || !link) return 0;
    link->QueueOmniCommand(kButtonCommandByte, 0, button->number);
    return 1;
}

void CHAISecurity::RegisterButton(const CHAIObject& button) {
    CEventServer::CheckEvent(button.id, kButtonEvent, 0, 0);
    CEventServer::CheckCommand(button.id, kButtonCommand, 0, 1);
}

void CHAISecurity::ButtonName(int number, const std::string& name) {
    auto same = [&](const CHAIObject& button) { return button.number == number; };
    auto button = std::find_if(m_buttons.begin(), m_buttons.end(), same);
    if (button == m_buttons.end()) {
        m_buttons.push_back({CIDServer::NewID(), number, name});
        RegisterButton(m_buttons.back());
    } else if (button->name.compare(0, kSameNameCharacters, name, 0, kSameNameCharacters) != 0) {
        button->name = name;
    }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

void CHAISecurity::MessageName(int number, const std::string& name) {
    auto same = [&](const CHAIObject& message) { return message.number == number; };
    if (std::find_if(m_messages.begin(), m_messages.end(), same) == m_messages.end()) m_messages.push_back({CIDServer::NewID(), number, name});
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

bool CHAISecurity::AddPartition(int number) {
    CSecPartition* partition = AddNewPartition();
    if (!partition) return false;
    CQMString name;
    name.Format("Partition %d", number);
    partition->Name(name);
    partition->CtlrPartition(number);
    return true;
}
