#pragma once
#include <string>
#include <vector>

#include "varkel/security/secpartition.h"
#include "varkel/security/securitysystem.h"

namespace qmtest {

// A security panel's component for the remotes' and the keypads' security pages: it writes down
// what it is asked ("arm 5 2 1234") and changes nothing.
class RecordingSecurityPanel : public CSecuritySystem {
public:
    struct Mode {
        const char* name;
        int codeLength;
        int shown;
    };

    RecordingSecurityPanel() : CSecuritySystem(nullptr, 0) {}
    void AddModes(const std::vector<Mode>& modes) {
        for (std::size_t i = 0; i < modes.size(); ++i)
            AddArmingMode(CQMString(modes[i].name), static_cast<int>(i), modes[i].codeLength, modes[i].shown);
    }
    int DisarmPartition(CSecPartition* p, const std::string& code) override {
        asks.push_back("disarm " + std::to_string(p->ID()) + " " + code);
        return 1;
    }
    int ArmPartition(CSecPartition* p, int mode, const std::string& code) override {
        asks.push_back("arm " + std::to_string(p->ID()) + " " + std::to_string(mode) + " " + code);
        return 1;
    }
    int AutoArmPartition(CSecPartition* p, int mode) override {
        asks.push_back("autoarm " + std::to_string(p->ID()) + " " + std::to_string(mode));
        return 1;
    }
    std::vector<std::string> asks;
};

}  // namespace qmtest
