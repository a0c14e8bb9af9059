// Security records from the controller, read as the panel's partition model reads them: the
// first byte picks a partition definition (1006/1091), which replaces the model, or a status
// reply 1014 or change notice 1002 for the model that earlier inputs built.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/pages/security/securitypartition.h"
#include "common/qmmsg.h"

namespace {

class Reader : public CObjectSink {
public:
    explicit Reader(CSecurityPartition** model) : m_model(model) {}
    int NotifyState(int, int, void*) override { return 1; }
    // Reads everything a window would.
    int NotifyState(int, int) override {
        CSecurityPartition* p = *m_model;
        p->GetCurrentModeName();
        p->GetCurrentModeIndex();
        p->IsReady();
        for (int i = 0; i < p->GetFaultCount(); ++i) p->GetFault(i);
        for (int i = 0; i < p->GetModeCount(); ++i) p->GetMode(i);
        return 1;
    }

private:
    CSecurityPartition** m_model;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size - 1 > static_cast<std::size_t>(CQMMSG::MaxDataSize())) return 0;
    static constexpr std::int16_t kIds[] = {CSecurityPartition::kMsgDefinition, CSecurityPartition::kMsgStatus,
                                            CSecurityPartition::kMsgChanged};
    const std::int16_t id = kIds[data[0] % std::size(kIds)];
    std::vector<std::uint32_t> words((sizeof(QMT_HEADER) + size - 1 + 3) / 4);
    QMT_HEADER header{1, id, static_cast<std::int32_t>(size - 1)};
    std::memcpy(words.data(), &header, sizeof header);
    if (size > 1) std::memcpy(reinterpret_cast<std::uint8_t*>(words.data()) + sizeof header, data + 1, size - 1);
    CQMMSG record(reinterpret_cast<const QMT_HEADER*>(words.data()));

    static std::unique_ptr<CSecurityPartition> model = std::make_unique<CSecurityPartition>(nullptr);
    static CSecurityPartition* current = model.get();
    static Reader reader(&current);
    if (id == CSecurityPartition::kMsgDefinition) {
        model->RemoveSink(&reader);
        model = std::make_unique<CSecurityPartition>(&record);
        current = model.get();
        model->AddSink(&reader);
        reader.NotifyState(0, 0);
    } else {
        model->OnMessage(&record);
    }
    return 0;
}
