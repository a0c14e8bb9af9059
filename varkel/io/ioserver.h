#pragma once

// The core's I/O service as the drivers report to it.
class CIOServer {
public:
    // A numeric input (a link's sensor) took a new value.
    static void RegisterNumericChange(int inputId);
};
