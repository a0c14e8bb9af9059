// The model's texts: looked up in the string dictionary where a section is named.
#include "brevant/pages/control/pool/poolsetup.h"

namespace {

CQMString Formatted(const char* format, int value) {
    CQMString text;
    text.Format(format, value);
    return text;
}

// The name of the first circuit of the function; the alias name stands for its short text.
CQMString BodyName(const CPoolModel& model, int function, const char* alias, const char* aliasText, const char* fallback) {
    // The fallback covers a model without a circuit of this function. The alias is compared
    // without regard to case, so a circuit named "low temp" also gets the short text; other names
    // are returned as they are.
    const CPoolCircuitEntry* circuit = model.FindCircuitByFunction(function);
    if (!circuit) return CQMString(fallback, "Pool");
    if (CQMString(circuit->m_strName).CompareNoCase(alias) == 0) return CQMString(aliasText, "Pool Temperature");
    return circuit->m_strName;
}

}  // namespace

// The unit flag only picks the letter: the number is printed as it is, without conversion.
// kNoTemperature is a marker and must not reach the format.
CQMString CPoolModel::TemperatureText(int degrees) const {
    if (degrees == kNoTemperature) return CQMString("--");
    return Formatted(m_byUnitFlag ? "%d C" : "%d F", degrees);
}

// Both values are stored high byte first, the pH in hundredths. Bytes 1 to 4 holding 2, 238, 2,
// 188 give 750 and 700, shown as "7.50 / 700". Without a chemistry controller the bytes are not
// read.
CQMString CPoolModel::PhOrpText() const {
    if (!(m_dwEquipment & kChemistryController)) return CQMString("--");
    CQMString text;
    text.Format("%.2f / %d", (m_chemistry[1] * 256 + m_chemistry[2]) / 100.0, m_chemistry[3] * 256 + m_chemistry[4]);
    return text;
}

// Modes 1 and 2 use the second heat source, so their wording depends on whether that is a heat
// pump. A mode outside 0 to 3 reads "Don't Change".
CQMString CPoolModel::HeatModeText(int mode) const {
    const bool pump = m_dwEquipment & kHeatPump;
    switch (mode) {
        case 0: return CQMString("Off", "Pool");
        case 1: return CQMString(pump ? "H.Pump Only" : "Solar Only", "Pool");
        case 2: return CQMString(pump ? "H.Pump Pref" : "Solar Pref", "Pool");
        case 3: return CQMString("Heater", "Pool");
        default: return CQMString("Don't Change", nullptr);
    }
}

// Status 3 means that both sources run, 1 and 2 that one does; 0 and unknown values read "Off".
CQMString CPoolModel::HeatStatusText(int status) const {
    const bool pump = m_dwEquipment & kHeatPump;
    switch (status) {
        case 1: return CQMString(pump ? "H.Pump On" : "Solar On", "Pool");
        case 2: return CQMString("Heater On", "Pool");
        case 3: return CQMString(pump ? "Heater/H.P. On" : "Heater/Solar On", "Pool");
        default: return CQMString("Off", "Pool");
    }
}

CQMString CPoolModel::SecondHeatSourceText() const {
    return CQMString((m_dwEquipment & kHeatPump) ? "H.Pump" : "Solar", "Pool");
}

CQMString CPoolModel::EnabledText(int enabled) { return CQMString(enabled ? "Enabled" : "Disabled", "Pool"); }

CQMString CPoolModel::FreezeText() const { return CQMString(m_byFreezeActive ? "Yes" : "No", nullptr); }

// Function 2 marks the pool circuit and function 1 the spa circuit.
CQMString CPoolModel::PoolBodyName() const { return BodyName(*this, 2, "Low Temp", "Low", "Pool"); }

CQMString CPoolModel::SpaBodyName() const { return BodyName(*this, 1, "High Temp", "High", "Spa"); }

// The low six bits of a slot byte hold a circuit number, the top two the pump type. 0x86 names
// circuit 6; if that circuit is missing or has no name, bit 0x80 gives "VS". That bit is tested
// before 0x40, so it wins when both are set.
CQMString CPoolModel::PumpLabel(int slot) const {
    if (slot < 0 || slot >= kPumpSlots) return CQMString("VF");
    const std::uint8_t byte = m_pumpSlots[slot];
    const CPoolCircuitEntry* circuit = FindCircuitByNumber(byte & 0x3F);
    if (circuit && !circuit->m_strName.IsEmpty()) return circuit->m_strName;
    if (byte & 0x80) return CQMString("VS");
    return CQMString((byte & 0x40) ? "VSF" : "VF");
}

// Two code ranges index the tables directly: 132 gives "Freeze Mode Active", 156 gives "Spa
// Heater". The bounds must match the table lengths, 9 and 5 texts. Any other code is looked up as
// a circuit number.
CQMString CPoolModel::FunctionText(int code) const {
    static constexpr const char* kTexts[] = {
        "Solar Active",    "Pool or Spa Heater Active", "Pool Heater Active",    "Spa Heater Active",
        "Freeze Mode Active", "Heat Boost",             "Heat Enable",           "Increment Pump Speed",
        "Decrement Pump Speed"};
    static constexpr const char* kHeaterTexts[] = {"Pool Heater", "Spa Heater", "Either Heater", "Solar", "Freeze"};
    if (code >= 128 && code <= 136) return CQMString(kTexts[code - 128], "Pool");
    if (code >= 155 && code <= 159) return CQMString(kHeaterTexts[code - 155], "Pool");
    if (const CPoolCircuitEntry* circuit = FindCircuitByNumber(code)) return circuit->m_strName;
    return CQMString("None", nullptr);
}
