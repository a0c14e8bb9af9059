#pragma once

// The core's climate service as the thermostats read it: the house's temperature format
// (0 and 2 Fahrenheit, 1 and 3 Celsius).
class CHVACServer {
public:
    static int TemperatureFormat();
    static void SetTemperatureFormat(int format);
    // Whether the format shows Celsius.
    static bool Celsius() { return TemperatureFormat() == 1 || TemperatureFormat() == 3; }
};
