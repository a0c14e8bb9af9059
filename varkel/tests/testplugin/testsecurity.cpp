#include "testsecurity.h"

CTestSecurity::CTestSecurity(CSystemComponentDef* def) : CSecuritySystem(def, 0) {
    AddArmingMode(CQMString("Disarm"), 0, 0, 1);
    AddArmingMode(CQMString("Away"), 1, 4, 1);
    AddArmingMode(CQMString("Night"), 3, 0, 0);
}

void CTestSecurity::OnComponentInit() {
    if (NPartitions() > 0) return;
    const struct {
        const char* partition;
        std::initializer_list<const char*> zones;
    } layout[] = {{"House", {"Front Door", "Hall"}}, {"Garage", {"Garage Door"}}};
    int number = 0;
    for (const auto& entry : layout) {
        CSecPartition* partition = AddNewPartition();
        partition->CtlrPartition(++number);
        partition->Name(CQMString(entry.partition));
        partition->ClearState(CSecPartition::kLinkLost);
        partition->SetState(CSecPartition::kReady);
        for (const char* name : entry.zones) {
            CSecZone* zone = AddNewZone();
            zone->Name(CQMString(name), 0);
            zone->AddToPartition(partition->ID());
        }
    }
}

int CTestSecurity::DisarmPartition(CSecPartition* partition, const std::string& code) { return ArmPartition(partition, 0, code); }

int CTestSecurity::ArmPartition(CSecPartition* partition, int mode, const std::string& code) {
    if (!partition || !IsValidCode(code)) return 0;
    partition->CtlrUser(std::stoi(code));
    partition->ArmingMode(mode);
    partition->SetState(CSecPartition::kArmed, mode != 0);
    return 1;
}

int CTestSecurity::BypassZone(CSecPartition* partition, CSecZone* zone) {
    if (!partition || !zone) return 0;
    zone->Bypassed(true);
    return 1;
}

int CTestSecurity::UnbypassZone(CSecPartition* partition, CSecZone* zone) {
    if (!partition || !zone || !zone->Bypassed()) return 0;
    zone->Bypassed(false);
    return 1;
}
