// The rows of the ComfortZone II master's tables that the driver reads and writes.
#include <algorithm>

#include "drivers/carrierdrv/CZII_DataBlock.h"
#include "varkel/climate/hvacserver.h"

namespace {

// The limits of a schedule period's set points on the bus, °F.
constexpr int kLowestSetpoint = 40;
constexpr int kHighestSetpoint = 90;
// Schedule periods leave the fan in auto.
constexpr int kPeriodFan = 2;
constexpr int kHighestMode = 4;

constexpr const char* kErrorTexts[] = {
    "No Error",
    "Communication Error between the User Interface and Equipment controller",
    "LAT (Leaving Air Temperature Sensor) over temperature limits",
    "OAT (Outdoor Air Temperature) Sensor missing and required for current system configuration",
    "EEProm - the system cannot read or write to the onboard User Interface Thermostat EEPROM",
    "RH (humidity) sensor has failed",
    "Defrost termination - the heat pump control has been in defrost for more than 15 minutes",
    "Fuse Failure - the fuse that supplies the damper voltage is open",
};

// A bus limit in the house's scale.
CTemp InHouseScale(int degrees, int scale) { return CTemp(scale, CTemp(CTemp::kFahrenheit, degrees, 0).T(scale, 0), 0); }

CTemp BusSetpoint(int degrees) {
    CTemp temp(CTemp::kFahrenheit, degrees, 0);
    const int value = temp.T(CTemp::kFahrenheit, 0);
    if (value < kLowestSetpoint || value > kHighestSetpoint)
        temp.SetT(CTemp::kFahrenheit, std::clamp(value, kLowestSetpoint, kHighestSetpoint), 0);
    return CHVACSetpoint::FixupSetpoint(temp);
}

}  // namespace

CDataBlockCZII_Access::CDataBlockCZII_Access(const std::uint8_t* data, int count) : CDataBlockCZIIRow(kAccess, kLength, data, count) {
    const bool valid = Byte(0) > 3 && Byte(1) >= 1 && Byte(1) <= kZones && Byte(7) >= 1 && Byte(7) <= 8 && Byte(8) <= 6 && Byte(9) <= 3;
    if (!valid) Invalidate();
}

const char* CDataBlockCZII_Error::ErrorText() const {
    const int code = ErrorCode();
    return code < static_cast<int>(std::size(kErrorTexts)) ? kErrorTexts[code] : "Unknown";
}

void CDataBlockCZII_Humidity::SetFanOn(int on) {
    CDataBlockLock lock(Lock());
    SetByte(0, static_cast<std::uint8_t>(on ? Byte(0) | kFanBit : Byte(0) & ~kFanBit));
}

CDataBlockCZII_Operating::CDataBlockCZII_Operating(const std::uint8_t* data, int count) : CDataBlockCZIIRow(kOperating, kLength, data, count) {
    if (Byte(kModeSettingByte) > kHighestMode || Byte(kModeByte) > kHighestMode || Byte(kModeByte3) > kHighestMode || Byte(12) > kHighestMode)
        Invalidate();
}

CDataBlockCZII_Operating::CDataBlockCZII_Operating(const std::array<std::uint8_t, kLength - 1>& values) : CDataBlockCZIIRow(kOperating, kLength) {
    for (int i = 1; i < kLength; ++i) SetByte(i, values[static_cast<std::size_t>(i - 1)]);
}

CDataBlockCZII_Setpoint::CDataBlockCZII_Setpoint() : CDataBlockCZIIRow(kSetpoint, kLength) {
    m_cool.fill(kHighestSetpoint);
    m_heat.fill(kLowestSetpoint);
}

CDataBlockCZII_Setpoint::CDataBlockCZII_Setpoint(const std::uint8_t* data, int count) : CDataBlockCZIIRow(kSetpoint, kLength, data, count) {
    for (int z = 0; z < kZones; ++z) {
        m_cool[static_cast<std::size_t>(z)] = Byte(z);
        m_heat[static_cast<std::size_t>(z)] = Byte(kZones + z);
    }
}

void CDataBlockCZII_Setpoint::Assign(const CDataBlockCZII& other) {
    const auto* setpoint = dynamic_cast<const CDataBlockCZII_Setpoint*>(&other);
    if (!setpoint) return AssignBase(other);
    CDataBlockLock source(setpoint->Lock());
    CDataBlockLock target(Lock());
    AssignBase(other);
    m_cool = setpoint->m_cool;
    m_heat = setpoint->m_heat;
}

CDataBlockCZII_Setpoint::Setpoints CDataBlockCZII_Setpoint::CoolSetpoints() const {
    CDataBlockLock lock(Lock());
    return m_cool;
}

CDataBlockCZII_Setpoint::Setpoints CDataBlockCZII_Setpoint::HeatSetpoints() const {
    CDataBlockLock lock(Lock());
    return m_heat;
}

void CDataBlockCZII_Setpoint::Set(Setpoints* setpoints, int firstByte, int zone, int value) {
    if (zone < 1 || zone > kZones) return;
    CDataBlockLock lock(Lock());
    (*setpoints)[static_cast<std::size_t>(zone - 1)] = value;
    SetByte(firstByte + zone - 1, static_cast<std::uint8_t>(value));
}

CDataBlockCZII_Time::CDataBlockCZII_Time(int day, int hour, int minute, int second) : CDataBlockCZIIRow(kTime, kLength) {
    SetByte(0, static_cast<std::uint8_t>(day));
    SetByte(1, static_cast<std::uint8_t>(hour));
    SetByte(2, static_cast<std::uint8_t>(minute));
    SetByte(3, static_cast<std::uint8_t>(second));
}

CDataBlockCZII_Temperature::Temperatures CDataBlockCZII_Temperature::ZoneTemperatures() const {
    CDataBlockLock lock(Lock());
    Temperatures temperatures{};
    for (int z = 0; z < kZones; ++z) temperatures[static_cast<std::size_t>(z)] = Byte(z);
    return temperatures;
}

// Signed: the master sends sub-zero readings in two's complement (0xFFF0 is -1 °F).
int CDataBlockCZII_Temperature::OutdoorTemperature() const {
    CDataBlockLock lock(Lock());
    return static_cast<std::int16_t>(Byte(8) << 8 | Byte(9)) / 16;
}

CDataBlockCZII_Schedule::CDataBlockCZII_Schedule(int zone, int day) : CDataBlockCZIIRow(kSchedule, kLength), m_nZone(zone), m_nDay(day) {
    const int scale = CHVACServer::Celsius() ? CTemp::kCelsius : CTemp::kFahrenheit;
    for (CHVACSetpoint_CoolHeat& period : m_periods) {
        period.SetHeatSetpoint(InHouseScale(kLowestSetpoint, scale));
        period.SetCoolSetpoint(InHouseScale(kHighestSetpoint, scale));
    }
}

CDataBlockCZII_Schedule::CDataBlockCZII_Schedule(int zone, int day, const std::uint8_t* data, int count)
    : CDataBlockCZIIRow(kSchedule, kLength, data, count), m_nZone(zone), m_nDay(day) {
    BuildPeriods();
}

CDataBlockCZII_Schedule::CDataBlockCZII_Schedule(int zone, int day, const Bytes& bytes) : CDataBlockCZII_Schedule(zone, day, bytes.data(), kLength) {}

void CDataBlockCZII_Schedule::Assign(const CDataBlockCZII& other) {
    const auto* schedule = dynamic_cast<const CDataBlockCZII_Schedule*>(&other);
    if (!schedule) return AssignBase(other);
    CDataBlockLock source(schedule->Lock());
    CDataBlockLock target(Lock());
    AssignBase(other);
    m_nZone = schedule->m_nZone;
    m_nDay = schedule->m_nDay;
    BuildPeriods();
}

CDataBlockCZII_Schedule::PeriodArray CDataBlockCZII_Schedule::Periods() const {
    CDataBlockLock lock(Lock());
    return m_periods;
}

void CDataBlockCZII_Schedule::BuildPeriods() {
    CDataBlockLock lock(Lock());
    for (int i = 0; i < kPeriods; ++i) {
        CHVACSetpoint_CoolHeat& period = m_periods[static_cast<std::size_t>(i)];
        period.SetStartTime(Byte(i) * 60 + Byte(4 + i));
        period.SetHeatSetpoint(BusSetpoint(Byte(8 + i)));
        period.SetCoolSetpoint(BusSetpoint(Byte(12 + i)));
        period.SetFanState(kPeriodFan);
    }
}
