#pragma once
#include <cstdint>
#include <vector>

#include "varkel/house/house.h"
#include "varkel/house/housemodes.h"
#include "varkel/panels/panelservice.h"
#include "varkel/panels/recordfaults.h"

class CServiceState;

// The house modes as the panels reach them: the list (8228), the mode in force (110 → 111) and
// the change of mode (112), which every logged-in panel hears (100, to the broadcast sink), also
// when the mode was in force already, since a pressed mode button selects itself only on the
// controller's word. The second value of 111 and 100 is always 0: only a blinking button gives it
// a meaning. The mode in force is kept in the services' state file and outlives a restart. A
// mode the controller's own components select (a remote's house-mode button) is kept and heard
// as well.
class CHouseModeService : public CPanelService, private CHouseModes::Listener {
public:
    static constexpr const char* kStateKey = "houseMode";

    explicit CHouseModeService(CServiceState& state) : m_state(state) { CHouseModes::SetListener(this); }
    ~CHouseModeService() override { CHouseModes::RemoveListener(this); }

    // The house file's modes; the saved mode (of the state, loaded before) comes back when it is
    // one of them.
    void Configure(const std::vector<CHouseMode>& modes);

    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;

private:
    void Select(CClientLink& link, CQMMSG& record);
    void ModeSelected(int mode) override;

    CServiceState& m_state;
    CRecordFaults m_faults{"house modes"};
};
