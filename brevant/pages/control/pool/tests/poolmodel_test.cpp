// The pool model from the controller's configuration, status and chemistry records, its circuit
// tables, texts and commands.
#include <gtest/gtest.h>

#include "brevant/pages/control/pool/tests/poolfixture.h"

namespace {

using namespace pooltest;
using poolrecords::Status;
using calendartest::Text;

class PoolModelTest : public PoolTest {
protected:
    // The base set-up comes first, then the window. The models themselves are built by each test
    // from its own configuration.
    void SetUp() override {
        PoolTest::SetUp();
        MakeWindow();
    }
};

// The fields mostly get values that differ from their neighbours', so two fields read in the wrong
// order would show up.
TEST_F(PoolModelTest, TheConfigurationFillsEveryFieldInOrder) {
    Configuration c = Backyard();
    // The limits are stored in pairs, lowest before highest: 40 and 90 for body 0, then 60 and 104
    // for body 1.
    c.limits = {40, 90, 60, 104};
    c.unit = 1;
    c.type = 13;
    c.modelOptions = 2;
    // 0x80 reads as an expansion count of 2, which is 0x80 >> 6.
    c.expansion = 0x80;
    c.equipment = 0x8031;
    c.pumps = {0xC3, 0x41, 0, 0, 0, 0, 0, 9};
    c.options = 0x22;
    c.alerts = 1;
    std::unique_ptr<CPoolModel> m = Model(c);
    EXPECT_EQ(m->m_bLoaded, 1);
    EXPECT_EQ(m->m_byConnectionState, 1);
    EXPECT_EQ(m->m_nConfigValue1, 7);
    EXPECT_EQ(m->m_setPointMin[0], 40);
    EXPECT_EQ(m->m_setPointMax[0], 90);
    EXPECT_EQ(m->m_setPointMin[1], 60);
    EXPECT_EQ(m->m_setPointMax[1], 104);
    EXPECT_EQ(m->m_byUnitFlag, 1);
    EXPECT_EQ(m->m_byControllerType, 13);
    EXPECT_EQ(m->m_byModelOptions, 2);
    EXPECT_EQ(m->GetExpansionCount(), 2);
    EXPECT_EQ(m->m_dwEquipment, 0x8031u);
    EXPECT_EQ(Text(m->m_strName), "Backyard");
    ASSERT_EQ(m->GetCircuitCount(), 5);
    const CPoolCircuitEntry* light = m->GetCircuit(2);
    EXPECT_EQ(light->m_nID, 10);
    EXPECT_EQ(Text(light->m_strName), "Pool Light");
    EXPECT_EQ(light->m_byFunction, 16);
    EXPECT_EQ(light->m_byGroup, 3);
    EXPECT_EQ(light->m_byNumber, 3);
    EXPECT_EQ(light->m_byPosition, 2);
    EXPECT_EQ(light->m_wRunTime, 720);
    // The configuration carries no on or off state, so a circuit has -1 until a status names it.
    EXPECT_EQ(light->m_nState, -1);
    EXPECT_EQ(light->m_pOwner, m.get());
    EXPECT_EQ(m->GetCircuit(3)->m_wRunTime, 30);
    ASSERT_EQ(m->GetColourCount(), 2);
    EXPECT_EQ(Text(m->GetColour(1)->GetText()), "Blue");
    // RGB() puts blue in the high byte, so this value is 0xFF0000.
    EXPECT_EQ(m->GetColour(1)->GetValue(), static_cast<int>(RGB(0, 0, 255)));
    // One past the end and a negative index both give null, so a caller may probe without asking
    // for the count.
    EXPECT_EQ(m->GetColour(2), nullptr);
    EXPECT_EQ(m->GetColour(-1), nullptr);
    EXPECT_EQ(m->m_pumpSlots[0], 0xC3);
    EXPECT_EQ(m->m_pumpSlots[7], 9);
    EXPECT_EQ(m->m_nOptions, 0x22);
    EXPECT_EQ(m->m_nAlertsAvailable, 1);
}

TEST_F(PoolModelTest, WithoutARecordTheModelAsksForItsConfiguration) {
    // The answer must be in place before the model exists: without a record the constructor sends
    // the request and is loaded by the time it returns.
    ServeConfiguration(Backyard());
    CPoolModel model(0, nullptr);
    EXPECT_EQ(model.m_bLoaded, 1);
    EXPECT_EQ(model.GetCircuitCount(), 5);
    WireRecord request;
    ASSERT_TRUE(controller.WaitForRecord(pool::kMsgConfiguration, &request));
    EXPECT_EQ(IntsOf(request), (std::vector<std::int32_t>{0, 0}));
}

TEST_F(PoolModelTest, AShortConfigurationKeepsTheFieldsItLacks) {
    Configuration c = Backyard();
    c.circuitCount = 1000000;  // far more than the bytes hold: no more are made than fit
    std::unique_ptr<CPoolModel> m = Model(c);
    // Five circuits are real. The bytes behind them may be read as one more, and reading ends
    // where the record does.
    EXPECT_LE(m->GetCircuitCount(), 6);
    // The false count has used up the rest, so no colours are found and the options keep their
    // initial 127.
    EXPECT_EQ(m->GetColourCount(), 0);
    EXPECT_EQ(m->m_nOptions, 127);

    // Cut inside the third circuit: two circuits, nothing after them.
    CQMMSG whole(0, 12533);
    poolrecords::Put(whole, Backyard());
    WireRecord wire = WireRecord::From(whole);
    // A string takes a four-byte length and its characters padded to a multiple of four:
    // "Backyard" needs 4 + 8 = 12. The header is 32 bytes in all.
    const std::size_t header = 4 + 8 + 4 + 4 + 12;  // value, eight bytes, flags, "Backyard"
    // A circuit has a four-byte id, a name of 4 + 4 bytes, eight single bytes and two 16-bit
    // values, which makes 24. With the count in front, two circuits take 52 bytes.
    const std::size_t circuits = 4 + 2 * (4 + 8 + 8 + 2 + 2);  // count, Spa, Pool
    // 32 + 52 + 6 = 90 bytes. The six extra hold the third circuit's id and half of its name's
    // length, so that circuit is begun but must not be kept.
    poolrecords::Received cut(poolrecords::Cut(wire, header + circuits + 6));
    CPoolModel part(0, cut.Get());
    EXPECT_EQ(part.m_bLoaded, 1);
    EXPECT_EQ(part.GetCircuitCount(), 2);
    EXPECT_EQ(part.m_nAlertsAvailable, 0);

    // Two bytes do not even hold the first value, so the model shows the values it starts with.
    poolrecords::Received empty(poolrecords::Cut(wire, 2));
    CPoolModel none(0, empty.Get());
    EXPECT_EQ(none.m_nConfigValue1, -1);
    EXPECT_EQ(Text(none.m_strName), "General");
}

TEST_F(PoolModelTest, AStatusSetsConnectionBodiesCircuitsAndWords) {
    std::unique_ptr<CPoolModel> m = Model(Backyard());
    Status s;
    s.connection = 2;
    // The flags follow the order of the checks below: freeze, remotes, pool pump delay, spa pump
    // delay, cleaner delay. The single 0 in third place would expose a shift.
    s.flags = {1, 1, 0, 1, 1};
    s.air = 81;
    s.bodies = {{78, 2, 84, 90, 3}, {99, 1, 102, 0, 1}};
    // Circuit 99 is not in the configuration. It stands between two known ones, so it must be read
    // and dropped without upsetting circuit 10 behind it.
    s.circuits = {{6, 1, 4, 5, 6, 1}, {99, 1}, {10, 100, 2, 1, 8, 0}};
    s.words = {1, 2, 3, 4, 5, 6, 2};
    // The reply to a query is taken like the status the controller sends by itself, which other
    // tests use.
    Apply(*m, poolrecords::StatusRecord(0, s, pool::kMsgStatusReply));
    EXPECT_EQ(m->m_byConnectionState, 2);
    EXPECT_TRUE(m->IsSynchronizing());
    EXPECT_FALSE(m->IsOnline());
    EXPECT_EQ(m->m_byFreezeActive, 1);
    EXPECT_EQ(m->m_byRemotesEnabled, 1);
    EXPECT_EQ(m->m_byPoolPumpDelay, 0);
    EXPECT_EQ(m->m_bySpaPumpDelay, 1);
    EXPECT_EQ(m->m_byCleanerDelay, 1);
    EXPECT_EQ(m->m_nAirTemperature, 81);
    EXPECT_EQ(m->m_waterTemperature[1], 99);
    EXPECT_EQ(m->m_heatStatus[0], 2);
    EXPECT_EQ(m->m_heatSetPoint[1], 102);
    EXPECT_EQ(m->m_coolSetPoint[0], 90);
    EXPECT_EQ(m->m_heatMode[0], 3);
    const CPoolCircuitEntry* pool = m->FindCircuit(6);
    EXPECT_EQ(pool->m_nState, 1);
    EXPECT_EQ(pool->m_byColour, 4);
    EXPECT_EQ(pool->m_byPosition, 5);
    EXPECT_EQ(pool->m_byDelay, 6);
    EXPECT_EQ(pool->m_byPending, 1);
    // The state is kept as received; 100 is not reduced to 1.
    EXPECT_EQ(m->FindCircuit(10)->m_nState, 100);
    EXPECT_EQ(m->m_statusWords[6], 2);
    EXPECT_TRUE(m->HasAlerts());

    // Other records are not statuses.
    s.connection = 1;
    // The body is a full status with connection 1, but the record's id is that of a notice, so the
    // state stays 2.
    Apply(*m, poolrecords::StatusRecord(0, s, pool::kMsgNotice));
    EXPECT_EQ(m->m_byConnectionState, 2);
}

TEST_F(PoolModelTest, AShortStatusKeepsWhatItLacks) {
    std::unique_ptr<CPoolModel> m = Model(Backyard());
    Status s;
    s.air = 60;
    s.circuits = {{6, 1}};
    WireRecord full = poolrecords::StatusRecord(0, s);
    // A full status sets the values that the cut ones must leave alone: 60 degrees and circuit 6
    // on.
    Apply(*m, full);
    s.air = 75;
    s.circuits = {{6, 0}};
    WireRecord next = poolrecords::StatusRecord(0, s);
    // 14 bytes hold the state, the byte fields and two of the temperature's four bytes. The 75 is
    // incomplete and dropped, and the circuits behind it are never reached.
    Apply(*m, poolrecords::Cut(next, 4 + 8 + 2));  // state, bytes, half the air temperature
    EXPECT_EQ(m->m_nAirTemperature, 60);
    EXPECT_EQ(m->FindCircuit(6)->m_nState, 1);
    EXPECT_EQ(m->m_byConnectionState, 1);
    // The connection state is the exception: when it is missing it falls to 0 and does not keep
    // the former 1. The temperature stays.
    Apply(*m, poolrecords::Cut(next, 3));  // not even the state
    EXPECT_EQ(m->m_byConnectionState, 0);
    EXPECT_EQ(m->m_nAirTemperature, 60);
}

TEST_F(PoolModelTest, ExtraBodiesAreReportedAndPassedOver) {
    std::unique_ptr<CPoolModel> m = Model(Backyard());
    Status s;
    // The model has room for two bodies. The other two must still be read past, or the circuits
    // and words behind them would be taken from the wrong place.
    s.bodies = {{70}, {101}, {55}, {56}};
    s.circuits = {{10, 100, 3}};
    s.words = {9, 9, 9, 9, 9, 9, 1};
    const std::size_t mark = Mark();
    Apply(*m, poolrecords::StatusRecord(0, s));
    // Two bodies are too many, yet the record causes one report, not one for each.
    EXPECT_EQ(Reports(mark, "poolsetup", 583), 1);
    EXPECT_EQ(m->m_waterTemperature[0], 70);
    EXPECT_EQ(m->m_waterTemperature[1], 101);
    EXPECT_EQ(m->FindCircuit(10)->m_nState, 100);
    EXPECT_EQ(m->FindCircuit(10)->m_byColour, 3);
    EXPECT_EQ(m->m_statusWords[0], 9);
    EXPECT_EQ(m->m_statusWords[6], 1);
}

TEST_F(PoolModelTest, OnlyAChemistryBlockOf42ValuesIsTaken) {
    std::unique_ptr<CPoolModel> m = Model(Backyard());
    // The count is written separately from the values, of which there are always 42. A wrong count
    // can thus be tried with a block that is otherwise complete.
    const auto chemistry = [](int count, std::int16_t id) {
        CQMMSG r(0, id);
        r.PutInt(count);
        for (int i = 0; i < 42; ++i) r.PutByte(static_cast<std::uint8_t>(i + 1));
        return WireRecord::From(r);
    };
    // The count of 41 alone is enough to refuse the record, although the bytes are all there.
    Apply(*m, chemistry(41, pool::kMsgChemistry));
    EXPECT_EQ(m->m_chemistry[0], 0);
    Apply(*m, chemistry(42, pool::kMsgChemistryReply));
    EXPECT_EQ(m->m_chemistry[0], 1);
    EXPECT_EQ(m->m_chemistry[41], 42);
    // Now the count is right and the last value is missing. The first value is changed to 99, so a
    // block copied in part would show; it stays 1, which means all values are taken or none.
    WireRecord cut = poolrecords::Cut(chemistry(42, pool::kMsgChemistry), 4 + 41);
    cut.data[4] = 99;
    Apply(*m, cut);
    EXPECT_EQ(m->m_chemistry[0], 1);
}

TEST_F(PoolModelTest, CircuitAvailabilityFollowsTheControllerTables) {
    // Several rows come in pairs that differ in one input. Type 13 loses circuit 20 through
    // equipment bit 1 and circuit 9 through model options 2; type 2 gains circuit 21 through
    // expansion 0x80. Number 0 and group 6 are unavailable in rows where nothing else stands
    // against them.
    const struct {
        int type, number, group, modelOptions, expansion;
        std::uint32_t equipment;
        bool available;
    } cases[] = {
        {13, 15, 0, 0, 0, 0, true},   {13, 45, 0, 0, 0, 0, false}, {13, 20, 0, 0, 0, 0, true},
        {13, 20, 0, 0, 0, 1, false},  {13, 9, 0, 0, 0, 0, true},   {13, 9, 0, 2, 0, 0, false},
        {14, 15, 0, 0, 0, 0, false},  {14, 21, 0, 0, 0, 0, false}, {1, 8, 0, 0, 0, 0, true},
        {1, 9, 0, 0, 0xC0, 0, false}, {0, 6, 0, 0, 0, 0, true},    {3, 7, 0, 0, 0, 0, false},
        {5, 10, 0, 0, 0, 0, true},    {2, 45, 0, 0, 0, 0, true},   {2, 21, 0, 0, 0x80, 0, true},
        {2, 21, 0, 0, 0, 0, false},   {7, 45, 0, 0, 0, 0, false},  {7, 45, 0, 0, 0xC0, 0, false}, {7, 35, 0, 0, 0xC0, 0, true},
        {9, 3, 0, 0, 0, 0, true},     {2, 0, 0, 0, 0, 0, false},   {2, 3, 6, 0, 0, 0, false},
    };
    for (const auto& k : cases) {
        Configuration c;
        c.type = static_cast<std::uint8_t>(k.type);
        c.modelOptions = static_cast<std::uint8_t>(k.modelOptions);
        c.expansion = static_cast<std::uint8_t>(k.expansion);
        c.equipment = k.equipment;
        // The configuration has this one circuit, so index 0 below is the circuit under test.
        c.circuits = {{1, "C", 0, static_cast<std::uint8_t>(k.group), static_cast<std::uint8_t>(k.number)}};
        std::unique_ptr<CPoolModel> m = Model(c);
        EXPECT_EQ(m->IsCircuitAvailable(m->GetCircuit(0)), k.available) << k.type << " " << k.number;
    }
}

TEST_F(PoolModelTest, NextAndPreviousAvailableCircuitsWrap) {
    Configuration c;
    c.type = 0;  // circuits 1-6
    // Number 8 lies outside type 0's range and group 6 rules out D, so only A and C take part. One
    // blocked circuit stands between them and one at the end, so each direction has to skip both
    // in turn.
    c.circuits = {{1, "A", 0, 0, 1}, {2, "B", 0, 0, 8}, {3, "C", 0, 0, 3}, {4, "D", 0, 6, 4}};
    std::unique_ptr<CPoolModel> m = Model(c);
    EXPECT_EQ(m->NextAvailableCircuit(m->FindCircuit(1))->m_nID, 3);
    EXPECT_EQ(m->NextAvailableCircuit(m->FindCircuit(3))->m_nID, 1);  // past the never-available one
    // Going back from A wraps to the end of the list, passes D and stops at C.
    EXPECT_EQ(m->PrevAvailableCircuit(m->FindCircuit(1))->m_nID, 3);
    EXPECT_EQ(m->PrevAvailableCircuit(m->FindCircuit(3))->m_nID, 1);
    c.circuits = {{1, "A", 0, 0, 1}, {2, "B", 0, 0, 8}};
    std::unique_ptr<CPoolModel> lone = Model(c);
    // With A as the only available circuit the search comes round to its start and gives null, not
    // A itself. A caller can take null as "no other".
    EXPECT_EQ(lone->NextAvailableCircuit(lone->FindCircuit(1)), nullptr);
    EXPECT_EQ(lone->PrevAvailableCircuit(lone->FindCircuit(1)), nullptr);
    EXPECT_EQ(lone->NextAvailableCircuit(nullptr), nullptr);
}

TEST_F(PoolModelTest, TheProgramTableIsSmallerOnTypes13And14) {
    Configuration c;
    // Eleven circuits have a run time of 60 and the twelfth has 720.
    for (int i = 0; i < 12; ++i)
        c.circuits.push_back({i + 1, "C", 0, 0, static_cast<std::uint8_t>(i + 1), static_cast<std::int16_t>(i < 11 ? 60 : 720)});
    c.type = 14;
    // The argument is a number of programs that counts together with the circuits. For the same
    // circuits type 14 is full at 1 and type 2 only at 88, so type 2 has room for 87 more.
    EXPECT_TRUE(Model(c)->IsProgramTableFull(1));
    EXPECT_FALSE(Model(c)->IsProgramTableFull(0));
    c.type = 2;
    EXPECT_FALSE(Model(c)->IsProgramTableFull(1));
    EXPECT_FALSE(Model(c)->IsProgramTableFull(87));
    EXPECT_TRUE(Model(c)->IsProgramTableFull(88));
}

TEST_F(PoolModelTest, ListOperations) {
    Configuration c;
    // The third number is the function's group and the last one the position: L2 is at 1, while L1
    // and L3 share 2. F is in group 2 and must stay out of the list.
    c.circuits = {{1, "L1", 16, 3, 1, 720, 0, 2}, {2, "L2", 5, 3, 2, 720, 0, 1}, {3, "L3", 16, 3, 3, 720, 0, 2},
                  {4, "F", 0, 2, 4}};
    std::unique_ptr<CPoolModel> m = Model(c);
    PoolCircuitList lights;
    m->CollectGroup(lights, 3);
    ASSERT_EQ(lights.size(), 3u);
    // Sorting turns L1, L2, L3 into L2, L3, L1. Callers must not count on equal positions keeping
    // their order.
    CPoolModel::SortByPosition(lights);
    EXPECT_EQ(lights[0]->m_nID, 2);
    EXPECT_EQ(lights[1]->m_nID, 3);  // equal positions end up reversed
    EXPECT_EQ(lights[2]->m_nID, 1);
    // Only the first entry with the function moves: L3 goes ahead of L2, and L1 stays last
    // although its function is 16 too.
    CPoolModel::MoveFunctionToFront(lights, 16);
    EXPECT_EQ(lights[0]->m_nID, 3);
    EXPECT_EQ(lights[1]->m_nID, 2);
    // No entry has function 77, so the order is left as it was.
    CPoolModel::MoveFunctionToFront(lights, 77);
    EXPECT_EQ(lights[0]->m_nID, 3);
    EXPECT_EQ(m->FindCircuitByNumber(4)->m_nID, 4);
    // The model searches its own circuits in configuration order and finds L1, whatever the sorted
    // list looks like.
    EXPECT_EQ(m->FindCircuitByFunction(16)->m_nID, 1);
    EXPECT_EQ(m->FindCircuit(9), nullptr);
    EXPECT_EQ(m->FindCircuitByNumber(9), nullptr);
}

TEST_F(PoolModelTest, Texts) {
    Configuration c = Backyard();
    // Three models cover the branches: f with the plain configuration, p with other units, a heat
    // pump and chemistry, b without bodies. Each is built from the configuration of that moment,
    // so f has to be made before c is changed.
    std::unique_ptr<CPoolModel> f = Model(c);
    c.unit = 1;
    c.equipment = CPoolModel::kHeatPump | CPoolModel::kChemistryController;
    // The body names are cut and recased: "high temp" becomes "High" and "LOW TEMP" becomes "Low".
    // Circuit 3 has an empty name on purpose, for the pump label.
    c.circuits = {{1, "high temp", 1, 1, 1}, {6, "LOW TEMP", 2, 0, 6}, {3, "", 0, 2, 3}};
    c.pumps = {0xC3, 0x87, 0x44, 0x05};
    std::unique_ptr<CPoolModel> p = Model(c);
    Configuration bare;
    bare.circuits = {{3, "Jets", 0, 2, 3}};
    // The same pump byte as in p, but here circuit number 3 has a name. The label is then "Jets";
    // in p, where the name is empty, it falls back to "VS".
    bare.pumps = {0xC3};
    std::unique_ptr<CPoolModel> b = Model(bare);
    // Bytes 1 to 4 are two values, high byte first: 2 * 256 + 238 = 750, shown as 7.50, and 2 *
    // 256 + 188 = 700. The leading 0 only fills index 0, which the loop leaves out.
    for (int i = 1; i <= 4; ++i) p->m_chemistry[i] = std::vector<int>{0, 2, 238, 2, 188}[i];
    p->m_byFreezeActive = 1;

    // The texts are made when the table is built, so the chemistry and the freeze flag have to be
    // set above it. The table includes the fallbacks: 255 degrees is "--", heat status 7 is "Off"
    // and function 140 is "None".
    const struct {
        CQMString text;
        const char* expected;
    } cases[] = {
        {f->TemperatureText(255), "--"},          {f->TemperatureText(82), "82 F"},
        {p->TemperatureText(28), "28 C"},         {f->PhOrpText(), "--"},
        {p->PhOrpText(), "7.50 / 700"},           {f->HeatModeText(0), "Off"},
        {f->HeatModeText(1), "Solar Only"},       {p->HeatModeText(1), "H.Pump Only"},
        {f->HeatModeText(2), "Solar Pref"},       {p->HeatModeText(2), "H.Pump Pref"},
        {f->HeatModeText(3), "Heater"},           {f->HeatModeText(4), "Don't Change"},
        {f->HeatStatusText(1), "Solar On"},       {p->HeatStatusText(1), "H.Pump On"},
        {f->HeatStatusText(2), "Heater On"},      {f->HeatStatusText(3), "Heater/Solar On"},
        {p->HeatStatusText(3), "Heater/H.P. On"}, {f->HeatStatusText(0), "Off"},
        {f->HeatStatusText(7), "Off"},            {f->SecondHeatSourceText(), "Solar"},
        {p->SecondHeatSourceText(), "H.Pump"},    {CPoolModel::EnabledText(1), "Enabled"},
        {CPoolModel::EnabledText(0), "Disabled"}, {f->FreezeText(), "No"},
        {p->FreezeText(), "Yes"},                 {f->PoolBodyName(), "Pool"},
        {f->SpaBodyName(), "Spa"},                {p->PoolBodyName(), "Low"},
        {p->SpaBodyName(), "High"},               {b->PoolBodyName(), "Pool"},
        {b->SpaBodyName(), "Spa"},                {b->PumpLabel(0), "Jets"},
        {p->PumpLabel(0), "VS"},                  {p->PumpLabel(1), "VS"},
        {p->PumpLabel(2), "VSF"},                 {p->PumpLabel(3), "VF"},
        {f->FunctionText(128), "Solar Active"},   {f->FunctionText(136), "Decrement Pump Speed"},
        {f->FunctionText(155), "Pool Heater"},    {f->FunctionText(159), "Freeze"},
        {f->FunctionText(2), "Cleaner"},          {f->FunctionText(140), "None"},
    };
    for (const auto& k : cases) EXPECT_EQ(Text(k.text), k.expected);
    // Labels "VS" and "VSF" count as variable pumps, "VF" does not.
    EXPECT_TRUE(p->IsVariablePump(0));
    EXPECT_TRUE(p->IsVariablePump(2));
    EXPECT_FALSE(p->IsVariablePump(3));
}

TEST_F(PoolModelTest, CommandsGoOutFromSenderZero) {
    std::unique_ptr<CPoolModel> m = Model(Backyard());
    CPoolCircuitEntry* light = m->FindCircuit(10);
    const std::size_t mark = Mark();
    // Any value but zero means on: the 5 is stored and sent as 1.
    m->SetCircuitOn(light, 5);
    EXPECT_EQ(light->m_nState, 1);
    // Without a circuit nothing is sent, which the count of one record per message confirms below.
    m->SetCircuitOn(nullptr, 1);
    // The colour command also carries the entry's position and delay, so these are set first to be
    // recognised as the 2 and 3 in the record.
    light->m_byPosition = 2;
    light->m_byDelay = 3;
    m->SetLightColour(light, 4);
    m->SetLightColour(nullptr, 4);
    // The -1 marks a change that came from the controller; sending it back would only echo it.
    m->SetRunTime(light, -1, 45);  // told by a record: stored only
    EXPECT_EQ(light->m_wRunTime, 45);
    m->SetRunTime(light, 0, 45);   // unchanged: nothing to send
    m->SetRunTime(light, 0, 90);
    EXPECT_EQ(light->m_wRunTime, 90);
    const std::vector<std::pair<std::int16_t, std::vector<std::int32_t>>> expected = {
        {pool::kMsgSetCircuit, {0, 10, 1}},
        {pool::kMsgLightSettings, {0, 10, 4, 2, 3}},
        {pool::kMsgSetRunTime, {0, 10, 90}},
    };
    for (const auto& [id, ints] : expected) {
        const std::vector<WireRecord> sent = SentSince(mark, id);
        // Exactly one record of each kind: the null calls, the stored run time and the unchanged
        // one must not have added any.
        ASSERT_EQ(sent.size(), 1u) << id;
        EXPECT_EQ(sent[0].senderId, 0);
        EXPECT_EQ(IntsOf(sent[0]), ints);
    }
}

TEST_F(PoolModelTest, DelaysAndRemotesAreQueries) {
    std::unique_ptr<CPoolModel> m = Model(Backyard());
    std::vector<std::vector<std::int32_t>> asked;
    // The answers are set up before the calls, since both calls wait for one. The controller
    // replies to the asking sender with the next message id and an empty body.
    for (std::int16_t id : {pool::kMsgCancelDelays, pool::kMsgEnableRemotes})
        controller.OnRequest(id, [id](const WireRecord& r) { return std::vector<WireRecord>{{r.senderId, static_cast<std::int16_t>(id + 1), {}}}; });
    EXPECT_TRUE(m->CancelDelays());
    // The argument is a yes or no, so the 7 goes out as 1.
    EXPECT_TRUE(m->EnableRemotes(7));
    WireRecord request;
    ASSERT_TRUE(controller.WaitForRecord(pool::kMsgCancelDelays, &request));
    EXPECT_EQ(IntsOf(request), (std::vector<std::int32_t>{0}));
    // A query needs a sender other than 0 for its answer to find the way back; plain commands go
    // out from 0.
    EXPECT_NE(request.senderId, 0);
    ASSERT_TRUE(controller.WaitForRecord(pool::kMsgEnableRemotes, &request));
    EXPECT_EQ(IntsOf(request), (std::vector<std::int32_t>{0, 1}));
}

}  // namespace
