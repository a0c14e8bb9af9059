// The polling cycle: the controller's configuration first, then its rounds of temperatures,
// clock and lights. Each step that queues something ends the turn.
#include "drivers/pooldrv/pentaircontroller.h"
#include "drivers/pooldrv/poolnames.h"
#include "varkel/runtime/timeserver.h"

namespace {

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

}  // namespace

// Runs just before the first custom name is asked for, and so again with each refresh round. The
// queries all enter the queue in one turn, and ProcessStatusQuery adds nothing until that queue is
// empty.
void CPentairController::QueueBasicConfiguration() {
    const bool intelliTouch = IsIntelliTouch();
    Query(197, 5);
    Query(253, 252);
    Query(222, 30);
    Query(221, 29);
    for (int remote = 0; remote < (intelliTouch ? 4 : 2); ++remote) Query(224, 32, {Byte(remote)});
    Query(214, 22);
    Query(226, 34);
    Query(225, 33);
    Query(227, 35);
    Query(232, 40);
    if (intelliTouch)
        for (int macro = 0; macro < 10; ++macro) Query(233, 41, {Byte(macro)});
}

int CPentairController::ProcessStatusQuery() {
    // Without a known model the family limits would be guesses, so polling waits for it. Model 10
    // is not polled at all.
    if (m_nModel == pentair::kModelUnknown || m_nModel == 10) return 1;
    const pentair::CFamily& family = Family();
    // Pump flags are left out of the refresh; names, circuits and programs are asked for again.
    if (m_refreshRound.Elapsed() >= kRefreshMs) {
        m_refreshRound.Restart();
        m_nameFlags.fill(kDue);
        m_circuitFlags.fill(kDue);
        m_bPrograms = true;
    }
    // One step at a time: earlier queries must leave the queue before another is added.
    if (m_sender.NQueries()) return 1;
    // Each turn scans from the first pump again. If a short reply reveals a VSF pump, OnPumpConfig
    // marks it due once more and the next scan asks with 219 instead of 216.
    for (int pump = 0; pump < family.pumps; ++pump) {
        std::uint8_t& flag = m_pumpFlags[static_cast<std::size_t>(pump)];
        if (flag != kDue) continue;
        if (m_bExtendedPumps) Query(219, 27, {Byte(pump + 1)});
        else Query(216, 24, {Byte(pump + 1)});
        flag = kAsked;
        return 1;
    }
    for (int j = 0; j < family.customNames; ++j) {
        std::uint8_t& flag = m_nameFlags[static_cast<std::size_t>(j)];
        if (flag != kDue) continue;
        if (j == 0) QueueBasicConfiguration();
        Query(202, 10, {Byte(j)});
        flag = kAsked;
        return 1;
    }
    for (int k = 0; k < family.circuits; ++k) {
        std::uint8_t& flag = m_circuitFlags[static_cast<std::size_t>(k)];
        if (flag != kDue) continue;
        // Circuits are numbered from 1 on the bus but their flags from 0, so index 0 asks for
        // circuit 1.
        Query(203, 11, {Byte(k + 1)});
        flag = kAsked;
        return 1;
    }
    if (m_bPrograms) {
        m_bPrograms = false;
        // IntelliTouch allows 99 programs, so it is asked which exist; the other families have
        // every program marked due and queried in turn.
        if (IsIntelliTouch()) {
            Query(239, 47, {16});
            return 1;
        }
        std::fill_n(m_programFlags.begin(), family.programs, kDue);
    }
    for (int k = 0; k < family.programs; ++k) {
        std::uint8_t& flag = m_programFlags[static_cast<std::size_t>(k)];
        if (flag != kDue) continue;
        Query(209, 17, {Byte(k + 1)});
        flag = kAsked;
        return 1;
    }
    // The timed polls from here on are reached once no configuration flag is due. Their order is
    // their priority, since each one that queues a query returns.
    if (m_heatPoll.Elapsed() >= kMinuteMs) {
        m_heatPoll.Restart();
        Query(200, 8);
        return 1;
    }
    for (int pump = 0; pump < family.pumps; ++pump) {
        CQMTimer& poll = m_pumpPolls[static_cast<std::size_t>(pump)];
        // OnPumpStatus restarts this timer as well, so a status that arrives by itself postpones
        // the query.
        if (!PumpPresent(pump) || poll.Elapsed() < kPumpPollMs) continue;
        poll.Restart();
        Query(215, 23, {Byte(pump + 1)});
        return 1;
    }
    // The clock waits until no control command is queued, and the flag is cleared so that it is
    // sent once per request.
    if (m_bSetClock && m_sender.NControl() == 0) {
        m_bSetClock = false;
        const CQMTime now = CTimeServer::LocalTime();
        // The core counts weekdays from Monday; the device's bit 0 is Sunday.
        m_sender.QueueControl(Command(133, 1,
                                      {Byte(now.Hour()), Byte(now.Minute()), Byte(1 << ((now.DayOfWeek() + 1) % 7)), Byte(now.Day()),
                                       Byte(now.Month()), Byte(now.Year() - 2000), 0, Byte(CTimeServer::DSTAuto())}));
        return 1;
    }
    if (IsIntelliTouch() && m_dimmerRound.Elapsed() >= kDimmerMs) {
        // Restarted before the search, so one dimmer at most is asked per round. Its flag stays
        // down until the lights poll raises them all again.
        m_dimmerRound.Restart();
        for (int i = 0; i < NCircuits(); ++i) {
            CPoolCircuit* circuit = Circuit(i);
            const int number = circuit->deviceId;
            // The range test must precede the flag lookup, which is indexed by number - 1.
            if (circuit->type != pool::kDimmer || number < 1 || number > 50 || !m_dimmerFlags[static_cast<std::size_t>(number - 1)]) continue;
            m_dimmerFlags[static_cast<std::size_t>(number - 1)] = false;
            Query(235, 43, {Byte(number)});
            return 1;
        }
    }
    if (m_lightsRound.Elapsed() >= kMinuteMs) {
        m_lightsRound.Restart();
        m_bLights = true;
    }
    if (m_bLights) {
        m_bLights = false;
        // IntelliTouch needs two queries because its twelve positions come in halves. A controller
        // that fails this test falls through to the polls below in the same turn.
        if (IsIntelliTouch() || (IsEasyTouch() && m_nVersion >= 2010)) {
            Query(231, 39, {0});
            if (IsIntelliTouch()) Query(231, 39, {1});
            m_dimmerFlags.fill(true);
            return 1;
        }
    }
    if (m_chlorinatorRound.Elapsed() >= kMinuteMs) {
        m_chlorinatorRound.Restart();
        Query(217, 25);
        return 1;
    }
    if (HasChemistry() && m_chemRound.Elapsed() >= kChemPollMs) {
        m_chemRound.Restart();
        Query(19, 147);
        return 1;
    }
    if (IsIntelliTouch() && HasHeatPump() && m_heatPumpRound.Elapsed() >= kHeatPumpPollMs) {
        m_heatPumpRound.Restart();
        Query(208, 16);
        return 1;
    }
    return 1;
}
