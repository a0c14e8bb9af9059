// Pool records from the controller, read as the pool pages read them: the first byte picks the
// record, the rest is its data. A configuration makes a new model; status and chemistry records
// go to the latest one, whose lookups and texts then run over what they set.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "fuzz/fuzzrecord.h"

namespace {

enum Pick : std::uint8_t { kConfiguration, kStatus, kChemistry, kPrograms, kPicks };

void Exercise(const CPoolModel& model) {
    for (int i = 0; i < model.GetCircuitCount(); ++i) {
        const CPoolCircuitEntry* circuit = model.GetCircuit(i);
        model.IsCircuitAvailable(circuit);
        model.NextAvailableCircuit(circuit);
        model.PrevAvailableCircuit(circuit);
    }
    for (int slot = 0; slot < CPoolModel::kPumpSlots; ++slot) model.PumpLabel(slot);
    model.PhOrpText();
    model.PoolBodyName();
    model.SpaBodyName();
    model.TemperatureText(model.m_nAirTemperature);
    for (int mode : model.m_heatMode) model.HeatModeText(mode);
    for (int status : model.m_heatStatus) model.HeatStatusText(status);
    model.IsProgramTableFull(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || !FuzzRecord::Fits(size - 1)) return 0;
    static constexpr std::int16_t kIds[] = {pool::kMsgConfigurationReply, pool::kMsgStatus, pool::kMsgChemistry,
                                            pool::kMsgPrograms + 1};
    const Pick pick = static_cast<Pick>(data[0] % kPicks);
    FuzzRecord record(kIds[pick], data + 1, size - 1);

    static std::unique_ptr<CPoolModel> model;
    switch (pick) {
        case kConfiguration: model = std::make_unique<CPoolModel>(0, record.Get()); break;
        case kStatus:
            if (model) model->ReadStatus(record.Get());
            break;
        case kChemistry:
            if (model) model->ReadChemistry(record.Get());
            break;
        case kPrograms: {
            std::vector<std::unique_ptr<CPoolProgramEntry>> programs;
            CPoolProgramEntry::ReadList(record.Get(), programs);
            break;
        }
        default: break;
    }
    if (model) Exercise(*model);
    return 0;
}
