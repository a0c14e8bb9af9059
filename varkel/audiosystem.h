#pragma once

// The audio system's volume scales: a zone's percent (0-100) and the device's dB value between
// minDB and maxDB. The curve bends the scale logarithmically, so that the top of the percent range
// moves the level in finer steps than the bottom, as ears hear it:
//   dB = minDB + (maxDB - minDB) * ln(1 + curve * p / 100) / ln(1 + curve)
// A curve of 0 or less gives the straight line. Values outside the range are held at its ends.
class CAudioSystem {
public:
    static double PCTToDB(int percent, double minDB, double maxDB, double curve);
    // The nearest percent of the dB value.
    static int DBToPCT(double dB, double minDB, double maxDB, double curve);
};
