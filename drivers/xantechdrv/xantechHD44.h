#pragma once
#include <string>

#include "drivers/avswitch/ownportswitch.h"

// The Xantech HD44C matrices: 4, 8, 12 or 16 zones of four inputs, in the switch's ASCII
// commands at 9600 baud. Commands ("!...+") get no reply and go out at the pace of their
// hold-offs; queries ("?...+") wait up to 800 ms for their "?...+" answer. Every zone command is
// followed by the zone's power and source queries, whose answers become the zone's state.
class CXantechHD44 : public COwnPortSwitch {
public:
    static constexpr int kTypes[] = {10067, 10068, 10069, 10070};
    static constexpr int kInputs = 4;
    static constexpr int kTextLimit = 12;
    static constexpr int kQueryTimeoutMs = 800;
    static constexpr int kRouteHoldOffMs = 500;
    static constexpr int kAllOffHoldOffMs = 600;
    static constexpr int kRestoreHoldOffMs = 700;

    // The zones of a type: 4, 8, 12 or 16; 0 for a type not served.
    static int ZonesOf(int type);

    explicit CXantechHD44(CSystemComponentDef* def);

    void Install() override;
    void RegisterEventServer() override;
    void Connected(int connected) override;
    void ClientActivatedZone(CAudioZone* zone) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int NGlobalCommands() override { return 2; }
    CQMString GlobalCommandName(int n) override;
    int ExecuteGlobalCommand(int n) override;

protected:
    void ParseFrame(char* frame, int n, int left) override;

private:
    // Commands wait for no reply; queries for 800 ms.
    void Queue(const std::string& text, int holdOffMs = 0);
    void QueueStatusQuery(const CAudioZone* zone);
    void QueueEveryZoneQuery();

    // The zone being turned on, whose default source routes without turning it on again.
    const CAudioZone* m_pTurningOn = nullptr;
};
