#pragma once
#include <functional>

class CAudioZone;

// The zone-on and zone-off commands (5050, 5051) as most controllers take them: zone on selects
// the zone's default source when it has none (which powers it on through SetActiveSource), or
// else powers it on; zone off powers it off; either way the zone's new state is registered.
// sendPower(on) queues the controller's own power command. Nonzero for those two commands.
int ApplyZonePowerCommand(CAudioZone& zone, int command, const std::function<void(int on)>& sendPower);
