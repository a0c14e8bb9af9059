/*
 * Keeps a thermostat's state in step with a KNX room controller through datapoints looked up by
 * object type or group address. Commands from the core pass through Setpoint, SetHVACState and
 * SetFanState, which queue group writes on the interface. Values from the bus enter through
 * OnIndication or OnValue, are decoded by the datapoint's DPT index and end in ApplyValue, which
 * stores them and calls the core's Register methods. RefreshFlags derives the temperature scale
 * and the configured flags from the datapoint list, and both directions depend on them. Poll
 * queues the reads for what has to be asked for.
 */
#include "drivers/knxtapkodrv/KNX_TStat.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/knxtapkodrv/KNX_Protocol.h"
#include "drivers/knxtapkodrv/KNX_TapkoCOM.h"
#include "drivers/knxtapkodrv/datapointknx.h"
#include "drivers/knxtapkodrv/knxconfig.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr const char* kSource = "KNX_TStat";
// These numbers go to AssertWrap in place of __LINE__, so a report keeps its number when code
// above it moves. They are not positions in this file.
constexpr int kNoIncrementLine = 247;
constexpr int kUnparsableLine = 559;
constexpr int kHeatingDptLine = 753;
constexpr int kCoolingDptLine = 773;
constexpr int kUnsupportedLine = 805;
constexpr int kNoDatapointLine = 819;

// Object types of the room controller's datapoints.
enum {
    kRoomTemp = 0,
    kSetpointObject = 1,
    kShift = 2,
    // Comfort, standby, night and protection must stay consecutive and in this order: ApplyValue
    // turns a type into a flag index by subtracting kComfortObject, so night (5) becomes index 2.
    kComfortObject = 3,
    kStandbyObject = 4,
    kNightObject = 5,
    kProtectionObject = 6,
    kHeating = 7,
    kCooling = 8,
    kFanMode = 9,
    kFanLevel = 10,
    kOperatingMode = 21,
};
// The datapoints a new thermostat is made with, in order.
constexpr int kInstalledTypes[] = {0, 1, 2, 3, 4, 5, 6, 21, 7, 8, 9, 10};
// The types polled while the thermostat answers: the rest arrive as indications.
constexpr int kPolledTypes[] = {2, 3, 4, 5, 6, 21};
// DPT indexes are positions in the driver's own table. A room temperature datapoint with any index
// but this one makes the thermostat count in Fahrenheit.
constexpr int kCelsiusDpt = 68;
constexpr int kBitDpt = 0;
constexpr int kPercentDpt = 39;
constexpr double kInvalidNumber = 32767.0;
constexpr int kNameWidth = 20;
constexpr int kModeWidth = 15;

// The value starts at -1, so a read that stores nothing yields -1. As an address that means
// "none", and as a count it makes the caller's loop run zero times.
int ConfigInt(CQMMSG& msg) {
    std::int32_t value = -1;
    msg.GetInt(&value);
    return value;
}

bool DataLeft(const CQMMSG& msg) { return msg.Position() < msg.DataSize(); }

// The text cut to width (its first width - 2 characters and "..") or padded with blanks to it.
std::string Fitted(std::string text, std::size_t width) {
    // With width 20, a name of 25 characters keeps its first 18 and gets "..". The width must be
    // at least 2, because width - 2 is unsigned.
    if (text.size() > width) return text.substr(0, width - 2) + "..";
    text.resize(width, ' ');
    return text;
}

// The increment is stored and sent in tenths of a degree. Adding 0.5 before the cut rounds to the
// nearest tenth: 0.5 gives 5.5 and so 5. This holds for increments that are not negative.
int ScaledIncrement(double increment) { return static_cast<int>(increment * 10 + 0.5); }

}  // namespace

std::atomic<int> CThermostatKNX::s_nHighestID{0};

CThermostatKNX::CThermostatKNX(CSystemComponentDef* def) : CHVACSystem_SingleSP(def, 1) { SetComponentFlags(0x4000000); }

// Null when the manager is absent or is another kind of interface, so callers test the result
// before they queue anything.
CKNXTapkoCOM* CThermostatKNX::Interface() const { return dynamic_cast<CKNXTapkoCOM*>(Manager()); }

// Raises the shared maximum without a lock. When another thread changes it first, the failed
// exchange reloads seen, and the loop ends as soon as the stored ID is at least id. The maximum
// therefore never goes down here.
void CThermostatKNX::RaiseHighestID(int id) {
    for (int seen = s_nHighestID.load(); id > seen && !s_nHighestID.compare_exchange_weak(seen, id);) {
    }
}

// Temperatures to and from the bus are in the datapoint's scale, not the display scale in
// m_bFahrenheitScale. The result is only as fresh as the last RefreshFlags or
// SetTStatSpecificData.
int CThermostatKNX::Scale() const { return m_bCelsiusDatapoint ? CTemp::kCelsius : CTemp::kFahrenheit; }

// Reads the parts in the order WriteData wrote them: network client, thermostat, datapoints,
// increment. Older data simply end sooner, so each version test here must match the one in
// WriteData.
int CThermostatKNX::ReadData(CQMFile* file, int version) {
    if (!CDeviceNetworkBridgeClient::ReadData(file, version)) return 0;
    RaiseHighestID(DeviceNetID());
    if (!CHVACSystem_SingleSP::ReadData(file, version)) return 0;
    if (version > kVersionDatapoints) {
        // This lock is released by hand, so every return between here and the end of the block
        // needs its own Unlock().
        Lock(__LINE__);
        RemoveAll();
        std::int32_t count = 0;
        // The count comes from the file, so it is bounded before the loop trusts it; a bad count
        // fails the whole load, with the old list already removed.
        if (!file->ReadInt(count) || count < 0 || count > CKNXConfig::kMaxDatapoints) {
            Unlock();
            return 0;
        }
        for (int i = 0; i < count; ++i) {
            CDataPointKNX record;
            if (!record.Read(*file, version)) {
                Unlock();
                return 0;
            }
            AddDatapointCopy(record);
        }
        Unlock();
    }
    if (version > kVersionIncrement) {
        std::int32_t n = 0;
        if (!file->ReadInt(n)) return 0;
        SetSetpointIncrementValue_Cfg(n * 0.1, 0);
    }
    return 1;
}

int CThermostatKNX::WriteData(CQMFile* file, int version) {
    if (!CDeviceNetworkBridgeClient::WriteData(file, version) || !CHVACSystem_SingleSP::WriteData(file, version)) return 0;
    if (version > kVersionDatapoints) {
        Lock(__LINE__);
        int count = 0;
        // The count precedes the records in the file, hence two walks. First() and Next() take no
        // position, so the object keeps the place, and one lock covers both walks to keep count
        // and records in agreement.
        for (CDataPointKNX* dp = First(); dp; dp = Next()) ++count;
        if (!file->WriteInt(count)) {
            Unlock();
            return 0;
        }
        bool ok = true;
        for (CDataPointKNX* dp = First(); dp && ok; dp = Next()) ok = dp->Write(*file, version);
        Unlock();
        if (!ok) return 0;
    }
    if (version > kVersionIncrement && !file->WriteInt(ScaledIncrement(SetpointIncrement()))) return 0;
    return 1;
}

void CThermostatKNX::Install() {
    CHVACSystem_SingleSP::Install();
    // A network id the house gives is kept; otherwise the thermostat takes the next.
    if (DeviceNetID() == 0) SetDeviceNetID(++s_nHighestID);
    else RaiseHighestID(DeviceNetID());
    for (int type : kInstalledTypes) AddUnconfigured(type);
}

void CThermostatKNX::OnComponentInit() { RefreshFlags(); }

void CThermostatKNX::RefreshFlags() {
    CQMCriticalLock lock(m_clientLock, kSource, __LINE__);
    // Two scales are kept apart here: the server's setting decides the HVAC flag, while the DPT
    // index of the room temperature decides the scale of the values on the bus. They may differ.
    m_bFahrenheitScale = CHVACServer::Celsius() ? 0 : 1;
    SetHVACFlags(m_bFahrenheitScale ? HVACFlags() & ~kCelsiusFlag : HVACFlags() | kCelsiusFlag);
    const CDataPointKNX* room = FindByType(kRoomTemp);
    m_bCelsiusDatapoint = room && room->DptIndex() == kCelsiusDpt ? 1 : 0;
    // A missing datapoint and one without a group address (-1) both count as not configured.
    auto addressed = [&](int type) {
        const CDataPointKNX* dp = FindByType(type);
        return dp && dp->GroupAddress() != -1 ? 1 : 0;
    };
    m_bStandbyConfigured = addressed(kStandbyObject);
    m_bShiftConfigured = addressed(kShift);
    m_bFanModeConfigured = addressed(kFanMode);
    m_bOperModeConfigured = addressed(kOperatingMode);
    // The base initialisation comes last, when the flags are already set. It runs again on each
    // Poll and Setpoint, since both call this method.
    CHVACSystem_SingleSP::OnComponentInit();
}

// Writes the layout that SetTStatSpecificData reads: the count, then type, address and DPT index
// for each datapoint, then the increment in tenths. A change to one needs the same change to the
// other.
void CThermostatKNX::GetTStatSpecificData(CQMMSG* msg) {
    if (!msg) return;
    Lock(__LINE__);
    int count = 0;
    for (CDataPointKNX* dp = First(); dp; dp = Next()) ++count;
    msg->PutInt(count);
    for (CDataPointKNX* dp = First(); dp; dp = Next()) {
        msg->PutInt(dp->ObjectType());
        msg->PutInt(dp->GroupAddress());
        msg->PutInt(dp->DptIndex());
    }
    Unlock();
    msg->PutInt(ScaledIncrement(SetpointIncrement()));
}

void CThermostatKNX::SetTStatSpecificData(CQMMSG* msg) {
    if (!msg || !DataLeft(*msg)) return;
    RemoveAll();
    const int count = ConfigInt(*msg);
    // A negative count passes this test and adds no datapoints, because the loop below does not
    // run.
    if (count > CKNXConfig::kMaxDatapoints) {
        AssertWrap(kSource, __LINE__);
        return;
    }
    for (int i = 0; i < count && !msg->Error(); ++i) {
        // The declarators of one declaration are evaluated from left to right, so the three reads
        // follow the order of the record. As arguments of a single call they would have no fixed
        // order.
        const int type = ConfigInt(*msg), address = ConfigInt(*msg), dpt = ConfigInt(*msg);
        if (msg->Error()) break;  // the record is shorter than its count
        AddDatapoint(type, address, dpt);
        // These flags take effect at once; the fan and operating mode flags follow with the next
        // RefreshFlags, at the latest when Poll runs.
        CQMCriticalLock lock(m_clientLock, kSource, __LINE__);
        if (type == kRoomTemp) m_bCelsiusDatapoint = dpt == kCelsiusDpt ? 1 : 0;
        if (type == kShift) m_bShiftConfigured = address != -1 ? 1 : 0;
        if (type == kStandbyObject) m_bStandbyConfigured = address != -1 ? 1 : 0;
    }
    // The increment is optional at the end of the record; 5 stands for 0.5 degrees.
    if (DataLeft(*msg)) SetSetpointIncrementValue_Cfg(ConfigInt(*msg) * 0.1, 0);
}

// A type without a datapoint is skipped silently, so callers need not check which objects the
// thermostat has.
void CThermostatKNX::SendObject(CKNXTapkoCOM* bus, int type, const KNXValue& value) {
    if (const CDataPointKNX* dp = FindByType(type)) bus->QueueWrite(*dp, value);
}

void CThermostatKNX::SendBit(CKNXTapkoCOM* bus, int type, int bit) {
    KNXValue value;
    value.bit = bit;
    SendObject(bus, type, value);
}

// Sends either a shift in steps or the temperature itself, depending on whether the shift object
// has an address. The flags are refreshed first because both that choice and the scale rest on
// them.
int CThermostatKNX::Setpoint(const CTemp& temp) {
    CKNXTapkoCOM* bus = Interface();
    if (!bus) return 0;
    RefreshFlags();
    // Taken before the base call and RegisterSetpoint, since the shift is worked out from the
    // difference to the previous set point.
    const CTemp old = SetpointValue();
    if (!CHVACSystem_SingleSP::Setpoint(temp)) return 0;
    CQMCriticalLock lock(m_clientLock, kSource, __LINE__);
    const int scale = Scale();
    // Compared in hundredths of the bus scale; an unchanged set point succeeds without a write.
    if (temp.T(scale, 2) == old.T(scale, 2)) return 1;
    RegisterSetpoint(temp);
    if (m_bShiftConfigured) {
        const double increment = SetpointIncrement();
        if (increment > 0) {
            // The object carries the total shift, so new steps are added to those already sent.
            // From 21.0 to 22.0 with an increment of 0.5: (2200 - 2100) / 0.5 * 0.01 = 2 steps. A
            // part of a step is cut off, so a change of 0.7 gives 1.
            m_nShiftSteps = static_cast<std::int8_t>(m_nShiftSteps + static_cast<int>((temp.T(scale, 2) - old.T(scale, 2)) / increment * 0.01));
            KNXValue value;
            value.signedByte = m_nShiftSteps;
            SendObject(bus, kShift, value);
        } else {
            AssertWrap(kSource, kNoIncrementLine);
        }
    } else {
        KNXValue value;
        // Hundredths, so that a half degree reaches the room controller as one.
        value.number = temp.T(scale, 2) / 100.0;
        SendObject(bus, kSetpointObject, value);
    }
    // Asks Poll for one read of the set point. Each further change restarts the timer, so a quick
    // series of changes is read back once, after the last.
    m_bSetpointReadPending = 1;
    m_setpointTimer.Restart();
    return 1;
}

int CThermostatKNX::SetHVACState(int mode) {
    CKNXTapkoCOM* bus = Interface();
    if (!bus || !CHVACSystem_SingleSP::SetHVACState(mode)) return 0;
    CQMCriticalLock lock(m_clientLock, kSource, __LINE__);
    if (mode == GetState().hvacState) return 1;
    // The shift starts from zero in the new mode. Without the reset, the next Setpoint would add
    // its steps to those made in the old mode.
    m_nShiftSteps = 0;
    KNXValue reset;
    reset.signedByte = 0;
    SendObject(bus, kShift, reset);
    SendModes(bus, mode);
    RegisterHVACState(mode);
    return 1;
}

// Uses the single operating mode object when it has an address, otherwise one bit object per mode.
// A mode outside comfort to protection sends nothing.
void CThermostatKNX::SendModes(CKNXTapkoCOM* bus, int mode) {
    if (mode < kComfort || mode > kProtection) return;
    if (m_bOperModeConfigured) {
        KNXValue value;
        // Comfort, standby, night and protection go out as 1, 2, 3 and 4, the numbering ApplyValue
        // expects in return.
        value.byte = static_cast<std::uint8_t>(mode - kComfort + 1);
        SendObject(bus, kOperatingMode, value);
        return;
    }
    // The mode's own object goes on last, after the others went off.
    const int objects[] = {kComfortObject, kStandbyObject, kNightObject, kProtectionObject};
    const int on = objects[mode - kComfort];
    if (on != kStandbyObject && m_bStandbyConfigured) SendBit(bus, kStandbyObject, 0);
    for (int object : {kComfortObject, kNightObject, kProtectionObject})
        if (object != on) SendBit(bus, object, 0);
    // When standby is wanted but its object has no address, the other three going off is the whole
    // command.
    if (on != kStandbyObject || m_bStandbyConfigured) SendBit(bus, on, 1);
}

int CThermostatKNX::SetFanState(int state) {
    if (!CHVACSystem_SingleSP::SetFanState(state)) return 0;
    CKNXTapkoCOM* bus = Interface();
    if (!bus) return 0;
    if (state != FanState()) {
        // The bit is the inverse of the state: state 0 sends 1, and ApplyValue turns a received 1
        // back into state 0.
        SendBit(bus, kFanMode, state == 0 ? 1 : 0);
        RegisterFanState(state);
    }
    return 1;
}

// A lost thermostat has every addressed datapoint read, to find out whether it answers and to fill
// its state again. Otherwise only the polled types are read, plus the set point when a read-back
// is due.
void CThermostatKNX::Poll() {
    CKNXTapkoCOM* bus = Interface();
    if (!bus) return;
    RefreshFlags();
    const bool offline = GetState().hvacState == kLost;
    {
        // The client lock comes before the datapoint lock; taking them in the other order anywhere
        // could deadlock with this loop.
        CQMCriticalLock lock(m_clientLock, kSource, __LINE__);
        Lock(__LINE__);
        for (CDataPointKNX* dp = First(); dp; dp = Next()) {
            if (dp->GroupAddress() == -1) continue;
            bool read = offline;
            // Clearing the flag makes this a single read per change, however often Poll runs
            // afterwards.
            if (!read && dp->ObjectType() == kSetpointObject && m_bSetpointReadPending && m_setpointTimer.Elapsed() > kSetpointReadMs) {
                m_bSetpointReadPending = 0;
                read = true;
            }
            for (int type : kPolledTypes) read = read || dp->ObjectType() == type;
            if (read) bus->QueueRead(*dp);
        }
        Unlock();
    }
    if (CTraceProducer::TraceOn()) TraceStatus();
}

// The interface passes an indication to all its KNX clients, so addresses of other devices are
// normal here. Filtering them keeps OnValue from reporting each as a missing datapoint.
void CThermostatKNX::OnIndication(const CKNX_TapkoCOM_Command_Indication& indication) {
    if (FindByAddress(indication.AddressText())) OnValue(indication.AddressText(), indication.ValueText(), indication.LengthClass());
}

void CThermostatKNX::OnValue(const std::string& addressText, const std::string& valueText, int lengthClass) {
    CQMCriticalLock lock(m_clientLock, kSource, __LINE__);
    const CDataPointKNX* dp = FindByAddress(addressText);
    if (!dp) {
        AssertWrap(kSource, kNoDatapointLine);
        Trace("Error: Data Point not found for Group Address: %s", addressText.c_str());
        return;
    }
    const int type = dp->ObjectType(), dpt = dp->DptIndex();
    bool failed = false;
    // A DPT index without a format is not decoded; the empty value has valid = 0 and so takes the
    // error path below.
    const KNXValue value = DptFormat(dpt) == -1 ? KNXValue{} : DecodeValue(dpt, valueText, lengthClass, &failed);
    if (failed || !value.valid) {
        AssertWrap(kSource, kUnparsableLine);
        Trace("Error: Data cannot be parsed: (%s) %s", DptFormatName(DptFormat(dpt)), valueText.c_str());
        return;
    }
    ApplyValue(type, dpt, value);
}

void CThermostatKNX::ApplyValue(int type, int dpt, const KNXValue& value) {
    // Standby is not passed on: it is the case in which all three arguments are 0.
    auto registerModes = [&] { RegisterOperMode(m_bComfort, m_bNight, m_bProtection); };
    switch (type) {
        case kRoomTemp:
            // An invalid room temperature is registered as 0, whereas an invalid set point leaves
            // the last one in place. Valid values are registered in hundredths: 21.46 becomes
            // 2146.
            if (value.number == kInvalidNumber) {
                m_dRoomTemp = 0;
                Trace("ERROR: Received invalid value for Current Temperature");
            } else {
                m_dRoomTemp = value.number;
            }
            RegisterRoomTemp(CTemp(Scale(), static_cast<int>(std::lround(m_dRoomTemp * 100)), 2));
            break;
        case kSetpointObject:
            if (value.number == kInvalidNumber) {
                Trace("ERROR: Received invalid value for Setpoint");
                break;
            }
            m_dSetpoint = value.number;
            RegisterSetpoint(CTemp(Scale(), static_cast<int>(std::lround(m_dSetpoint * 100)), 2));
            break;
        // Kept for TraceStatus only; Setpoint goes on counting from m_nShiftSteps.
        case kShift: m_nShiftReceived = value.signedByte; break;
        case kComfortObject:
        case kStandbyObject:
        case kNightObject:
        case kProtectionObject:
            SetModeFlag(type - kComfortObject, value.bit);
            registerModes();
            break;
        case kHeating:
        case kCooling: {
            int& on = type == kHeating ? m_bHeatingOn : m_bCoolingOn;
            // A percentage counts as on from the smallest value above zero. With any other DPT
            // index the last state stays and is registered again.
            if (dpt == kBitDpt) on = value.bit;
            else if (dpt == kPercentDpt) on = value.byte != 0 ? 1 : 0;
            else AssertWrap(kSource, type == kHeating ? kHeatingDptLine : kCoolingDptLine);
            if (type == kHeating) RegisterHeatRelayOn(on);
            else RegisterCoolRelayOn(on);
            break;
        }
        case kFanMode:
            m_nFanModeBit = value.bit;
            RegisterFanState(value.bit == 0 ? 1 : 0);
            break;
        case kFanLevel:
            m_bFanLevelOn = dpt == kBitDpt ? value.bit : value.byte != 0 ? 1 : 0;
            RegisterFanRelayOn(m_bFanLevelOn);
            break;
        case kOperatingMode:
            m_bComfort = value.byte == 1;
            m_bStandby = value.byte == 2;
            m_bNight = value.byte == 3;
            // 0 and everything above 3 count as protection, so exactly one of the four flags is
            // set after any byte.
            m_bProtection = value.byte < 1 || value.byte > 3;
            registerModes();
            break;
        default:
            AssertWrap(kSource, kUnsupportedLine);
            Trace("Error: Unsupported Data Point Type: (%d) %s", type, ObjectTypeEnglishName(type));
            break;
    }
}

// Keeps one mode active although the modes arrive as separate bits. A mode going on clears the
// others, and one going off may need a fallback, since the matching "on" might not follow.
void CThermostatKNX::SetModeFlag(int index, int bit) {
    int* flags[] = {&m_bComfort, &m_bStandby, &m_bNight, &m_bProtection};
    *flags[index] = bit;
    for (int i = 0; i < 4; ++i)
        if (bit && i != index) *flags[i] = 0;
    if (bit) return;
    // A mode going off leaves standby when neither other mode is on; standby going off, comfort.
    const int fallback = index == 1 ? 0 : 1;
    // Night going off (index 2) has standby as its fallback. If comfort and protection are both 0,
    // standby becomes 1; if either is on, standby becomes 0.
    int othersOn = 0;
    for (int i = 0; i < 4; ++i)
        if (i != index && i != fallback) othersOn |= *flags[i];
    *flags[fallback] = othersOn ? 0 : 1;
}

void CThermostatKNX::TraceStatus() {
    CQMCriticalLock lock(m_clientLock, kSource, __LINE__);
    const std::string name = Fitted(NarrowText(Name()), kNameWidth);
    if (GetState().hvacState == kLost) {
        Trace("#%d %s  Offline  ...................................................", ID(), name.c_str());
        return;
    }
    std::string mode;
    const int flags[] = {m_bComfort, m_bStandby, m_bNight, m_bProtection};
    const int objects[] = {kComfortObject, kStandbyObject, kNightObject, kProtectionObject};
    for (int i = 0; i < 4; ++i)
        if (flags[i]) mode = NarrowText(ObjectTypeName(objects[i]));
    mode = Fitted(mode, kModeWidth);
    const char letter = m_bCelsiusDatapoint ? 'C' : 'F';
    const char* fan = m_bFanModeConfigured ? (m_nFanModeBit == 1 ? "Fan Auto  " : "Fan Manual") : "";
    const char* level = m_bFanModeConfigured ? (m_bFanLevelOn ? "(ON )" : "(OFF)") : "";
    // Both temperatures show as 999.0 until the first valid value has arrived.
    Trace("#%d %s  %s  %0.1f%c  %0.1f%c %3d  %s  %s %s", ID(), name.c_str(),
          m_bHeatingOn ? "Heating" : m_bCoolingOn ? "Cooling" : "Idling ", m_dRoomTemp, letter, m_dSetpoint, letter,
          static_cast<int>(m_nShiftReceived), mode.c_str(), fan, level);
}
