// What the panel's reports mean for the partitions, zones, faults, outputs and temperatures.
#include <cctype>
#include <cstdlib>

#include "drivers/elkdrv/elkm1controller.h"
#include "drivers/elkdrv/elkoutput.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/io/ioserver.h"
#include "varkel/system/system.h"

namespace {

constexpr int kLastDefinition = 34;
constexpr int kClearAllTroubles = 1367;
constexpr int kTemperatureOffset = 60;
// 48 characters the driver does not use, then the 16 zone temperatures of three digits.
constexpr std::size_t kTemperatureReport = 96;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The decimal digits of the text, or -1 when any is not one.
int Decimal(const std::string& text, std::size_t from, std::size_t n) {
    if (from + n > text.size()) return -1;
    int value = 0;
    for (std::size_t i = from; i < from + n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

void NotifyWrite() {
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

void NotifyConfigChanged() {
    if (CSystem* system = CSystem::Instance()) system->NotifyConfigChanged();
}

}  // namespace

void CELKM1Controller::HandleReport(const CELKM1Command& report) {
    const std::string& code = report.Code();
    const std::string& data = report.Data();
    if (code == "ZD") return ZoneDefinitions(data);
    if (code == "ZP") return ZoneAreas(data);
    if (code == "SD") return NameText(data);
    if (code == "ZC") {
        const int number = Decimal(data, 0, 3);
        if (number >= 0 && data.size() >= 4) ZoneStatus(number, data[3]);
        return;
    }
    if (code == "ZS") return ZoneStates(data);
    if (code == "AS") return ArmingStatus(data);
    if (code == "LD") return LogEntry(data);
    if (code == "CS") return OutputStates(data);
    if (code == "LW") return Temperatures(data);
}

void CELKM1Controller::ZoneDefinitions(const std::string& data) {
    if (data.size() != kZones) return;
    for (int i = 0; i < kZones; ++i) ZoneDefinition(i + 1, data[static_cast<std::size_t>(i)]);
}

void CELKM1Controller::ZoneDefinition(int number, char character) {
    const int definition = static_cast<unsigned char>(character) - 0x30;
    if (definition < 1 || definition > kLastDefinition) return;
    CSecZone* zone = ZoneByCtlrID(number);
    if (!zone) {
        zone = AddNewZone();
        if (!zone) return;
        zone->AlwaysBypassable(true);
        zone->Bypassable(true);
        zone->CtlrZone(number);
        zone->UserData(definition);
        RequestName(0, number);
        NotifyWrite();
        NotifyConfigChanged();
    } else if (zone->UserData() != definition) {
        zone->UserData(definition);
        NotifyWrite();
    }
}

void CELKM1Controller::ZoneAreas(const std::string& data) {
    if (data.size() != kZones) return;
    for (int i = 0; i < kZones; ++i) {
        CSecZone* zone = ZoneByCtlrID(i + 1);
        if (!zone) continue;
        CSecPartition* partition = PartitionByCtlrID(HexDigit(data[static_cast<std::size_t>(i)]));
        if (!partition) continue;
        if (!zone->IsInPartitionExclusive(partition->ID())) NotifyConfigChanged();
        zone->RemoveAllPartitions();
        zone->AddToPartition(partition->ID());
    }
}

void CELKM1Controller::NameText(const std::string& data) {
    if (data.size() < 5) return;
    const int type = HexDigit(data[0]) * 16 + HexDigit(data[1]);
    const int number = Decimal(data, 2, 3);
    if (HexDigit(data[0]) < 0 || HexDigit(data[1]) < 0 || number < 0) return;
    std::string name = data.substr(5);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const CQMString text(name.c_str());
    if (type == 0) {
        CSecZone* zone = ZoneByCtlrID(number);
        if (!zone || zone->Name() == text) return;
        NotifyConfigChanged();
        zone->Name(text, 1);
        NotifyWrite();
    } else if (type == 1) {
        if (CSecPartition* partition = PartitionByCtlrID(number)) {
            if (partition->Name() == text) return;
            partition->Name(text);
            NotifyWrite();
            return;
        }
        if (name.empty()) return;
        CSecPartition* partition = AddNewPartition();
        if (!partition) return;
        partition->CtlrPartition(number);
        partition->Name(text);
        if (CSystem* system = CSystem::Instance()) {
            system->NotifyConfigChanged();
            system->NotifyInterfaceChanged();
            system->NotifyWrite();
        }
    }
}

void CELKM1Controller::ZoneStatus(int number, char state) {
    CSecZone* zone = ZoneByCtlrID(number);
    const int s = HexDigit(state);
    if (!zone || s < 0) return;
    zone->Faulted(((s >> 2) & 3) == 2);
    zone->Bypassed(((s >> 2) & 3) == 3);
}

void CELKM1Controller::ZoneStates(const std::string& data) {
    if (data.size() != kZones) return;
    for (int i = 0; i < kZones; ++i) ZoneStatus(i + 1, data[static_cast<std::size_t>(i)]);
}

void CELKM1Controller::ArmingStatus(const std::string& data) {
    if (data.size() != 3 * kAreas) return;
    for (int area = 1; area <= kAreas; ++area) {
        CSecPartition* partition = PartitionByCtlrID(area);
        if (!partition) continue;
        const char arm = data[static_cast<std::size_t>(area - 1)];
        const char ready = data[static_cast<std::size_t>(7 + area)];
        const char alarm = data[static_cast<std::size_t>(15 + area)];
        partition->ClearState(CSecPartition::kLinkLost);
        if (arm == '0') {
            partition->ClearState(CSecPartition::kArmed);
        } else if (arm >= '1' && arm <= '6') {
            partition->ArmingMode(arm - '0');
            partition->SetState(CSecPartition::kArmed);
        }
        partition->SetState(CSecPartition::kReady, ready == '1' || ready == '2');
        partition->SetState(CSecPartition::kReadyToo, ready == '2');
        partition->SetState(CSecPartition::kExitDelay, ready == '3');
        partition->SetState(CSecPartition::kAlarm, alarm != '0' && alarm != '1');
        partition->SetState(CSecPartition::kEntryDelay, alarm == '1');
        partition->SetState(CSecPartition::kFire, alarm == '3');
    }
}

void CELKM1Controller::LogEntry(const std::string& data) {
    const int event = Decimal(data, 0, 4);
    if (event < 0) return;
    bool matched = false;
    for (CTrouble& trouble : m_troubles) {
        if (event == trouble.setEvent) trouble.active = true;
        else if (event == trouble.clearEvent || event == kClearAllTroubles) trouble.active = false;
        else continue;
        matched = true;
    }
    if (!matched) return;
    RemoveAllFaults();
    for (const CTrouble& trouble : m_troubles)
        if (trouble.active) AddFault(CQMString(trouble.name));
    SetNewStatus();
}

void CELKM1Controller::OutputStates(const std::string& data) {
    CELKOutput* module = OutputModule();
    if (!module || data.size() != kZones) return;
    for (int i = 0; i < kZones; ++i)
        if (CIOPoint* point = module->IOByDeviceID(i + 1)) point->SetState(data[static_cast<std::size_t>(i)] == '1' ? 1 : 0);
}

void CELKM1Controller::Temperatures(const std::string& data) {
    if (data.size() != kTemperatureReport) return;
    for (int k = 0; k < 16; ++k) {
        const int d = Decimal(data, 48 + 3 * static_cast<std::size_t>(k), 3);
        if (d <= 0) continue;
        CSecZone* zone = ZoneByCtlrID(k + 1);
        if (!zone) continue;
        const int t = d - kTemperatureOffset;
        if (t != zone->UserData32()) {
            zone->UserData32(t);
            CIOServer::RegisterNumericChange(zone->ID());
        }
        CHVACServer::RegisterOutsideTemp(CTemp(CTemp::kFahrenheit, t, 0), zone->ID());
    }
}
