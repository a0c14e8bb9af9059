#pragma once
// The demo house's programs of this build, as the including target's definitions name them
// (QM_GATEWAY, the plug-ins, the simulators, QM_DEMO_HOUSE and QM_PANEL_DIR).
#include "tests/support/demogateway.h"

namespace qmtest {

inline DemoPrograms BuiltDemoPrograms() {
    return {QM_GATEWAY,           {QM_DENON_PLUGIN, QM_ZWAVE_PLUGIN, QM_KNX_PLUGIN, QM_CARRIER_PLUGIN, QM_TEKMAR_PLUGIN, QM_RCS_PLUGIN, QM_HONEYWELL_PLUGIN,
                           QM_APRILAIRE_PLUGIN, QM_POOL_PLUGIN},
            QM_DENON_SIMULATOR,   QM_LEVITON_SIMULATOR,
            QM_TAPKO_SIMULATOR,   QM_INFINITY_SIMULATOR,
            QM_TEKMAR_SIMULATOR,  QM_RCS_SIMULATOR,
            QM_ENVIRACOM_SIMULATOR, QM_COMFORTZONE_SIMULATOR,
            QM_APRILAIRE_SIMULATOR, QM_PENTAIR_SIMULATOR,
            QM_DEMO_HOUSE,
            QM_PANEL_DIR};
}

}  // namespace qmtest
