#include "drivers/carrierdrv/CZII_DataBlock.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "CZII_DataBlock";
// The lines the lock and assertion reports of the driver's logs know.
constexpr int kLockLine = 25;
constexpr int kScheduleOutsideLine = 270;

}  // namespace

CDataBlockLock::CDataBlockLock(CQMCritical& lock) : CQMCriticalLock(lock, kSource, kLockLine) {}

CDataBlockCZII::CDataBlockCZII(int id, int length) : m_nId(id) {
    if (length >= 1 && length <= kMaxLength) {
        m_nLength = length;
        m_nValid = 1;
    } else if (length == 0 && id == kNull) {
        m_nValid = 1;
    }
}

CDataBlockCZII::CDataBlockCZII(int id, int length, const std::uint8_t* data, int count) : CDataBlockCZII(id, length) {
    if (count != length || (count > 0 && !data) || !m_nValid) throw LengthError();
    if (count > 0) std::memcpy(m_data.data(), data, static_cast<std::size_t>(count));
}

CDataBlockCZII::CDataBlockCZII(const CDataBlockCZII& other) : m_nId(other.m_nId) { AssignBase(other); }

void CDataBlockCZII::AssignBase(const CDataBlockCZII& other) {
    CDataBlockLock source(other.Lock());
    CDataBlockLock target(Lock());
    m_nId = other.m_nId;
    m_nValid = other.m_nValid;
    m_nLength = other.m_nLength;
    m_data = other.m_data;
}

int CDataBlockCZII::IsValid() const {
    CDataBlockLock lock(Lock());
    return m_nValid;
}

int CDataBlockCZII::Length() const {
    CDataBlockLock lock(Lock());
    return m_nLength;
}

std::uint8_t CDataBlockCZII::Byte(int i) const {
    CDataBlockLock lock(Lock());
    return i >= 0 && i < m_nLength ? m_data[static_cast<std::size_t>(i)] : 0;
}

void CDataBlockCZII::SetByte(int i, std::uint8_t value) {
    CDataBlockLock lock(Lock());
    if (i >= 0 && i < m_nLength) m_data[static_cast<std::size_t>(i)] = value;
}

int CDataBlockCZII::ZoneBit(int byte, int zone) const {
    if (zone < 1 || zone > kZones) return 0;
    return Byte(byte) >> (zone - 1) & 1;
}

void CDataBlockCZII::SetZoneBit(int byte, int zone, int flag) {
    if (zone < 1 || zone > kZones) return;
    CDataBlockLock lock(Lock());
    const auto bit = static_cast<std::uint8_t>(1 << (zone - 1));
    SetByte(byte, static_cast<std::uint8_t>(flag ? Byte(byte) | bit : Byte(byte) & ~bit));
}

void CDataBlockCZII::Invalidate() {
    CDataBlockLock lock(Lock());
    m_nValid = 0;
}

CDataBlockCZII* CDataBlockCZII::Create(int id, const std::uint8_t* data, int length, int zone, int day) {
    if (id == kSchedule && (zone < 1 || zone > kZones || day < 1 || day > CDataBlockCZII_Schedule::kDays))
        AssertWrap(kSource, kScheduleOutsideLine);
    try {
        switch (id) {
            case kNull: return length == 0 ? new CDataBlockCZII_Null() : nullptr;
            case kAccess: return new CDataBlockCZII_Access(data, length);
            case kEEPROM: return new CDataBlockCZII_EEPROM(data, length);
            case kError: return new CDataBlockCZII_Error(data, length);
            case kHumidity: return new CDataBlockCZII_Humidity(data, length);
            case kOperating: return new CDataBlockCZII_Operating(data, length);
            case kSetpoint: return new CDataBlockCZII_Setpoint(data, length);
            case kTime: return new CDataBlockCZII_Time(data, length);
            case kTemperature: return new CDataBlockCZII_Temperature(data, length);
            case kSchedule: return new CDataBlockCZII_Schedule(zone, day, data, length);
            default: return nullptr;
        }
    } catch (const LengthError&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

const char* CDataBlockCZII::BlockText(int id) {
    switch (id) {
        case kNull: return "Null       ";
        case kAccess: return "Access     ";
        case kEEPROM: return "EEPROM     ";
        case kError: return "Error      ";
        case kHumidity: return "Humidity   ";
        case kOperating: return "Operating  ";
        case kSetpoint: return "Setpoint   ";
        case kTime: return "Time       ";
        case kTemperature: return "Temperature";
        case kSchedule: return "Schedule   ";
        default: return "Unknown    ";
    }
}
