#include "drivers/pooldrv/jandymodel.h"

#include <array>
#include <iterator>

#include "common/stringlib.h"

namespace jandy {
namespace {

struct CCircuitName {
    const char* command;
    const char* display;
};
constexpr std::array<CCircuitName, kCircuits> kNames = {{
    {"PUMP", "Filter Pump"}, {"SPA", "Spa"},       {"AUX1", "Aux1"},   {"AUX2", "Aux2"},   {"AUX3", "Aux3"},
    {"AUX4", "Aux4"},        {"AUX5", "Aux5"},     {"AUX6", "Aux6"},   {"AUX7", "Aux7"},   {"AUX8", "Aux8"},
    {"AUX9", "Aux9"},        {"AUX10", "Aux10"},   {"AUX11", "Aux11"}, {"AUX12", "Aux12"}, {"AUX13", "Aux13"},
    {"AUX14", "Aux14"},      {"AUX15", "Aux15"},   {"CLEANR", "Cleaner"}, {"PUMPLO", "Pump Low Speed"},
    {"WFALL", "WaterFall"},  {"AUXX", "Aux Extra"},
}};

struct CModelRow {
    int model;
    CModel circuits;
};
constexpr CModelRow kModels[] = {
    {6520, {7, true}},   {6536, {7, true}},   {6521, {5, true}},   {6522, {3, true}},  {6523, {7, false}},
    {6537, {7, false}},  {6524, {5, false}},  {6525, {3, false}},  {6526, {6, true}},  {7201, {11, true}},
    {7202, {15, true}},  {7214, {11, false}}, {7215, {15, false}}, {7216, {10, true}}, {7217, {14, true}},
};

bool InTable(int index) { return index >= 0 && index < kCircuits; }

}  // namespace

const char* CommandName(int index) { return InTable(index) ? kNames[static_cast<std::size_t>(index)].command : " "; }

CQMString DisplayName(int index) {
    if (!InTable(index)) return CQMString("Unknown");
    const char* text = kNames[static_cast<std::size_t>(index)].display;
    CQMString name(text);
    // The pump and the spa are named in the house's language where it has them.
    if (index <= kSpa)
        if (const CStringLib* strings = CStringLib::Instance()) strings->LookupXString(text, "Pool", name);
    return name;
}

bool ModelOf(int model, CModel& out) {
    for (const CModelRow& row : kModels)
        if (row.model == model) {
            out = row.circuits;
            return true;
        }
    out = CModel{};
    return false;
}

}  // namespace jandy
