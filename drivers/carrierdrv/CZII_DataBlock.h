#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "varkel/climate/hvacschedule.h"
#include "varkel/runtime/qmcritical.h"

// One row of a ComfortZone II master's tables: its id (table × 256 + row), a fixed number of data
// bytes and whether they passed the row's checks. A block is made empty (the body of a read
// request), from the bytes of a received frame, or from values (the body of a write). Every
// accessor holds the block's own lock, so that a thermostat reading the interface's cached rows
// while the comm thread assigns new ones sees each row whole; a copy holds the source's lock,
// then the target's.
class CDataBlockCZII {
public:
    static constexpr int kMaxLength = 16;
    static constexpr int kZones = 8;

    // Ids of the rows the driver knows.
    enum : int {
        kNull = 0x0000, kAccess = 0x0102, kEEPROM = 0x0105, kError = 0x0107, kHumidity = 0x0109, kOperating = 0x010C,
        kSetpoint = 0x0110, kTime = 0x0112, kTemperature = 0x0118, kSchedule = 0x0A00
    };

    // What a constructor from received bytes raises for a count that is not the row's length.
    struct LengthError : std::invalid_argument {
        LengthError() : std::invalid_argument("the row's length differs") {}
    };

    virtual ~CDataBlockCZII() = default;
    CDataBlockCZII& operator=(const CDataBlockCZII&) = delete;

    virtual int Row() const { return m_nId & 0xFF; }
    virtual CDataBlockCZII* Clone() const = 0;
    // Id, validity and bytes of the other block; its lock, then this one's.
    void AssignBase(const CDataBlockCZII& other);
    // The whole block, decoded fields too, from another of the same class.
    virtual void Assign(const CDataBlockCZII& other) { AssignBase(other); }

    int Id() const { return m_nId; }
    int Table() const { return (m_nId >> 8) & 0xFFFF; }
    int IsValid() const;
    int Length() const;
    // The data bytes; only the block's owner reads them unlocked (a message being built or traced).
    const std::uint8_t* Data() const { return m_data.data(); }

    // The block of the id from received bytes (schedules: of the zone and day); null for an id the
    // driver does not know, a length that does not fit the row, or no memory.
    static CDataBlockCZII* Create(int id, const std::uint8_t* data, int length, int zone, int day);
    // The 11-character trace name of a row.
    static const char* BlockText(int id);

protected:
    // A length of 1 to 16 holds that many zero bytes and is valid, as is the empty block (id 0,
    // length 0); anything else is not valid and holds nothing.
    CDataBlockCZII(int id, int length);
    // The row's bytes as received; LengthError when the count is not the length.
    CDataBlockCZII(int id, int length, const std::uint8_t* data, int count);
    CDataBlockCZII(const CDataBlockCZII& other);

    std::uint8_t Byte(int i) const;
    void SetByte(int i, std::uint8_t value);
    // Bit z - 1 of a byte; 0 (and no change) outside zones 1 to 8.
    int ZoneBit(int byte, int zone) const;
    void SetZoneBit(int byte, int zone, int flag);
    void Invalidate();
    CQMCritical& Lock() const { return *m_pLock; }

private:
    std::unique_ptr<CQMCritical> m_pLock = std::make_unique<CQMCritical>();
    int m_nId;
    int m_nValid = 0;
    int m_nLength = 0;
    std::array<std::uint8_t, kMaxLength> m_data{};
};

// Holds a block's lock for a scope.
class CDataBlockLock : public CQMCriticalLock {
public:
    explicit CDataBlockLock(CQMCritical& lock);
};

// A class's own copy: Clone through the copy constructor, Assign of the same class.
template <typename Self>
class CDataBlockCZIIRow : public CDataBlockCZII {
public:
    CDataBlockCZII* Clone() const override { return new Self(static_cast<const Self&>(*this)); }

protected:
    using CDataBlockCZII::CDataBlockCZII;
};

// The block of the bus's one-byte answers (acknowledge, rejection).
class CDataBlockCZII_Null : public CDataBlockCZIIRow<CDataBlockCZII_Null> {
public:
    CDataBlockCZII_Null() : CDataBlockCZIIRow(kNull, 0) {}
};

// 1.2: the system's zone count; received rows are checked.
class CDataBlockCZII_Access : public CDataBlockCZIIRow<CDataBlockCZII_Access> {
public:
    static constexpr int kLength = 14;
    CDataBlockCZII_Access() : CDataBlockCZIIRow(kAccess, kLength) {}
    CDataBlockCZII_Access(const std::uint8_t* data, int count);
    int ZoneCount() const { return Byte(1); }
};

// 1.5: stored, not used.
class CDataBlockCZII_EEPROM : public CDataBlockCZIIRow<CDataBlockCZII_EEPROM> {
public:
    static constexpr int kLength = 5;
    CDataBlockCZII_EEPROM(const std::uint8_t* data, int count) : CDataBlockCZIIRow(kEEPROM, kLength, data, count) {}
};

// 1.7: the master's error code.
class CDataBlockCZII_Error : public CDataBlockCZIIRow<CDataBlockCZII_Error> {
public:
    static constexpr int kLength = 16;
    CDataBlockCZII_Error() : CDataBlockCZIIRow(kError, kLength) {}
    CDataBlockCZII_Error(const std::uint8_t* data, int count) : CDataBlockCZIIRow(kError, kLength, data, count) {}
    int ErrorCode() const { return Byte(0); }
    const char* ErrorText() const;
};

// 1.9: the fan flag (bit 2 of byte 0) and the relative humidity.
class CDataBlockCZII_Humidity : public CDataBlockCZIIRow<CDataBlockCZII_Humidity> {
public:
    static constexpr int kLength = 15;
    static constexpr std::uint8_t kFanBit = 0x04;
    CDataBlockCZII_Humidity() : CDataBlockCZIIRow(kHumidity, kLength) {}
    CDataBlockCZII_Humidity(const std::uint8_t* data, int count) : CDataBlockCZIIRow(kHumidity, kLength, data, count) {}
    int FanOn() const { return Byte(0) & kFanBit ? 1 : 0; }
    void SetFanOn(int on);
    int Humidity() const { return Byte(1); }
};

// 1.12: the system's mode setting and mode, the demands and each zone's override, hold, off and
// out bits (zone z is bit z - 1). Modes: 0 heat, 1 cool, 2 auto, 3 emergency heat, 4 off.
class CDataBlockCZII_Operating : public CDataBlockCZIIRow<CDataBlockCZII_Operating> {
public:
    static constexpr int kLength = 14;
    enum { kModeSettingByte = 1, kModeByte = 2, kModeByte3 = 3, kHeatDemandByte = 4, kCoolDemandByte = 5, kOverrideByte = 6,
           kHoldByte = 7, kOffByte = 8, kOutByte = 9 };
    CDataBlockCZII_Operating() : CDataBlockCZIIRow(kOperating, kLength) {}
    CDataBlockCZII_Operating(const std::uint8_t* data, int count);
    // Bytes 1 to 13 in order; byte 0 is 0.
    explicit CDataBlockCZII_Operating(const std::array<std::uint8_t, kLength - 1>& values);

    void SetModeSetting(int mode) { SetByte(kModeSettingByte, static_cast<std::uint8_t>(mode)); }
    int Mode() const { return Byte(kModeByte); }
    void SetMode(int mode) { SetByte(kModeByte, static_cast<std::uint8_t>(mode)); }
    int ModeByte3() const { return Byte(kModeByte3); }
    int HeatDemand() const { return Byte(kHeatDemandByte) ? 1 : 0; }
    int CoolDemand() const { return Byte(kCoolDemandByte) ? 1 : 0; }
    int OverrideBit(int zone) const { return ZoneBit(kOverrideByte, zone); }
    void SetOverrideBit(int zone, int flag) { SetZoneBit(kOverrideByte, zone, flag); }
    int HoldBit(int zone) const { return ZoneBit(kHoldByte, zone); }
    void SetHoldBit(int zone, int flag) { SetZoneBit(kHoldByte, zone, flag); }
    int OffBit(int zone) const { return ZoneBit(kOffByte, zone); }
    void SetOffBit(int zone, int flag) { SetZoneBit(kOffByte, zone, flag); }
    int OutBit(int zone) const { return ZoneBit(kOutByte, zone); }
    void SetOutBit(int zone, int flag) { SetZoneBit(kOutByte, zone, flag); }
};

// 1.16: the cool set points of zones 1 to 8, then their heat set points, whole degrees
// Fahrenheit. An empty block's set points are 90 and 40 while its bytes are zero.
class CDataBlockCZII_Setpoint : public CDataBlockCZIIRow<CDataBlockCZII_Setpoint> {
public:
    static constexpr int kLength = 16;
    using Setpoints = std::array<int, kZones>;
    CDataBlockCZII_Setpoint();
    CDataBlockCZII_Setpoint(const std::uint8_t* data, int count);
    CDataBlockCZII_Setpoint(const CDataBlockCZII_Setpoint& other) : CDataBlockCZIIRow(other) { Assign(other); }
    void Assign(const CDataBlockCZII& other) override;

    Setpoints CoolSetpoints() const;
    Setpoints HeatSetpoints() const;
    // Zones 1 to 8; nothing for others.
    void SetCoolSetpoint(int zone, int value) { Set(&m_cool, 0, zone, value); }
    void SetHeatSetpoint(int zone, int value) { Set(&m_heat, kZones, zone, value); }

private:
    void Set(Setpoints* setpoints, int firstByte, int zone, int value);

    Setpoints m_cool;
    Setpoints m_heat;
};

// 1.18: the master's clock: day of the week (1 Sunday to 7 Saturday), hour, minute, second.
class CDataBlockCZII_Time : public CDataBlockCZIIRow<CDataBlockCZII_Time> {
public:
    static constexpr int kLength = 4;
    CDataBlockCZII_Time() : CDataBlockCZIIRow(kTime, kLength) {}
    CDataBlockCZII_Time(const std::uint8_t* data, int count) : CDataBlockCZIIRow(kTime, kLength, data, count) {}
    CDataBlockCZII_Time(int day, int hour, int minute, int second);
    int Day() const { return Byte(0); }
    int Hour() const { return Byte(1); }
    int Minute() const { return Byte(2); }
    int Second() const { return Byte(3); }
};

// 1.24: the room temperatures of zones 1 to 8 and the outdoor temperature, a signed 16-bit value
// in sixteenths of a degree, most significant byte first.
class CDataBlockCZII_Temperature : public CDataBlockCZIIRow<CDataBlockCZII_Temperature> {
public:
    static constexpr int kLength = 10;
    using Temperatures = std::array<int, kZones>;
    CDataBlockCZII_Temperature() : CDataBlockCZIIRow(kTemperature, kLength) {}
    CDataBlockCZII_Temperature(const std::uint8_t* data, int count) : CDataBlockCZIIRow(kTemperature, kLength, data, count) {}
    Temperatures ZoneTemperatures() const;
    int OutdoorTemperature() const;
};

// Table 10: one zone's program of one day, row (zone - 1) × 7 + day: the start hours, start
// minutes, heat and cool set points of its four periods (Wake, Day, Eve, Sleep), as four core
// periods limited to 40..90 °F.
class CDataBlockCZII_Schedule : public CDataBlockCZIIRow<CDataBlockCZII_Schedule> {
public:
    static constexpr int kLength = 16;
    static constexpr int kPeriods = 4;
    static constexpr int kDays = 7;
    using Bytes = std::array<std::uint8_t, kLength>;
    using PeriodArray = std::array<CHVACSetpoint_CoolHeat, kPeriods>;

    // Zero bytes; periods at minute 0 with the heat and cool set points 40 and 90 °F in the
    // house's scale.
    CDataBlockCZII_Schedule(int zone, int day);
    CDataBlockCZII_Schedule(int zone, int day, const std::uint8_t* data, int count);
    CDataBlockCZII_Schedule(int zone, int day, const Bytes& bytes);
    CDataBlockCZII_Schedule(const CDataBlockCZII_Schedule& other) : CDataBlockCZIIRow(other) { Assign(other); }
    void Assign(const CDataBlockCZII& other) override;

    int Row() const override { return RowOf(m_nZone, m_nDay); }
    int Zone() const { return m_nZone; }
    int Day() const { return m_nDay; }
    PeriodArray Periods() const;

    static int RowOf(int zone, int day) { return (zone - 1) * kDays + day; }

private:
    void BuildPeriods();

    int m_nZone = 0;
    int m_nDay = 0;
    PeriodArray m_periods;
};
