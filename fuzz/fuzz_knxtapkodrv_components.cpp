// What the KNX components take from outside: the input's first line as the ints of a
// configuration record (a thermostat's and a lighting device's), each further line as a
// telegram handed to the lighting controller, the thermostat and the I/O controllers, and as a
// read answer to the thermostat.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "common/qmmsg.h"
#include "drivers/knxtapkodrv/KNX_IOCtlr.h"
#include "drivers/knxtapkodrv/KNX_Light.h"
#include "drivers/knxtapkodrv/KNX_TStat.h"
#include "drivers/knxtapkodrv/KNX_TapkoCOM_Command.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

void PutRecord(CQMMSG& msg, const std::string& line) {
    std::istringstream in(line);
    for (long long value; in >> value;) msg.PutInt(static_cast<std::int32_t>(value));
    msg.ResetRead();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t first = input.find('\n');
    const std::string record = input.substr(0, first);

    CSystemComponentDef thermostatDef(2014, "KNX Thermostat", "Thermostat ID", 0, 0);
    CThermostatKNX thermostat(&thermostatDef);
    CQMMSG thermostatRecord(0, 0);
    PutRecord(thermostatRecord, record);
    thermostat.SetTStatSpecificData(&thermostatRecord);

    CSystemComponentDef lightsDef(3040, "Tapko SIM-KNX", "", 0, 0);
    CLightDeviceCtrlKNX lights(&lightsDef);
    CLightingDevice* device = lights.AddNewSubDevice(8146, CQMString("Dimmer"), 0);
    CQMMSG deviceRecord(0, 0);
    PutRecord(deviceRecord, record);
    lights.SetKNXConfig(device, &deviceRecord);
    lights.AddNewSubDevice(8156, CQMString("Shade"), 0);

    CSystemComponentDef ioDef(17007, "Tapko SIM-KNX", "", 0, 0);
    CIOCtlrKNX_RX inputs(&ioDef);
    inputs.AddNewIO(CQMString("Point"), 2563);

    for (std::size_t at = first == std::string::npos ? input.size() : first + 1; at < input.size();) {
        std::size_t end = input.find('\n', at);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(at, end - at);
        at = end + 1;
        const CKNX_TapkoCOM_Command_TDI telegram(line);
        lights.OnIndication(telegram);
        thermostat.OnIndication(telegram);
        thermostat.OnValue(telegram.AddressText(), telegram.ValueText(), telegram.LengthClass());
        inputs.OnIndication(telegram);
    }
    thermostat.TraceStatus();
    return 0;
}
