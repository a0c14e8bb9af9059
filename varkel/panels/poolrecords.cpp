/*
 * Writes a pool controller's state into records field by field, for the service that answers and
 * pushes them. The order and width of the Put calls are the layout itself, so a field without a
 * value is still written, as zero or a substitute. Lists are preceded by their count. The
 * functions append to the record they are given and leave sending to the caller.
 */
#include "varkel/panels/poolrecords.h"

#include "common/qmmsg.h"
#include "varkel/pool/poolcontroller.h"

namespace poolrecords {
namespace {

constexpr int kNoTemperature = 255;
constexpr int kDimmer = 8;
constexpr int kConnected = 1, kServiceMode = 3, kOffline = 0;

// Keeps the low eight bits: 255 stays 255, 256 becomes 0.
std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

}  // namespace

void PutConfiguration(CQMMSG& record, CPoolController& pool) {
    record.PutInt(pool.ID());
    for (int id : {CPoolController::kPoolSPMin, CPoolController::kPoolSPMax, CPoolController::kSpaSPMin, CPoolController::kSpaSPMax})
        record.PutByte(Byte(pool.ToControllerTemp(pool.StatusInt(id))));
    record.PutByte(Byte(pool.Celsius()));
    const int type = pool.DeviceType();
    // The type travels as two bytes, low one first: 0x0105 goes out as 5, then 1.
    record.PutByte(Byte(type & 0xFF));
    record.PutByte(Byte(type >> 8));
    record.PutByte(0);
    record.PutInt(pool.FeatureFlags());
    record.PutString(pool.Name());
    const int n = pool.NCircuits();
    record.PutInt(n);
    for (int i = 0; i < n; ++i) {
        CPoolCircuit* circuit = pool.Circuit(i);
        record.PutInt(circuit->id);
        record.PutString(pool.CircuitName(circuit));
        for (int value : {circuit->flags, circuit->type, circuit->group, 0, circuit->colorSet, circuit->colorPosition, circuit->swimDelay,
                          circuit->deviceId})
            record.PutByte(Byte(value));
        record.PutShort(static_cast<std::int16_t>(circuit->eggTimerMinutes));
        record.PutByte(0);
        record.PutByte(0);
    }
    // When there is no colour set, a zero int takes its place.
    if (!pool.GetColorSet(&record)) record.PutInt(0);
    CQMMSG pumps(0, 0);
    // The assignments go into a scratch record first and count only if they are exactly eight
    // bytes; otherwise eight zeros keep the layout's length.
    const bool slots = pool.GetPumpAssignments(&pumps) && pumps.DataSize() == 8;
    for (int slot = 0; slot < 8; ++slot) record.PutByte(slots ? pumps.Data()[slot] : 0);
    // A controller that keeps an alert list has the equipment pages.
    CQMMSG alerts(0, 0);
    // Only the result matters here; the alerts themselves are discarded.
    const bool extended = pool.GetErrors(&alerts) != 0;
    // With the equipment pages the word is 0x1E | 0x40 = 0x5E, without them 0x1E.
    record.PutInt(kOptions | (extended ? kExtendedEquipment : 0));
    record.PutInt(extended ? 1 : 0);
}

void PutStatus(CQMMSG& record, CPoolController& pool) {
    const bool online = pool.Online();
    // Offline outranks the service bit: 0 when offline, else 3 if the low bit of the device data
    // is set, else 1.
    record.PutInt(!online ? kOffline : (pool.DeviceData() & 1) ? kServiceMode : kConnected);
    for (int value : {pool.FreezeMode(), pool.RemotesEnable(), pool.PoolDelay(), pool.SpaDelay(), pool.CleanerDelay(), 0, 0, 0})
        record.PutByte(Byte(value));
    // Offline, the air and water temperatures are replaced by 255, while heating states, modes and
    // set points are still sent as the controller holds them.
    record.PutInt(online ? pool.StatusInt(CPoolController::kAirTemp) : kNoTemperature);
    record.PutInt(2);
    const int water[] = {CPoolController::kPoolTemp, CPoolController::kSpaTemp};
    const int heating[] = {CPoolController::kPoolHeating, CPoolController::kSpaHeating};
    const int setPoint[] = {CPoolController::kPoolHeatSP, CPoolController::kSpaHeatSP};
    const int mode[] = {CPoolController::kPoolHeatMode, CPoolController::kSpaHeatMode};
    for (int body = 0; body < 2; ++body) {
        record.PutInt(body);
        record.PutInt(online ? pool.StatusInt(water[body]) : kNoTemperature);
        record.PutInt(pool.StatusInt(heating[body]));
        record.PutInt(pool.StatusInt(setPoint[body]));
        // Body 0 alone has a cooling set point; body 1 sends 0 to keep both entries the same
        // length.
        record.PutInt(body == 0 ? pool.StatusInt(CPoolController::kPoolCoolSP) : 0);
        record.PutInt(pool.StatusInt(mode[body]));
    }
    const int n = pool.NCircuits();
    record.PutInt(n);
    for (int i = 0; i < n; ++i) {
        CPoolCircuit* circuit = pool.Circuit(i);
        record.PutInt(circuit->id);
        // A dimmer that is on at 40 sends 40, another circuit that is on sends 1, and one that is
        // off sends 0 whatever its level.
        record.PutInt(!circuit->IsOn() ? 0 : circuit->type == kDimmer ? circuit->level : 1);
        for (int value : {circuit->colorSet, circuit->colorPosition, circuit->swimDelay, circuit->delay}) record.PutByte(Byte(value));
    }
    for (int word : {0, 0, kNoTemperature, 0, 0, 0, 0}) record.PutInt(word);
}

// Five of the ints come from the item; the sixth and eighth are 0 and the seventh is the fixed
// kHeatUnchanged.
void PutProgram(CQMMSG& record, const CPoolScheduleItem& item) {
    constexpr int kHeatUnchanged = 4;
    for (int value : {item.programNumber, item.circuitId, item.startMinutes, item.stopMinutes, item.days, 0, kHeatUnchanged, 0})
        record.PutInt(value);
}

}  // namespace poolrecords
