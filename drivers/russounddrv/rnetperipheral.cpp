#include "drivers/russounddrv/rnetperipheral.h"

#include <string>

#include "common/qmmsg.h"
#include "drivers/russounddrv/rnetframe.h"
#include "varkel/runtime/serverhost.h"

namespace {

constexpr int kMinData = 5;
constexpr int kMaxData = 68;
constexpr int kEveryTimeField = 44;

int Slot(int field) {
    for (std::size_t i = 0; i < CRNETPeripheral::kFields.size(); ++i)
        if (CRNETPeripheral::kFields[i] == field) return static_cast<int>(i);
    return -1;
}

}  // namespace

CRNETPeripheral::CRNETPeripheral(CSystemComponentDef* def) : CAudioKeypad(def), CTraceProducer(TypeName()) {}

CRNETPeripheral::~CRNETPeripheral() = default;

int CRNETPeripheral::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CSystemComponent::ReadData(file, version) ? 1 : 0;
}

int CRNETPeripheral::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CSystemComponent::WriteData(file, version) ? 1 : 0;
}

const CQMString& CRNETPeripheral::Text(int field) const {
    static const CQMString kNone;
    const int slot = Slot(field);
    return slot < 0 ? kNone : m_texts[static_cast<std::size_t>(slot)];
}

void CRNETPeripheral::OnComponentIdle() {
    CSystemComponent::OnComponentIdle();
    if (!m_bChanged) return;
    for (int i = 0, n = NSinks(); i < n; ++i) {
        const CSink sink = Sink(i);
        CQMMSG msg(sink.nSinkID, kNowPlaying, 0, 1);
        GetStatus(sink.pClient, &msg);
        CServerHost::SendToClient(sink.pClient, sink.nSinkID, msg);
    }
    m_bChanged = 0;
}

int CRNETPeripheral::GetStatus(CServerClient*, CQMMSG* msg) {
    if (!msg) return 0;
    msg->PutInt(0);
    for (int field : {6, 2, 4, 1}) msg->PutString(Text(field));
    msg->PutInt(m_bChanged);
    msg->PutString(Text(kEveryTimeField));
    return 1;
}

int CRNETPeripheral::ProcessMessage(const std::uint8_t* bytes, int length) {
    const RNETFrame frame(bytes, length);
    // The text must lie whole inside the message.
    const int dataLength = frame.Body(4);
    if (frame.DisplayTextFor(false) != DeviceNetID() || dataLength < kMinData || dataLength > kMaxData ||
        dataLength > length - 15 || !frame.BodyHas(9, dataLength - 4))
        return 0;
    const std::string chars(reinterpret_cast<const char*>(frame.BodyAt(9)), static_cast<std::size_t>(dataLength - 4));
    const std::string shown = chars.c_str();
    const int field = frame.Data(1) & 0x3F;
    if (TraceOn()) Trace("TEXT(%d): %s", field, shown.c_str());
    const int slot = Slot(field);
    if (slot < 0) return 1;
    CQMString& stored = m_texts[static_cast<std::size_t>(slot)];
    const CQMString text(shown.c_str());
    if (field == kEveryTimeField || !(stored == text)) {
        stored = text;
        m_bChanged = 1;
    }
    return 1;
}
