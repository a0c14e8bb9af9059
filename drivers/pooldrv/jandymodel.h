#pragma once
#include "common/qmstring.h"

// The AquaLink RS vocabulary: the 21 circuits by index (their command names on the line and
// their display names) and the models with the auxiliary circuits each has.
namespace jandy {

constexpr int kCircuits = 21;
constexpr int kPump = 0;
constexpr int kSpa = 1;
constexpr int kAux1 = 2;
constexpr int kCleaner = 17;
constexpr int kPumpLow = 18;
constexpr int kWaterfall = 19;
constexpr int kAuxExtra = 20;

constexpr int kDefaultModel = 6520;

// The command name of a circuit index ("PUMP", "AUX3"); " " outside the table.
const char* CommandName(int index);
// The name shown for a circuit index; "Unknown" outside the table.
CQMString DisplayName(int index);

struct CModel {
    int auxCircuits = 7;
    bool spa = true;
};
// The model's circuits; false for a model outside the table, which gets the default.
bool ModelOf(int model, CModel& out);

}  // namespace jandy
