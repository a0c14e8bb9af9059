#pragma once
#include "drivers/ademcodrv/ademcocontroller.h"

// A VISTA-128FBP or VISTA-250FBP panel: its events carry a three-digit zone or user number and the
// partition digit, in a code set of their own, and its arm and disarm commands name the partition.
class CAdemcoControllerFBP : public CAdemcoController {
public:
    static constexpr int kType = 1012;

    explicit CAdemcoControllerFBP(CSystemComponentDef* def);

    void ProcessEvent(const std::string& data) override;
    bool QueueArmCommand(char subtype, int user, const std::string& code, int partition) override;
};
