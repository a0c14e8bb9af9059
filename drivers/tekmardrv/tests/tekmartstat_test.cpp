// The Tekmar thermostat: its reports into the core's state, and the core's mode and set-point
// changes out to the gateway, in half degrees Celsius.
#include <memory>

#include "tekmarfixture.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/calllog.h"

namespace qmtest {
namespace {

using Texts = std::vector<std::string>;

class TekmarThermostatTest : public TekmarTest {
protected:
    // A thermostat at address 5 with the attribute bits, its capabilities already reported.
    void StartWith(int attributes) {
        {
            auto lock = sim.Lock();
            sim.AddThermostat(5).attributes = attributes;
        }
        StartHouse(Thermostat("Den", 5));
        ASSERT_TRUE(PollUntilTook("update setback 0"));
        bus->SetStatusQueryPeriod(0x7fffffff);
        den = ThermostatNamed("Den");
        ASSERT_NE(den, nullptr);
        Report(new CTekmarMethod_DeviceAttributes(5, attributes));
        Forget();
    }
    template <typename Method>
    void Report(Method* method) {
        den->ProcessReport(CTekmarReport(kTekmarReport, std::unique_ptr<CTekmarMethod>(method)));
    }
    int Degrees(const CTemp& temp) const { return temp.IsValid() ? temp.T(CTemp::kFahrenheit, 0) : -1; }
    // The updates the gateway took once the link is quiet again.
    Texts Sent() {
        EXPECT_TRUE(PassUntil([&] { return Quiet(); }));
        return Frames();
    }

    CThermostatTekmar* den = nullptr;
};

TEST_F(TekmarThermostatTest, ReportsReachTheCoresState) {
    StartWith(TekmarSimulator::kHeat | TekmarSimulator::kCool);
    EXPECT_EQ(den->HVACFlags() & CHVACSystem::kAutoOffered, CHVACSystem::kAutoOffered);
    Report(new CTekmarMethod_CurrentTemperature(5, 1530));
    EXPECT_EQ(Degrees(den->GetState().roomTemp), 68);
    Report(new CTekmarMethod_HeatSetpoint(5, 7, 44));
    EXPECT_EQ(Degrees(den->HeatSP()), 72);
    Report(new CTekmarMethod_HeatSetpoint(5, 7, 255));
    EXPECT_EQ(Degrees(den->HeatSP()), 72);
    Report(new CTekmarMethod_CoolSetpoint(5, 7, 50));
    EXPECT_EQ(Degrees(den->CoolSP()), 77);
    Report(new CTekmarMethod_ActiveDemand(5, 1));
    EXPECT_EQ(den->GetState().heatRelayOn, 1);
    Report(new CTekmarMethod_ActiveDemand(5, 3));
    EXPECT_EQ(den->GetState().heatRelayOn, 0);
    EXPECT_EQ(den->GetState().coolRelayOn, 1);
    // Modes: 2 is auto, one past the table is lost; while a time-out mark is set none registers.
    Report(new CTekmarMethod_ModeSetting(5, 2));
    EXPECT_EQ(den->GetState().hvacState, 4);
    Report(new CTekmarMethod_ModeSetting(5, 7));
    EXPECT_EQ(den->GetState().hvacState, 5);
    den->MarkTimeout(303);
    Report(new CTekmarMethod_ModeSetting(5, 3));
    EXPECT_EQ(den->GetState().hvacState, 5);
    den->ClearTimeoutMark(303);
    Report(new CTekmarMethod_ModeSetting(5, 3));
    EXPECT_EQ(den->GetState().hvacState, 3);
    // Device types set and clear their flags.
    den->SetHVACFlags(den->HVACFlags() | 0x100);
    Report(new CTekmarMethod_DeviceType(5, 100101));
    EXPECT_EQ(den->HVACFlags() & 0x180, 0x180);
    Report(new CTekmarMethod_DeviceType(5, 100102));
    EXPECT_EQ(den->HVACFlags() & 0x180, 0x80);
    EXPECT_EQ(den->DeviceType(), 100102u);
    // A new address.
    Report(new CTekmarMethod_TakingAddress(5, 9));
    EXPECT_EQ(den->DeviceNetID(), 9);
    // Marks outside the twenty methods are reported.
    EXPECT_EQ(den->IsTimeoutMarked(263), 0);
    den->MarkTimeout(431);
    EXPECT_TRUE(Asserted("Tekmar_TStat", 74));
    EXPECT_TRUE(Asserted("Tekmar_TStat", 80));
}

TEST_F(TekmarThermostatTest, HeatAndSlabWithoutCoolLeavesAutoUnofferedAndReadsTheSlabAsHeat) {
    StartWith(TekmarSimulator::kHeat | TekmarSimulator::kSlab);
    EXPECT_EQ(den->HVACFlags() & CHVACSystem::kAutoOffered, 0);
    EXPECT_EQ(den->SlabCapable(), 1);
    Report(new CTekmarMethod_SlabSetpoint(5, 7, 46));
    EXPECT_EQ(Degrees(den->HeatSP()), 73);
    // No cool set point without the capability.
    Report(new CTekmarMethod_CoolSetpoint(5, 7, 50));
    EXPECT_FALSE(den->CoolSP().IsValid());
}

TEST_F(TekmarThermostatTest, ModeChangesGoOutAsUpdates) {
    StartWith(TekmarSimulator::kHeat | TekmarSimulator::kCool);
    Report(new CTekmarMethod_ModeSetting(5, 1));
    EXPECT_EQ(den->SetHVACState(1), 1);  // the current state: nothing goes
    EXPECT_EQ(den->SetHVACState(3), 1);
    EXPECT_EQ(den->GetState().hvacState, 3);
    EXPECT_EQ(den->SetHVACState(2), 0);
    EXPECT_TRUE(Asserted("Tekmar_TStat", 193));
    EXPECT_EQ(den->SetHVACState(6), 1);
    EXPECT_EQ(Sent(), (Texts{"update mode 5 3", "update mode 5 4"}));
    {
        auto lock = sim.Lock();
        EXPECT_EQ(sim.ThermostatAt(5)->mode, 4);
    }
}

TEST_F(TekmarThermostatTest, SetpointsGoAsTwiceTheirExactCelsiusValue) {
    StartWith(TekmarSimulator::kHeat | TekmarSimulator::kSlab | TekmarSimulator::kCool);
    Report(new CTekmarMethod_HeatSetpoint(5, 7, 40));
    Report(new CTekmarMethod_CoolSetpoint(5, 7, 50));
    // 71 °F is 21.7 °C: 43, and the heat goes to the slab too.
    EXPECT_EQ(den->HeatSetpoint(CTemp(CTemp::kFahrenheit, 71, 0)), 1);
    EXPECT_EQ(den->CoolSetpoint(CTemp(CTemp::kFahrenheit, 79, 0)), 1);
    // The same half degree as held sends nothing.
    EXPECT_EQ(den->CoolSetpoint(CTemp(CTemp::kFahrenheit, 77, 0)), 1);
    EXPECT_EQ(Sent(), (Texts{"update heat 5 7 43", "update slab 5 7 43", "update cool 5 7 52"}));
    // Read back, 43 is 71 °F again; 68 °F still goes as 40.
    Report(new CTekmarMethod_HeatSetpoint(5, 7, 43));
    EXPECT_EQ(Degrees(den->HeatSP()), 71);
    Forget();
    EXPECT_EQ(den->HeatSetpoint(CTemp(CTemp::kFahrenheit, 68, 0)), 1);
    EXPECT_EQ(Sent(), (Texts{"update heat 5 7 40", "update slab 5 7 40"}));
}

TEST_F(TekmarThermostatTest, WithoutAnInterfaceNothingIsSent) {
    CSystemComponentDef def(2012, "Tekmar Thermostat", "Thermostat ID", 0, 0);
    CThermostatTekmar loose(&def);
    EXPECT_EQ(loose.Poll(), 0);
    EXPECT_EQ(loose.SetHVACState(1), 0);
    EXPECT_EQ(loose.HeatSetpoint(CTemp(CTemp::kFahrenheit, 70, 0)), 0);
    EXPECT_EQ(loose.CoolSetpoint(CTemp(CTemp::kFahrenheit, 70, 0)), 0);
}

TEST_F(TekmarThermostatTest, TheStatusLineShowsCapabilitiesValuesAndMarks) {
    StartWith(TekmarSimulator::kHeat | TekmarSimulator::kCool | TekmarSimulator::kFan);
    den->SetTraceOn(1);
    Report(new CTekmarMethod_ModeSetting(5, 2));
    Report(new CTekmarMethod_CurrentTemperature(5, 1530));
    Report(new CTekmarMethod_HeatSetpoint(5, 7, 40));
    den->MarkTimeout(279);
    den->TraceStatus();
    EXPECT_TRUE(Traced("#0005 STATE_AUTO (HC.F)  Auto Idling    68F   68F 999F 999F .X.................."));
    Report(new CTekmarMethod_ModeSetting(5, 9));
    den->ClearTimeoutMark(279);
    den->RegisterHVACState(5);
    den->TraceStatus();
    EXPECT_TRUE(Traced("#0005 STATE_BAD  (....)  .... .......  ....  .... .... .... ...................."));
}

}  // namespace
}  // namespace qmtest
