#pragma once
#include "varkel/climate/temp.h"
#include "varkel/runtime/sinkserver.h"

struct CHouse;

// The core's climate service as the thermostats read it: the house's temperature format
// (0 and 2 Fahrenheit, 1 and 3 Celsius), the limits of a set point, and the panels that watch
// the schedules of every thermostat.
class CHVACServer {
public:
    static int TemperatureFormat();
    static void SetTemperatureFormat(int format);
    // Whether the format shows Celsius.
    static bool Celsius() { return TemperatureFormat() == 1 || TemperatureFormat() == 3; }
    // The house's scale for CTemp (0 Fahrenheit, 1 Celsius).
    static int Scale() { return Celsius() ? 1 : 0; }
    // A set point's limits in hundredths of the house's scale: 40 to 90 °F, 5 to 32 °C.
    static int MinimumSetpoint(int scale = Scale()) { return scale == 1 ? 500 : 4000; }
    static int MaximumSetpoint(int scale = Scale()) { return scale == 1 ? 3200 : 9000; }
    // How a hold that a thermostat starts on its own keys is kept: the program state (1 permanent,
    // 2 until the next period, 3 timed; 1 unless set) and, for a timed hold, its minutes (60).
    static int DefaultTempMode();
    static void SetDefaultTempMode(int mode);
    static int DefaultTempTime();
    static void SetDefaultTempTime(int minutes);
    // The two thermostats whose remote sensors the house reads as its own (0: none), by id.
    static int DesignatedThermostatID(int which);
    static void SetDesignatedThermostatIDs(int first, int second);
    // The house file's hold settings, the defaults where it has none.
    static void TakeHouse(const CHouse& house);
    // A temperature sensor outside the thermostats (a security zone's) reported; the last such
    // temperature is kept, with the component id that reported it.
    static void RegisterOutsideTemp(const CTemp& temp, int componentId);
    static CTemp LastOutsideTemp();
    // The last outside temperature in whole degrees Fahrenheit; kNoOutsideTemp while none is
    // known. A device that takes 255 as "none" of its own (HAI) sends nothing then either.
    static constexpr int kNoOutsideTemp = 10000;
    static int OutsideTempF();
    // Whether an outside temperature is known, and it in whole degrees of the house's scale.
    static bool HasOutsideTemp() { return LastOutsideTemp().IsValid(); }
    static int OutsideTempScale() { return LastOutsideTemp().T(Scale(), 0); }
    // The same for a humidity sensor outside the thermostats, in percent.
    static void RegisterOutsideHumidity(int humidity, int componentId);
    static int LastOutsideHumidity();
    // Forgets the outside readings, as a fresh start knows none (a core of a test's own).
    static void ClearOutside();
    // The watchers of schedule changes (2004, 2001).
    static CSinkServer& ScheduleSinks();
};
