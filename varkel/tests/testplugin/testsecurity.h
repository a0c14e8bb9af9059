#pragma once
#include <string>

#include "varkel/security/securitysystem.h"

// A security system of the test plug-in with no panel behind it: partition "House" (zones "Front
// Door" and "Hall") and partition "Garage" (zone "Garage Door"), made at its first initialisation,
// and the modes Disarm, Away (a four-digit code) and an unshown Night. Arming, disarming and
// bypass are taken when the code is 1-6 digits and set the partition or zone as a panel would
// report it; the partition's user number becomes the code's value, so a test sees it arrived.
class CTestSecurity : public CSecuritySystem {
public:
    static constexpr int kType = 91008;
    explicit CTestSecurity(CSystemComponentDef* def);

    void OnComponentInit() override;
    int DisarmPartition(CSecPartition* partition, const std::string& code) override;
    int ArmPartition(CSecPartition* partition, int mode, const std::string& code) override;
    int BypassZone(CSecPartition* partition, CSecZone* zone) override;
    int UnbypassZone(CSecPartition* partition, CSecZone* zone) override;
};
