#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/traceproducer.h"
#include "varkel/security/securitysystem.h"

class CHAIInterface;
class CHAILightingController;

// The text of a name, 8-bit.
std::string HAIText(const CQMString& text);

// A button or message of the controller: its number there and its name, with an id of the
// system's.
struct CHAIObject {
    int id = -1;
    int number = 0;
    std::string name = "HAI Object";
};

// The security system of an HAI Omni controller on its network link: the controller's areas are
// the partitions, its zones the zones, its buttons the macros. Arming and disarming go with the
// user number the controller's code table gives for the code, never with the code itself.
class CHAISecurity : public CSecuritySystem, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kType = 1003;
    // The code the link logs in with unless one is configured for the component ("loginPin").
    static constexpr const char* kDefaultLoginCode = "7062";
    static constexpr int kLinkLost = CSecPartition::kLinkLost;
    static constexpr int kButtonEvent = 2209;
    static constexpr int kButtonCommand = 1208;

    // The controller's setup data of one zone.
    struct ZoneSetup {
        std::uint8_t type = 0;
        std::uint8_t areas = 0;
        bool known = false;
    };

    explicit CHAISecurity(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void UnInstall() override;
    void OnPostSystemInit() override;
    void Reset() override;

    int CanArmPartition(CSecPartition* partition) override;
    int StopAlarmPartition(CSecPartition* partition, const std::string& code) override;
    int DisarmPartition(CSecPartition* partition, const std::string& code) override;
    int ArmPartition(CSecPartition* partition, int mode, const std::string& code) override;
    int AutoArmPartition(CSecPartition* partition, int mode) override;
    int BypassZone(CSecPartition* partition, CSecZone* zone) override;
    int UnbypassZone(CSecPartition* partition, CSecZone* zone) override;
    int NumericZone(CSecZone* zone) override;
    int NumericZoneValue(CSecZone* zone) override;

    bool HasMacro(int id) const;
    CQMString MacroName(int id) const;
    int ExecuteMacro(int id);

    CHAIInterface* Link() const;

    // What the link's replies and events say (haisecuritystatus.cpp).
    void ZoneStatus(int firstZone, const std::uint8_t* pairs, int count);
    void Troubles(const std::vector<std::uint8_t>& points);
    void AreaModes(const std::uint8_t* modes, int areas);
    void Temperatures(int firstZone, const std::uint8_t* records, int count);
    void Event(std::uint8_t high, std::uint8_t low);
    void UpdatePartitionSummaries();

    // Names and setup data from the link.
    void ButtonName(int number, const std::string& name);
    void MessageName(int number, const std::string& name);
    bool AddPartition(int number);
    ZoneSetup SetupOf(int zoneNumber) const;
    void SetSetupOf(int zoneNumber, const ZoneSetup& setup);
    static bool IsNumericType(int zoneType);
    bool IsNumericZoneNumber(int zoneNumber) const;

    const std::vector<CHAIObject>& Buttons() const { return m_buttons; }
    const std::vector<CHAIObject>& Messages() const { return m_messages; }

private:
    // The lighting controller on the same link, which the unit events go to.
    CHAILightingController* Lighting() const;
    void SetZone(CSecZone& zone, std::uint8_t status);
    static void RegisterButton(const CHAIObject& button);
    const CHAIObject* ButtonByID(int id) const;

    std::vector<CHAIObject> m_buttons;
    std::vector<CHAIObject> m_messages;
    std::int32_t m_nReserved = 0;
    std::map<int, ZoneSetup> m_setup;  // under Lock(): the comm thread fills it, the panels read it
    std::set<int> m_reported;
};
