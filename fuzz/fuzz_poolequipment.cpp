// The replies of the pool's equipment views, read as the views read them: the first byte picks
// the record, the rest is its data. Each reader's fields then run through the views' arithmetic.
#include <cstddef>
#include <cstdint>

#include "brevant/pages/control/pool/chemstatusblock.h"
#include "brevant/pages/control/pool/chlorinatorstatus.h"
#include "brevant/pages/control/pool/poolchempage.h"
#include "brevant/pages/control/pool/poolchlorinatorpage.h"
#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/pumpstatus.h"
#include "fuzz/fuzzrecord.h"

namespace {

// The values index kIds, so both must keep the same order; kPicks stays last because it serves as
// their count.
enum Pick : std::uint8_t { kChemistry, kChlorinator, kPump, kPicks };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Past this check there is a first byte to read, and size - 1 cannot wrap below zero.
    if (size < 1 || !FuzzRecord::Fits(size - 1)) return 0;
    static constexpr std::int16_t kIds[] = {pool::kMsgChemistryReply, pool::kMsgChlorinatorStatus + 1,
                                            pool::kMsgPumpStatusReply};
    // The remainder keeps every byte within kIds: 7 % 3 is 1, the chlorinator.
    const Pick pick = static_cast<Pick>(data[0] % kPicks);
    FuzzRecord record(kIds[pick], data + 1, size - 1);
    switch (pick) {
        case kChemistry: {
            // Being static, the block outlives the call, so each chemistry record is read into the
            // object that earlier inputs used.
            static ChemStatusBlock block;
            block.Read(record.Get());
            CPoolChemPage::SaturationText(block.SaturationIndex());
            CPoolChlorinatorPage::SaltBarPosition(SaltUnitsToPpm(block.SaltUnits()));
            break;
        }
        case kChlorinator: {
            ChlorinatorStatus status;
            // The arithmetic below runs only on a record that Read accepted.
            if (!status.Read(record.Get())) break;
            const int ppm = SaltUnitsToPpm(status.saltUnits);
            CPoolChlorinatorPage::SaltBarPosition(ppm);
            CPoolChlorinatorPage::SaltBandColour(ppm);
            CPoolChlorinatorPage::HoursText(status.superChlorinateHours, 100);
            break;
        }
        case kPump: {
            PumpStatus status;
            status.Read(record.Get());
            break;
        }
        // Not reached, since the remainder is always below kPicks.
        default: break;
    }
    return 0;
}
