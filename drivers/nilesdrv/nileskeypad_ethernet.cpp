#include "drivers/nilesdrv/nileskeypad_ethernet.h"

#include <algorithm>
#include <cctype>

#include "common/qmmsg.h"
#include "drivers/nilesdrv/nilesics_eth.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/house/wndlayout.h"

namespace {

constexpr const char* kSource = "nileskeypad";
constexpr std::uint8_t kCmdKey = 6;
constexpr std::uint8_t kCmdText = 17;
constexpr std::uint8_t kCmdConfig = 3;
constexpr std::uint8_t kCmdClose = 19;
constexpr std::uint8_t kCmdPopup = 131;
constexpr int kMaxText = 31;
constexpr int kMaxQueryText = 63;
constexpr int kPopupClearsPage = 5;
constexpr int kUniversalFlags = 0x4000;
constexpr int kSearchType = 96;

// Holds the keypad lock for a scope.
class KeypadLock {
public:
    KeypadLock(CQMCritical& critical, int line) : m_critical(critical) { m_critical.QMLock(kSource, line); }
    ~KeypadLock() { m_critical.QMUnlock(); }
    KeypadLock(const KeypadLock&) = delete;
    KeypadLock& operator=(const KeypadLock&) = delete;

private:
    CQMCritical& m_critical;
};

platform::SocketAddress AddressOf(const std::uint8_t ip[4], std::uint16_t port) {
    return platform::MakeSocketAddress(ip[0], ip[1], ip[2], ip[3], port);
}

}  // namespace

CNilesKeypad_Ethernet::CNilesKeypad_Ethernet(CSystemComponentDef* def) : CAudioKeypad(def), CTraceProducer(def->TypeName()) {}

CNilesKeypad_Ethernet::~CNilesKeypad_Ethernet() {
    m_pPage.reset();
    m_pStatic.reset();
}

CNilesGXR2_Ethernet* CNilesKeypad_Ethernet::Controller(int* slot) const {
    CSystem* system = CSystem::Instance();
    if (!system) return nullptr;
    for (int i = 0; i < system->NAudioZoneCtlr(); ++i) {
        auto* controller = dynamic_cast<CNilesGXR2_Ethernet*>(system->AudioZoneCtlr(i));
        if (!controller || controller->ComponentType() != CNilesGXR2_Ethernet::kType) continue;
        if (const int found = controller->KeypadSlot(ID())) {
            if (slot) *slot = found;
            return controller;
        }
    }
    return nullptr;
}

void CNilesKeypad_Ethernet::SendKey(int code) {
    int slot = 0;
    CNilesGXR2_Ethernet* controller = Controller(&slot);
    if (!controller) return;
    auto packet = std::make_unique<CGXR2Packet>(kCmdKey, slot, slot + 128, controller->UnitAddress(0));
    packet->Add(static_cast<std::uint8_t>(code));
    packet->Add(0);
    controller->QueuePacket(std::move(packet));
}

void CNilesKeypad_Ethernet::SendText(const std::string& text) {
    int slot = 0;
    CNilesGXR2_Ethernet* controller = Controller(&slot);
    if (!controller) return;
    auto packet = std::make_unique<CGXR2Packet>(kCmdText, slot, slot + 128, controller->UnitAddress(0));
    const std::string sent = text.substr(0, kMaxText);
    packet->Add(reinterpret_cast<const std::uint8_t*>(sent.data()), static_cast<int>(sent.size()));
    packet->Add(0);
    controller->QueuePacket(std::move(packet));
}

// Only to a unit the system reported from: an address inside a page or status is not trusted.
void CNilesKeypad_Ethernet::QueryPage(const NilesAddressRecord& record, const std::uint8_t* data, const std::string& text) {
    int slot = 0;
    CNilesGXR2_Ethernet* controller = Controller(&slot);
    if (!controller) return;
    const platform::SocketAddress to = AddressOf(record.ip, controller->Port());
    if (!controller->IsUnitAddress(to.address)) {
        Trace("Query Page to %d.%d.%d.%d dropped: no unit reported from there", record.ip[0], record.ip[1], record.ip[2],
              record.ip[3]);
        return;
    }
    auto packet = std::make_unique<CGXR2Packet>(record.cmd, slot, record.dst, to);
    packet->AddItem(1, record.data, 4);
    if (data) packet->AddItem(2, data, 4);
    if (!text.empty()) {
        std::string upper = text.substr(0, kMaxQueryText);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        upper.push_back('\0');
        packet->AddItem(3, reinterpret_cast<const std::uint8_t*>(upper.data()), static_cast<int>(upper.size()));
    }
    const std::uint8_t five = 5;
    packet->AddItem(4, &five, 1);
    packet->AddItem(5, &five, 1);
    packet->Add(CGXR2Packet::kEndOfItems);
    Trace("Query Page CMD:0x%02X DST:0x%02X ADDR:%d.%d.%d.%d - { %d %d %d %d }", record.cmd, record.dst, record.ip[0],
          record.ip[1], record.ip[2], record.ip[3], record.data[0], record.data[1], record.data[2], record.data[3]);
    controller->QueuePacket(std::move(packet));
    if (record.data[0] == 8 && !text.empty() && m_pStatic && m_pStatic->DeviceType() == kSearchType) {
        if (record.data[3] == 0 || record.data[3] == 3)
            ShowPopup("Searching...", 0, kPopupMs);
        else if (record.data[3] == 4)
            ShowPopup("Processing...", 0, kPopupMs);
    }
}

int CNilesKeypad_Ethernet::SetUpFromRecord(CNilesGXR2_Ethernet& controller, int slot, const GXR2SourceRecord& record) {
    {
        KeypadLock lock(*this, __LINE__);
        m_pStatic.reset();
        if (CStaticPageConfig::IsBuiltIn(static_cast<int>(record.deviceType))) {
            m_pStatic = std::make_unique<CStaticPageConfig>(static_cast<int>(record.deviceType));
            m_bUpdate = true;
            return 1;
        }
    }
    const platform::SocketAddress unit = controller.UnitAddress(0);
    const auto dst = static_cast<std::uint8_t>(slot + 128);
    CGXR2Packet query(kCmdConfig, static_cast<std::uint8_t>(slot), dst, unit);
    const std::uint8_t slotByte = static_cast<std::uint8_t>(slot);
    query.AddItem(CStaticPageConfig::kTagConfig, &slotByte, 1);
    controller.SendPacket(query);
    const std::vector<std::uint8_t> answer = controller.AwaitAnswer(kCmdConfig, unit, kAnswerMs);
    auto config = std::make_unique<CStaticPageConfig>(static_cast<int>(record.deviceType));
    config->AddConfigAnswer(answer.data(), static_cast<int>(answer.size()));
    int result = answer.empty() ? 0 : 1;
    for (std::uint8_t page = 1; page <= 4; ++page) {
        CGXR2Packet fetch(kCmdConfig, 0, dst, unit);
        const std::uint8_t which[2] = {1, page};
        fetch.AddItem(CStaticPageConfig::kTagSoftKeys, which, 2);
        fetch.Add(CGXR2Packet::kEndOfItems);
        controller.SendPacket(fetch);
        const std::vector<std::uint8_t> keys = controller.AwaitAnswer(kCmdConfig, unit, kAnswerMs);
        if (keys.empty()) result = 0;
        config->AddSoftKeyPage(keys.data(), static_cast<int>(keys.size()), *this);
    }
    KeypadLock lock(*this, __LINE__);
    m_pStatic = std::move(config);
    m_bUpdate = true;
    return result;
}

void CNilesKeypad_Ethernet::ShowPopup(const std::string& text, int kind, std::uint32_t timeoutMs) {
    m_popupText = text;
    m_nPopupKind = kind;
    m_nPopupMs = timeoutMs;
    m_popupTimer.Restart();
    m_bUpdate = true;
}

void CNilesKeypad_Ethernet::ClearPopup() {
    if (m_nPopupKind == kPopupClearsPage) m_pPage.reset();
    m_nPopupMs = 0;
    m_popupText.clear();
    m_nPopupKind = 0;
    m_bUpdate = true;
}

void CNilesKeypad_Ethernet::PageTraffic(const std::uint8_t* packet, int count) {
    KeypadLock lock(*this, __LINE__);
    GXR2Header header;
    if (!GXR2Header::Read(packet, count, header)) return;
    CQMString name(Name());
    name.ConvertTochar();
    Trace("RX: %s CMD = %d", static_cast<const char*>(name), header.cmd);
    const std::uint8_t* payload = packet + CGXR2Packet::kHeaderBytes;
    const int n = count - CGXR2Packet::kHeaderBytes;
    if (header.cmd == kCmdClose) {
        if (m_pPage) m_bUpdate = true;
        m_pPage.reset();
    } else if (header.cmd >= 20 && header.cmd <= 22) {
        if (m_pPage && m_pPage->SameBytes(header.cmd, payload, n)) return;
        m_pPage = std::make_unique<CNilesPage>(header.cmd, payload, n, m_tagBytes[1] == 3, *this);
        if (m_nPopupMs) ClearPopup();
        m_bUpdate = true;
    } else if (header.cmd == kCmdPopup && n >= 3) {
        if (m_nPopupMs) ClearPopup();
        std::string text(reinterpret_cast<const char*>(payload + 3), static_cast<std::size_t>(n - 3));
        text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
        ShowPopup(text, payload[2], kPopupMs);
    }
}

void CNilesKeypad_Ethernet::StatusTags(const std::uint8_t* bytes, int count) {
    KeypadLock lock(*this, __LINE__);
    CGXR2Items items(bytes, count);
    CGXR2Items::Item tag;
    while (items.Next(tag)) {
        const int t = tag.type;
        if (t == 5) {
            if (NilesAddressRecord::Read(tag.data, tag.length, m_address)) {
                m_bHasAddress = true;
                if (m_pStatic && m_pStatic->RefreshAllowed()) QueryPage(m_address, nullptr, "");
            }
            continue;
        }
        if (t == CGXR2Packet::kEndOfItems) continue;
        if ((t == 1 || t == 2 || t == 7 || t == 8) && tag.length >= 1) {
            m_tagBytes[t] = tag.data[0];
        } else if (t >= 9 && t <= 14 && tag.length >= 1) {
            int value = 0;
            for (int i = 0; i < tag.length && i < 4; ++i) value = value << 8 | tag.data[i];
            m_tagValues[t] = value;
            if (t == 13 || t == 14) m_nBandTag = t;
        } else if (t == 0 || t == 3 || t == 4 || t == 6 || t >= 15) {
            Trace("Unkown Status Tag");
        }
        if (m_pStatic && m_pStatic->RefreshCaptions(m_tagValues[11], m_tagValues[12], m_nBandTag)) m_bUpdate = true;
    }
}

void CNilesKeypad_Ethernet::StaticPageData(const std::uint8_t* bytes, int count) {
    KeypadLock lock(*this, __LINE__);
    if (m_pStatic && m_pStatic->Data(bytes, count, *this) && !m_pPage) m_bUpdate = true;
}

int CNilesKeypad_Ethernet::ExecuteCommand(int command) {
    static constexpr int kKeys[][2] = {{1864, 23}, {1865, 29}, {1866, 25}, {1867, 27}, {1868, 26}};
    for (const auto& key : kKeys)
        if (key[0] == command) {
            SendKey(key[1]);
            return 1;
        }
    return 0;
}

int CNilesKeypad_Ethernet::ZoneCommand(int command) {
    if (command == 5005) SendKey(43);
    else if (command == 5009) SendKey(44);
    else return 0;
    return 1;
}

void CNilesKeypad_Ethernet::SelectItem(int code, const std::string& text) {
    if (!m_pPage) return;
    const NilesPageTags& tags = m_pPage->Tags();
    const NilesPageItem* match = nullptr;
    const NilesPageItem* search = nullptr;
    for (const NilesPageItem& item : tags.items) {
        if (NilesItemMatches(item, code, m_pPage->PageType())) match = &item;
        if (item.kind == 3) search = &item;
    }
    if (code == 111) {
        if (tags.hasListRef) QueryPage(tags.listRef, nullptr, text);
        return;
    }
    if (!match) return;
    if (match->kind >= 105 && match->kind <= 109) {
        if (match->address.data[0] == 8 && tags.hasListRef) {
            NilesAddressRecord to = tags.listRef;
            std::copy(match->address.data, match->address.data + 4, to.data);
            QueryPage(to, tags.listRef.data, text);
        } else if (search) {
            NilesAddressRecord to = search->address;
            std::copy(match->address.data, match->address.data + 4, to.data);
            QueryPage(to, nullptr, text);
        } else {
            QueryPage(match->address, nullptr, "");
        }
        return;
    }
    QueryPage(match->address, nullptr, "");
}

int CNilesKeypad_Ethernet::DoCustomCommand(int code, const CQMString& text) {
    CQMString narrow(text);
    narrow.ConvertTochar();
    KeypadLock lock(*this, __LINE__);
    SelectItem(code, static_cast<const char*>(narrow));
    return 1;
}

int CNilesKeypad_Ethernet::DoCustomCommand(int code) {
    KeypadLock lock(*this, __LINE__);
    if (m_pPage) {
        if (code == 115) SendKey(43);
        else if (code == 116) SendKey(44);
        else SelectItem(code, "");
        return 1;
    }
    if (m_pStatic && m_pStatic->HandleCode(code, *this)) m_bUpdate = true;
    return 1;
}

int CNilesKeypad_Ethernet::ExecuteUniversal(int code, int flags) {
    KeypadLock lock(*this, __LINE__);
    if (m_pPage) {
        if (flags != kUniversalFlags) return 0;
        const int kind = code == 1711 ? 2 : code == 1712 ? 1 : code == 1715 ? 4 : -1;
        if (kind < 0) return 0;
        for (const NilesPageItem& item : m_pPage->Items())
            if (item.kind == kind && item.code < 0) {
                QueryPage(item.address, nullptr, "");
                break;
            }
        return 1;
    }
    const int type = m_pStatic ? m_pStatic->DeviceType() : 0;
    const bool entryKeys = type == 75 || ((type == 79 || type == 81 || type == 87) && m_pStatic->EntryMode());
    if (entryKeys) {
        int key = 0;
        if (code == 1109) key = 15;
        else if (code == 1117) key = 14;
        else if (code == 1210) key = 13;
        else if (code >= 1200 && code <= 1208) key = code - 1196;
        if (key) {
            m_pStatic->HandleCode(key, *this);
            m_bUpdate = true;
            return 1;
        }
    }
    static constexpr int kKeys[][2] = {{1003, 17}, {1009, 17}, {1105, 23}, {1106, 29}, {1107, 25}, {1108, 27}, {1109, 26}};
    for (const auto& key : kKeys)
        if (key[0] == code) {
            SendKey(key[1]);
            return 1;
        }
    return 0;
}

void CNilesKeypad_Ethernet::OnComponentIdle() {
    CAudioKeypad::OnComponentIdle();
    KeypadLock lock(*this, 2475);
    if (m_nPopupMs && m_popupTimer.Elapsed() >= m_nPopupMs) ClearPopup();
    if (m_pPage && m_pPage->Tags().hasTimer && m_pPage->RefreshDue()) QueryPage(m_pPage->Tags().timer, nullptr, "");
    if (m_pPage && m_pPage->Age() > CNilesPage::kLifetimeMs) {
        m_pPage.reset();
        m_bUpdate = true;
    }
    if (!m_pPage && m_pStatic && m_pStatic->TimedReset()) m_bUpdate = true;
    if (m_bUpdate) PushToClients();
}

void CNilesKeypad_Ethernet::PushToClients() {
    m_bUpdate = false;
    for (int i = 0; i < NSinks(); ++i) {
        const CSink sink = Sink(i);
        CQMMSG msg(sink.nSinkID, kPageMessage, 0, 1);
        GetStatus(sink.pClient, &msg);
        CServerHost::SendToClient(sink.pClient, sink.nSinkID, msg);
    }
}

int CNilesKeypad_Ethernet::GetStatus(CServerClient* client, CQMMSG* msg) {
    if (!msg) return 0;
    KeypadLock lock(*this, 2531);
    msg->PutInt(1);
    if (!m_nPopupMs && !m_pPage && !m_pStatic) return msg->PutInt(0);
    CWndLayout layout;
    BuildLayout(client, layout);
    return layout.LoadControls(msg, client ? client->m_nLayoutParam : 0);
}
