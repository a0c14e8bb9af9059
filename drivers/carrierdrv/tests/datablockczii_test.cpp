// The ComfortZone II rows: their checks, accessors, writers and copies.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "drivers/carrierdrv/CZII_DataBlock.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/runtime/calllog.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a row the way the receive path does, through the factory, and takes over the raw pointer
// it returns. A null or a row of another class fails the expectations but does not stop the test,
// so the result is null then; use it only where the factory must succeed.
template <typename Block>
std::unique_ptr<Block> Received(int id, const Bytes& data, int zone = 0, int day = 0) {
    CDataBlockCZII* block = CDataBlockCZII::Create(id, data.data(), static_cast<int>(data.size()), zone, day);
    EXPECT_NE(block, nullptr) << std::hex << id;
    EXPECT_NE(dynamic_cast<Block*>(block), nullptr) << std::hex << id;
    return std::unique_ptr<Block>(dynamic_cast<Block*>(block));
}

// A copy of the row's bytes at this moment; a later setter does not show in it, so the tests call
// it again after every change.
Bytes DataOf(const CDataBlockCZII& block) { return Bytes(block.Data(), block.Data() + block.Length()); }

TEST(CZIIDataBlock, AnAccessRowIsValidOnlyWithItsCheckedBytesInRange) {
    // Sets the five checked bytes and leaves the other nine at zero. The vector dies with the
    // lambda, so the row has to hold its own copy of the data.
    auto access = [](std::uint8_t b0, std::uint8_t b1, std::uint8_t b7, std::uint8_t b8, std::uint8_t b9) {
        Bytes data(14, 0);
        data[0] = b0, data[1] = b1, data[7] = b7, data[8] = b8, data[9] = b9;
        return Received<CDataBlockCZII_Access>(CDataBlockCZII::kAccess, data);
    };
    // Bytes 1, 7, 8 and 9 stand at their upper ends here (8, 8, 6 and 3); the next row takes the
    // lower ends 1, 1, 0 and 0. Byte 0 is accepted as 4 and as 9.
    const auto valid = access(4, 8, 8, 6, 3);
    EXPECT_TRUE(valid->IsValid());
    EXPECT_EQ(valid->ZoneCount(), 8);
    EXPECT_TRUE(access(9, 1, 1, 0, 0)->IsValid());
    // Each row of this table has exactly one byte one step out of its range and the rest valid, so
    // a failure points to a single check.
    for (const auto& [what, block] : {std::pair{"zones 0", access(4, 0, 1, 0, 0)}, std::pair{"zones 9", access(4, 9, 1, 0, 0)},
                                      std::pair{"byte 0 of 3", access(3, 2, 1, 0, 0)}, std::pair{"byte 7 of 0", access(4, 2, 0, 0, 0)},
                                      std::pair{"byte 7 of 9", access(4, 2, 9, 0, 0)}, std::pair{"byte 8 of 7", access(4, 2, 1, 7, 0)},
                                      std::pair{"byte 9 of 4", access(4, 2, 1, 0, 4)}})
        EXPECT_FALSE(block->IsValid()) << what;
    // The empty block of a read request is valid.
    EXPECT_TRUE(CDataBlockCZII_Access().IsValid());
}

TEST(CZIIDataBlock, TheOperatingRowsModesAndZoneBits) {
    Bytes data(14, 0);
    data[1] = 2, data[2] = 1, data[3] = 4;
    EXPECT_TRUE(Received<CDataBlockCZII_Operating>(CDataBlockCZII::kOperating, data)->IsValid());
    // One byte at a time becomes 5 in a copy of the valid row, so a check that is missing for one
    // byte cannot hide behind another's.
    for (int byte : {1, 2, 3, 12}) {
        Bytes bad = data;
        bad[static_cast<std::size_t>(byte)] = 5;
        EXPECT_FALSE(Received<CDataBlockCZII_Operating>(CDataBlockCZII::kOperating, bad)->IsValid()) << byte;
    }

    // The constructor takes 13 values for a row of 14 bytes: byte 0 stays 0 and the first value
    // lands in byte 1.
    CDataBlockCZII_Operating values({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(DataOf(values), (Bytes{0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(values.IsValid());

    // Zone z is bit z - 1 of its byte: zone 3 gives 0x04, zone 1 gives 0x01, zone 8 gives 0x80 and
    // zone 2 gives 0x02. Override, hold, off and out have bytes 6 to 9, the mode has byte 2 and
    // the mode setting byte 1, where it replaces the constructor's 2.
    values.SetOverrideBit(3, 1);
    values.SetHoldBit(1, 1);
    values.SetOffBit(8, 1);
    values.SetOutBit(2, 1);
    values.SetMode(3);
    values.SetModeSetting(4);
    EXPECT_EQ(DataOf(values), (Bytes{0x00, 0x04, 0x03, 0, 0, 0, 0x04, 0x01, 0x80, 0x02, 0, 0, 0, 0}));
    EXPECT_EQ(values.OverrideBit(3), 1);
    // Byte 6 is not zero here, so this holds only if the accessor masks out the zone's own bit.
    EXPECT_EQ(values.OverrideBit(2), 0);
    EXPECT_EQ(values.HoldBit(1), 1);
    EXPECT_EQ(values.OffBit(8), 1);
    EXPECT_EQ(values.OutBit(2), 1);
    EXPECT_EQ(values.Mode(), 3);
    // Zones outside 1 to 8 have no bits.
    values.SetOverrideBit(9, 1);
    values.SetHoldBit(0, 1);
    // Both bytes keep the bits set before: a setter for zone 9 or 0 leaves its byte as it was, and
    // the getters answer 0 for such zones.
    EXPECT_EQ(DataOf(values)[6], 0x04);
    EXPECT_EQ(DataOf(values)[7], 0x01);
    EXPECT_EQ(values.OverrideBit(0), 0);
    EXPECT_EQ(values.OffBit(9), 0);
    values.SetOverrideBit(3, 0);
    EXPECT_EQ(values.OverrideBit(3), 0);

    // The demand byte is 7, yet HeatDemand() answers 1: it is a flag and not the byte's value.
    data[4] = 7, data[5] = 0, data[3] = 2;
    const auto demand = Received<CDataBlockCZII_Operating>(CDataBlockCZII::kOperating, data);
    EXPECT_EQ(demand->HeatDemand(), 1);
    EXPECT_EQ(demand->CoolDemand(), 0);
    EXPECT_EQ(demand->ModeByte3(), 2);
}

TEST(CZIIDataBlock, SchedulePeriodsAreLimitedAndFixedUp) {
    // Wake 6:30 heat 30 cool 99; Day 8:00 68/78; Eve 18:15 70/75; Sleep 22:45 91/39.
    const Bytes data{6, 8, 18, 22, 30, 0, 15, 45, 30, 68, 70, 91, 99, 78, 75, 39};
    // The 16 bytes are four hours, four minutes, four heats and four cools, so period i reads
    // bytes i, i + 4, i + 8 and i + 12. Nothing in them names the zone or the day; both are passed
    // beside the data.
    const auto schedule = Received<CDataBlockCZII_Schedule>(CDataBlockCZII::kSchedule, data, 2, 3);
    // Rows count seven days for each zone: (2 - 1) * 7 + 3 = 10. The last is zone 8, day 7: 7 * 7
    // + 7 = 56.
    EXPECT_EQ(schedule->Row(), 10);
    const CDataBlockCZII_Schedule::PeriodArray periods = schedule->Periods();
    // Starts are minutes after midnight, so 18:15 is 18 * 60 + 15 = 1095. Set points are held
    // within 40 to 90: heat 30 becomes 40 and 91 becomes 90, cool 99 becomes 90 and 39 becomes 40.
    const int starts[] = {390, 480, 1095, 1365}, heats[] = {40, 68, 70, 90}, cools[] = {90, 78, 75, 40};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(periods[i].StartTime(), starts[i]) << i;
        EXPECT_EQ(periods[i].HeatSetpoint().T(CTemp::kFahrenheit, 0), heats[i]) << i;
        EXPECT_EQ(periods[i].CoolSetpoint().T(CTemp::kFahrenheit, 0), cools[i]) << i;
        // Times and set points fill the whole row, which leaves no byte for a fan; every period
        // gets the same state.
        EXPECT_EQ(periods[i].FanState(), 2) << i;
    }
    // The bytes stay as they came; a copy rebuilds its periods from them.
    EXPECT_EQ(DataOf(*schedule), data);
    std::unique_ptr<CDataBlockCZII> copy(schedule->Clone());
    const auto& again = dynamic_cast<const CDataBlockCZII_Schedule&>(*copy);
    EXPECT_EQ(again.Zone(), 2);
    EXPECT_EQ(again.Day(), 3);
    EXPECT_FALSE(again.Periods()[0].Differs(periods[0]));
    EXPECT_FALSE(again.Periods()[3].Differs(periods[3]));

    // An empty one is 40 to 90 °F in the house's scale.
    CHVACServer::SetTemperatureFormat(1);
    // The format is a static setting of the server, so it is put back right after this row is
    // built. The row keeps the scale it was built with: 40 °F is 4.4 °C and reads 4, 90 °F is 32.2
    // °C and reads 32.
    const CDataBlockCZII_Schedule celsius(1, 1);
    CHVACServer::SetTemperatureFormat(0);
    EXPECT_EQ(celsius.Periods()[0].HeatSetpoint().Scale(), CTemp::kCelsius);
    EXPECT_EQ(celsius.Periods()[0].HeatSetpoint().T(CTemp::kCelsius, 0), 4);
    EXPECT_EQ(celsius.Periods()[2].CoolSetpoint().T(CTemp::kCelsius, 0), 32);
    const CDataBlockCZII_Schedule fahrenheit(8, 7);
    EXPECT_EQ(fahrenheit.Row(), 56);
    EXPECT_EQ(fahrenheit.Periods()[1].CoolSetpoint().T(CTemp::kFahrenheit, 0), 90);
    // The 40 to 90 defaults live in the decoded periods only; the bytes of an empty row are still
    // zero.
    EXPECT_EQ(DataOf(fahrenheit), Bytes(16, 0));
}

TEST(CZIIDataBlock, SetPointsTemperaturesClockHumidityAndErrors) {
    const CDataBlockCZII_Setpoint empty;
    for (int z = 0; z < 8; ++z) {
        EXPECT_EQ(empty.CoolSetpoints()[z], 90);
        EXPECT_EQ(empty.HeatSetpoints()[z], 40);
    }
    EXPECT_EQ(DataOf(empty), Bytes(16, 0));
    // Cool set points come first, then heat. Setters count zones from 1 and the arrays from 0, so
    // heat of zone 3 is byte 10 and HeatSetpoints()[2], and cool of zone 8 is byte 7. The setters
    // for zones 9 and 0 change nothing.
    Bytes setpoints{76, 77, 78, 79, 80, 81, 82, 83, 60, 61, 62, 63, 64, 65, 66, 67};
    auto received = Received<CDataBlockCZII_Setpoint>(CDataBlockCZII::kSetpoint, setpoints);
    EXPECT_EQ(received->CoolSetpoints()[2], 78);
    EXPECT_EQ(received->HeatSetpoints()[7], 67);
    received->SetHeatSetpoint(3, 70);
    received->SetCoolSetpoint(8, 85);
    received->SetCoolSetpoint(9, 99);
    received->SetHeatSetpoint(0, 99);
    setpoints[10] = 70, setpoints[7] = 85;
    EXPECT_EQ(DataOf(*received), setpoints);
    EXPECT_EQ(received->HeatSetpoints()[2], 70);

    // Bytes 8 and 9 are a signed number of sixteenths, high byte first: 0x0410 is 1040, and 1040 /
    // 16 = 65. The sign matters below: 0xFFF0 is -16 and gives -1, where an unsigned reading would
    // give 4095; 0xFEC0 is -320 and gives -20.
    Bytes temperatures{68, 70, 0, 0, 0, 0, 0, 75, 0x04, 0x10};
    EXPECT_EQ(Received<CDataBlockCZII_Temperature>(CDataBlockCZII::kTemperature, temperatures)->OutdoorTemperature(), 65);
    EXPECT_EQ(Received<CDataBlockCZII_Temperature>(CDataBlockCZII::kTemperature, temperatures)->ZoneTemperatures()[7], 75);
    temperatures[8] = 0xFF, temperatures[9] = 0xF0;
    EXPECT_EQ(Received<CDataBlockCZII_Temperature>(CDataBlockCZII::kTemperature, temperatures)->OutdoorTemperature(), -1);
    temperatures[8] = 0xFE, temperatures[9] = 0xC0;
    EXPECT_EQ(Received<CDataBlockCZII_Temperature>(CDataBlockCZII::kTemperature, temperatures)->OutdoorTemperature(), -20);
    EXPECT_EQ(CDataBlockCZII_Temperature().OutdoorTemperature(), 0);

    const CDataBlockCZII_Time clock(1, 23, 59, 30);
    EXPECT_EQ(DataOf(clock), (Bytes{1, 23, 59, 30}));
    EXPECT_EQ(clock.Day(), 1);
    EXPECT_EQ(clock.Minute(), 59);

    auto humidity = Received<CDataBlockCZII_Humidity>(CDataBlockCZII::kHumidity, Bytes{0x03, 45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(humidity->Humidity(), 45);
    EXPECT_EQ(humidity->FanOn(), 0);
    // The fan is bit 0x04 of byte 0. Setting and clearing it must leave the two low bits alone:
    // 0x03 becomes 0x07 and then 0x03 again.
    humidity->SetFanOn(1);
    EXPECT_EQ(DataOf(*humidity)[0], 0x07);
    EXPECT_EQ(humidity->FanOn(), 1);
    humidity->SetFanOn(0);
    EXPECT_EQ(DataOf(*humidity)[0], 0x03);

    auto errorText = [](std::uint8_t code) {
        Bytes data(16, 0);
        data[0] = code;
        // The text is copied into a string because the row it was asked of is gone when the lambda
        // returns.
        return std::string(Received<CDataBlockCZII_Error>(CDataBlockCZII::kError, data)->ErrorText());
    };
    EXPECT_EQ(errorText(0), "No Error");
    EXPECT_EQ(errorText(5), "RH (humidity) sensor has failed");
    EXPECT_EQ(errorText(7), "Fuse Failure - the fuse that supplies the damper voltage is open");
    EXPECT_EQ(errorText(8), "Unknown");
}

TEST(CZIIDataBlock, TheFactoryRefusesWrongLengthsAndReportsSchedulesOfNoZone) {
    // This test has no fixture to switch the call log on, so it does so itself and switches it off
    // at the end.
    CCallLog::Enable(true);
    CCallLog::Clear();
    const Bytes sixteen(16, 0);
    for (int id : {CDataBlockCZII::kAccess, CDataBlockCZII::kEEPROM, CDataBlockCZII::kError, CDataBlockCZII::kHumidity,
                   CDataBlockCZII::kOperating, CDataBlockCZII::kTime, CDataBlockCZII::kTemperature})
        EXPECT_EQ(CDataBlockCZII::Create(id, sixteen.data(), 3, 0, 0), nullptr) << std::hex << id;
    EXPECT_EQ(CDataBlockCZII::Create(CDataBlockCZII::kSetpoint, sixteen.data(), 15, 0, 0), nullptr);
    EXPECT_EQ(CDataBlockCZII::Create(CDataBlockCZII::kSchedule, sixteen.data(), 15, 1, 1), nullptr);
    EXPECT_EQ(CDataBlockCZII::Create(CDataBlockCZII::kNull, sixteen.data(), 1, 0, 0), nullptr);
    EXPECT_EQ(CDataBlockCZII::Create(0x0103, sixteen.data(), 16, 0, 0), nullptr);
    // A wrong length, the null id and an id without a row class are refused quietly: the factory
    // returns null and logs no assertion.
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);

    for (const auto& [zone, day] : {std::pair{0, 1}, std::pair{9, 1}, std::pair{1, 0}, std::pair{1, 8}}) {
        CCallLog::Clear();
        // A schedule with a zone or day out of range is still built, unlike the refusals above,
        // but logs one assertion. The log is cleared for each pair so that the count is that
        // pair's own.
        std::unique_ptr<CDataBlockCZII> block(CDataBlockCZII::Create(CDataBlockCZII::kSchedule, sixteen.data(), 16, zone, day));
        EXPECT_NE(block, nullptr);
        EXPECT_EQ(CCallLog::Count("AssertWrap(CZII_DataBlock, 270)"), 1) << zone << "/" << day;
    }
    CCallLog::Enable(false);
}

// The comm thread assigns new rows to the interface's cached copy while a thermostat reads it.
TEST(CZIIDataBlock, AReaderSeesEveryAssignedRowWhole) {
    // Every byte of a row is 50 or every byte is 80, so a read that mixes two assignments shows as
    // a value unlike the first one.
    const Bytes low(16, 50), high(16, 80);
    const auto a = Received<CDataBlockCZII_Setpoint>(CDataBlockCZII::kSetpoint, low);
    const auto b = Received<CDataBlockCZII_Setpoint>(CDataBlockCZII::kSetpoint, high);
    CDataBlockCZII_Setpoint cached(*a);
    std::atomic<bool> done{false};
    std::thread comm([&] {
        for (int i = 0; i < 2000; ++i) cached.Assign(i % 2 ? *a : *b);
        done = true;
    });
    int torn = 0;
    while (!done) {
        const CDataBlockCZII_Setpoint::Setpoints cool = cached.CoolSetpoints();
        for (int value : cool) torn += value != cool[0];
        // Data() gives a pointer into the row, so the bytes are read from a private clone and not
        // from the row the other thread is assigning.
        std::unique_ptr<CDataBlockCZII> copy(cached.Clone());
        const Bytes bytes = DataOf(*copy);
        for (std::uint8_t value : bytes) torn += value != bytes[0];
    }
    // The thread uses cached, a and b by reference, so it has to end before they go out of scope;
    // a std::thread destroyed while joinable would also end the program.
    comm.join();
    EXPECT_EQ(torn, 0);
}

}  // namespace
