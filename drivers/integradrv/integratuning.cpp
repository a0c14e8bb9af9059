/*
 * Sorts a core tuning value by range into its kind, receiver parameter, HD program and status; a
 * value outside the ranges stays kNone.
 */
#include "integratuning.h"

namespace {
constexpr int kHdAbove = 87000;
constexpr int kFmLow = 871, kFmHigh = 1079;
constexpr int kAmLow = 5201, kAmHigh = 17199;
}  // namespace

CIntegraTuning CIntegraTuning::FromValue(int value, int hdTuner) {
    CIntegraTuning tuning;
    if (value > kHdAbove) {
        // 103920 gives tens 10392, hence program 2 and parameter 10390.
        const int tens = value / 10;
        tuning.kind = kHdFm;
        tuning.subChannel = tens % 10;
        tuning.tuning = tens - tuning.subChannel;
        tuning.status = value;
    } else if (value >= kFmLow && value <= kFmHigh) {
        tuning.kind = kFm;
        tuning.tuning = value * 10;
        // For 1039 this is 103900 on an HD tuner.
        tuning.status = hdTuner ? value * 100 : value;
    } else if (value >= kAmLow && value <= kAmHigh) {
        tuning.kind = kAm;
        tuning.tuning = value / 10;
        tuning.status = value;
    }
    return tuning;
}
