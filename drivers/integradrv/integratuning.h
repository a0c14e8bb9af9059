#pragma once

// What a tuning value of the core asks an ISCP tuner for. The value is FM in kHz with an HD
// program in the units of value / 10 (above 87000), FM in 100 kHz (871-1079) or AM in 100 Hz
// (5201-17199); the tuner gets its "TUN" parameter (FM in 10 kHz, AM in kHz).
struct CIntegraTuning {
    enum Kind { kNone, kHdFm, kFm, kAm };

    Kind kind = kNone;
    int tuning = 0;      // the five-digit "TUN" parameter
    int subChannel = 0;  // the HD program asked for, 0 none
    int status = 0;      // the status value: FM in kHz (+ 10 x program) on HD tuners, else as given

    static CIntegraTuning FromValue(int value, int hdTuner);
};

// "TUN" reports: FM in 10 kHz above this, AM in kHz above kIntegraAmReportAbove, else a channel.
constexpr int kIntegraFmReportAbove = 8700;
constexpr int kIntegraAmReportAbove = 520;
