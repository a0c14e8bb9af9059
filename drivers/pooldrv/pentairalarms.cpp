// The alarms of the controller and its equipment: the summary (status 23) and the list the panel
// shows, each alarm with its text.
#include <iterator>

#include "common/qmmsg.h"
#include "drivers/pooldrv/pentaircontroller.h"

namespace {

constexpr const char* kSensors[] = {"Pool Water Temp Sensor", "Pool Solar Temp Sensor", "Air Sensor", "Spa Water Temp Sensor",
                                    "Spa Solar Temp Sensor"};
// The error word's bits 1-9 and 15.
constexpr int kPumpBits[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15};
constexpr const char* kPumpAlarms[] = {"Filter Warning",          "Drive Temperature Warning", "Priming Alarm",      "System Blocked Alarm",
                                       "Unknown Alarm",           "Drive Temperature Alarm",   "Power Outage Alarm", "Over Current Alarm",
                                       "Over Voltage Alarm",      "Communication Lost"};
constexpr const char* kChlorinatorAlarms[] = {"Chlorinator:  Low Flow Error",   "Chlorinator:  Low Salt Level", "Chlorinator:  Very Low Salt",
                                              "Chlorinator:  High Current",     "Chlorinator:  Clean Salt Cell", "Chlorinator:  Low Voltage",
                                              "Chlorinator:  Cold Water Cutoff", "Chlorinator:  Communication Lost"};
constexpr const char* kChemAlarms[] = {"pH/ORP:  No Flow",
                                       "pH/ORP:  pH Reading Too High",
                                       "pH/ORP:  pH Reading Too Low",
                                       "pH/ORP:  ORP Reading Too High",
                                       "pH/ORP:  ORP Reading Too Low",
                                       "pH/ORP:  Check Acid Tank",
                                       "pH/ORP:  Check Chlorine Tank",
                                       "pH/ORP:  Probe Check Fail",
                                       "pH/ORP:  Sanitizer Feed Locked",
                                       "pH/ORP:  pH Feed at Limit",
                                       "pH/ORP:  ORP Feed at Limit",
                                       "pH/ORP:  Invalid Hardware Config",
                                       "pH/ORP:  IntelliChlor Communication Error",
                                       "pH/ORP:  Memory Errors",
                                       "pH/ORP:  Calibration Failed",
                                       "pH/ORP:  Communication Lost",
                                       "pH/ORP:  Water Balance Corrosive",
                                       "pH/ORP:  Water Balance Scaling"};
constexpr const char* kHeatPumpAlarms[] = {"ThermalFlo:  High Water Temperature",  "ThermalFlo:  Low Water Temperature",
                                           "ThermalFlo:  Low Water Flow",          "ThermalFlo:  Relay Remote Error",
                                           "ThermalFlo:  Water Thermistor Open",   "ThermalFlo:  Water Thermistor Shorted",
                                           "ThermalFlo:  Defrost Thermistor Open", "ThermalFlo:  Defrost Thermistor Shorted",
                                           "ThermalFlo:  Brownout",                "ThermalFlo:  High Refrigerant Pressure",
                                           "ThermalFlo:  Low Refrigerant Pressure", "ThermalFlo:  5 Alarms in one hour"};

// One alarm of the list: its flag, and its text when it is set.
void PutAlarm(CQMMSG& msg, bool set, const CQMString& text) {
    msg.PutInt(set ? 1 : 0);
    if (set) msg.PutString(text);
}

}  // namespace

void CPentairController::AlarmSummary() {
    const int sensorBits = m_nModel == 5 ? 0x1F : 0x07;
    bool alarm = false;
    if (m_nSensorErrors & sensorBits) {
        Trace(". System Alarm");
        alarm = true;
    }
    for (int pump = 0; pump < kPumps; ++pump) alarm = alarm || m_pumpAlarms[static_cast<std::size_t>(pump)];
    alarm = alarm || m_bChlorinatorAlarm || m_bChemAlarm || m_equipment.heatPumpAlarms != 0;
    if (alarm == m_bAlarm && StatusInt(kAlarm) == (alarm ? 1 : 0)) return;
    m_bAlarm = alarm;
    RegisterStatus(kAlarm, alarm ? 1 : 0, 0);
    SetStatusChanged();
}

int CPentairController::GetErrors(CQMMSG* msg) {
    if (!msg) return 0;
    const int sensors = m_nModel == 5 ? 5 : 3;
    msg->PutInt(sensors);
    for (int i = 0; i < sensors; ++i) PutAlarm(*msg, m_nSensorErrors & (1 << i), CQMString(kSensors[i]));

    int present = 0;
    for (int pump = 0; pump < kPumps; ++pump) present += PumpPresent(pump) ? 1 : 0;
    msg->PutInt(present);
    msg->PutInt(static_cast<int>(std::size(kPumpBits)));
    for (int pump = 0; pump < kPumps; ++pump) {
        if (!PumpPresent(pump)) continue;
        const std::uint8_t* status = m_equipment.pumpStatus.data() + pump * kPumpStatusSize;
        const int word = status[9] * 256 + status[10];
        for (std::size_t i = 0; i < std::size(kPumpBits); ++i) {
            CQMString text;
            text.Format("Pump %d:  %hs", pump + 1, kPumpAlarms[i]);
            PutAlarm(*msg, word & (1 << kPumpBits[i]), text);
        }
    }

    const bool running = BodyRunning();
    const auto& scg = m_equipment.chlorinator;
    if (m_equipment.chlorinatorEnabled) {
        msg->PutInt(static_cast<int>(std::size(kChlorinatorAlarms)));
        for (int bit = 0; bit < 7; ++bit) PutAlarm(*msg, (scg[4] & (1 << bit)) && (bit != 0 || running), CQMString(kChlorinatorAlarms[bit]));
        PutAlarm(*msg, running && !(scg[2] & 1), CQMString(kChlorinatorAlarms[7]));
    } else {
        msg->PutInt(0);
    }

    const auto& chem = m_equipment.chem;
    if (HasChemistry()) {
        msg->PutInt(static_cast<int>(std::size(kChemAlarms)));
        for (int i = 0; i < static_cast<int>(std::size(kChemAlarms)); ++i) {
            const std::uint8_t byte = i < 8 ? chem[33] : i < 16 ? chem[34] : chem[39];
            const bool flowOrLink = i == 0 || i == 15;
            PutAlarm(*msg, (byte & (1 << (i % 8))) && (running || !flowOrLink), CQMString(kChemAlarms[i]));
        }
    } else {
        msg->PutInt(0);
    }

    if (HasHeatPump()) {
        msg->PutInt(static_cast<int>(std::size(kHeatPumpAlarms)));
        for (int bit = 0; bit < 12; ++bit) PutAlarm(*msg, m_equipment.heatPumpAlarms & (1 << bit), CQMString(kHeatPumpAlarms[bit]));
    } else {
        msg->PutInt(0);
    }
    return 1;
}
