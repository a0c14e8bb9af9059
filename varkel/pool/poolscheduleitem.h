#pragma once

// One program of a pool controller: a circuit that runs from a start to a stop time on some
// weekdays.
struct CPoolScheduleItem {
    int programNumber = 0;
    int circuitId = 0;     // the circuit's id
    int startMinutes = 0;  // after midnight
    int stopMinutes = 0;
    int days = 0;   // seven weekday bits, Monday in bit 0
    int flags = 0;  // two device bits
};
