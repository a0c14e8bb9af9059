/*
 * Keeps the link to one server: which HTTP port answers, which decks exist and what each plays,
 * and which share belongs to the link. OnInterfaceInit sets the port and finds or creates the
 * share; Run then hands the port to the bridge and repeats the discovery until the deck list is
 * filled. Discovery parses the getplayers reply and adds the MediaDeck 3,4 components of the link
 * itself. The deck list is shared between threads under m_deckLock, while the port, the share
 * pointer and the share id are atomics.
 */
#include "drivers/axonixdrv/axonixinterface.h"

#include <algorithm>

#include "common/qmfile.h"
#include "common/qmtime.h"
#include "drivers/axonixdrv/axonixreply.h"
#include "drivers/axonixdrv/axonixrequest.h"
#include "drivers/axonixdrv/axonixshare.h"
#include "varkel/audio/audioserver.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/htmlpage.h"

namespace {
constexpr const char* kPlayersRequest = "GET /remote.php?com=getplayers HTTP/1.1\r\nConnection: Keep-Alive\r\n\r\n";
// Indexed by the kMode constants 0 to 2, so the order must follow them.
constexpr const char* kModeNames[] = {"MODE_IDLE", "MODE_VIDEO", "MODE_AUDIO"};

// The number after the last "." of a player's name (of the whole name without one).
int DeckNumber(const std::string& name) {
    // "Player.3" has its dot at 6, is read from 7 and gives 3; "12" has no dot and is read from 0.
    // A name ending in its dot gives 0.
    const std::size_t dot = name.rfind('.');
    return ReplyNumberAt(name, dot == std::string::npos ? 0 : dot + 1);
}
}  // namespace

CAxonixInterface::CAxonixInterface(CDeviceInterfaceDef* def) : CDeviceNetwork(def, 2048, 30000) {
    Settings().Declare("AltPort", "8000", CSettingTable::Kind::Port);
    // The port of every deck's remote-control page.
    Settings().Declare("DeckPort", "2020", CSettingTable::Kind::Port);
}

CAxonixInterface::~CAxonixInterface() = default;

// The share id follows the base class's data, in the order WriteClientData writes it. The member
// changes only once both reads succeeded.
int CAxonixInterface::ReadClientData(CQMFile* file, int version) {
    std::int32_t id = -1;
    if (!CDeviceNetwork::ReadClientData(file, version) || !file->ReadInt(id)) return 0;
    m_nShareID = id;
    return 1;
}

int CAxonixInterface::WriteClientData(CQMFile* file, int version) {
    return CDeviceNetwork::WriteClientData(file, version) && file->WriteInt(m_nShareID.load()) ? 1 : 0;
}

void CAxonixInterface::OnInterfaceInit() {
    m_nPort = HousePort();
    // A saved id is kept if its share still exists, and FindShare caches the pointer on the way.
    // Otherwise a new share is made and its id replaces the saved one; if that fails too, the old
    // id stays.
    if (m_nShareID.load() > 0 && FindShare()) return;
    if (CAudioShareAxonix* share = CreateShare()) {
        m_pShare = share;
        m_nShareID = share->ID();
    }
}

void CAxonixInterface::UnInstall() {
    CAudioServer* audio = CAudioServer::Instance();
    for (int i = 0, n = audio->NShareNames(); i < n; ++i) {
        CAudioShare* share = audio->X_GetShare(i);
        if (!share || share->ID() != m_nShareID.load()) continue;
        audio->RemoveShare(share->ID());
        audio->NotifySharesChanged();
        // The loop must end here: the count was taken before the removal and no longer fits the
        // list.
        break;
    }
    // Cleared so that Share() cannot hand out the pointer of the removed share.
    m_pShare = nullptr;
    m_nShareID = -1;
}

int CAxonixInterface::CanAccept(int typeId) {
    return typeId == kAudio2 || typeId == kAudio34 || typeId == kMovie2 || typeId == kMovie34 ? 1 : 0;
}

// The cast passes over shares of other kinds, and the id picks this link's share among several of
// the same kind. Finding it refreshes the cached pointer but leaves the id alone.
CAudioShareAxonix* CAxonixInterface::FindShare() {
    CAudioServer* audio = CAudioServer::Instance();
    for (int i = 0, n = audio->NShareNames(); i < n; ++i) {
        auto* share = dynamic_cast<CAudioShareAxonix*>(audio->X_GetShare(i));
        if (!share || share->ID() != m_nShareID.load()) continue;
        Trace("Found Axonix Share");
        m_pShare = share;
        return share;
    }
    return nullptr;
}

// Looks for an existing share first, so a repeated call does not add a second one. The new share's
// id is not recorded here; OnInterfaceInit does that, and without it FindShare would not recognise
// the share.
CAudioShareAxonix* CAxonixInterface::CreateShare() {
    if (CAudioShareAxonix* found = FindShare()) return found;
    CAudioServer* audio = CAudioServer::Instance();
    auto* share = dynamic_cast<CAudioShareAxonix*>(audio->AddNewShare(CQMString("Axonix"), CQMString("Axonix"), CQMString(u""),
                                                                     CQMString(u""), kShareKind, this, 0, CQMString("")));
    if (!share) return nullptr;
    Trace("Created Axonix Share");
    audio->NotifySharesChanged();
    return share;
}

CAudioShareAxonix* CAxonixInterface::Share() {
    CAudioShareAxonix* share = m_pShare.load();
    return share ? share : FindShare();
}

int CAxonixInterface::HousePort() {
    CNetworkBridge* bridge = NetworkBridge();
    return bridge && bridge->TCPPort() > 0 ? bridge->TCPPort() : kDefaultPort;
}

std::string CAxonixInterface::ServerAddress() {
    CNetworkBridge* bridge = NetworkBridge();
    return bridge ? bridge->DottedAddress() : std::string();
}

int CAxonixInterface::Run() {
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge) return 0;
    bridge->SetTCPPort(m_nPort.load());
    while (!bridge->ShutDownFlag()) {
        // Discovery is tried every 15 seconds only while the deck list is empty. Once it holds a
        // deck the server is left alone until ClearDecks empties it. The short sleep lets the loop
        // notice a shutdown after about 100 ms, unless an exchange is running.
        if (m_discoveryTimer.Elapsed() > kDiscoveryMs) {
            m_discoveryTimer.Restart();
            if (NDecks() == 0) EnumMediaDecks();
        }
        QMSleep(kPassMs);
    }
    return 0;
}

std::unique_ptr<CHTMLPage> CAxonixInterface::AskPlayers(const std::string& host, int port) {
    Trace(" . try port: %d", port);
    return AxonixExchange(host, kPlayersRequest, port, NetworkBridge());
}

// The house's port first; once the server answered on the other one, that one first.
void CAxonixInterface::EnumMediaDecks() {
    Trace("\nEnumMediaDecks...");
    if (!NetworkBridge()) return;
    const std::string host = ServerAddress();
    const int housePort = HousePort();
    // With house port 80 and the default AltPort, the first round tries 80 and then 8000. If 8000
    // answers, m_nPort becomes 8000 and the next round tries 8000 first and 80 second.
    const int other = m_nPort.load() == housePort ? Settings().Int("AltPort") : housePort;
    std::unique_ptr<CHTMLPage> page = AskPlayers(host, m_nPort.load());
    if (!page) {
        page = AskPlayers(host, other);
        if (!page) {
            Trace(". no response");
            return;
        }
        m_nPort = other;
    }
    Trace(". response");
    const std::optional<std::vector<std::string>> players = ReadPlayerRecords(*page);
    // A reply without the expected marker lines, like no reply at all, leaves the former deck list
    // in place.
    if (!players) return;
    // The new list is built aside and moved in at the end, so other threads never see it half
    // filled and do not wait for the network. Its decks start in mode 0, so a refill forgets the
    // modes set before.
    std::vector<CAxonixDeck> decks;
    for (const std::string& line : *players) {
        if (line.empty()) continue;
        std::size_t cursor = 0;
        CAxonixDeck deck;
        deck.playerId = NextField(line, cursor);
        const std::string name = NextField(line, cursor);
        Trace(".. found MediaDeck2: %s", name.c_str());
        deck.number = DeckNumber(name);
        decks.push_back(deck);
    }
    // These decks come from the link's own components, numbered by their device id. They go in
    // after the server's players, so when a number occurs twice the lookups find the server's
    // entry first.
    for (int i = 0, n = NClients(); i < n; ++i) {
        auto* component = dynamic_cast<CSystemComponent*>(Client(i));
        if (!component || component->ComponentType() != kMovie34) continue;
        const int number = Client(i)->DeviceNetID();
        Trace(".. add  MediaDeck3: %d", number);
        decks.push_back({number, "not used", kModeIdle});
    }
    std::lock_guard<std::mutex> lock(m_deckLock);
    m_decks = std::move(decks);
}

std::string CAxonixInterface::DeckPlayerId(int number) {
    std::lock_guard<std::mutex> lock(m_deckLock);
    for (const CAxonixDeck& deck : m_decks)
        if (deck.number == number) return deck.playerId;
    return {};
}

int CAxonixInterface::DeckMode(int number) {
    std::lock_guard<std::mutex> lock(m_deckLock);
    for (const CAxonixDeck& deck : m_decks)
        if (deck.number == number) return deck.mode;
    return kModeIdle;
}

// A number not in the list is ignored. The trace runs after the lock is released, and its range
// check guards the name table: a mode outside 0 to 2 is stored but not traced.
void CAxonixInterface::SetDeckMode(int number, int mode) {
    {
        std::lock_guard<std::mutex> lock(m_deckLock);
        auto deck = std::find_if(m_decks.begin(), m_decks.end(), [number](const CAxonixDeck& d) { return d.number == number; });
        if (deck == m_decks.end()) return;
        deck->mode = mode;
    }
    if (mode >= kModeIdle && mode <= kModeAudio) Trace("> deck.%d %s", number, kModeNames[mode]);
}

int CAxonixInterface::NDecks() {
    std::lock_guard<std::mutex> lock(m_deckLock);
    return static_cast<int>(m_decks.size());
}

void CAxonixInterface::ClearDecks() {
    std::lock_guard<std::mutex> lock(m_deckLock);
    m_decks.clear();
}

// Type and number must both match, because an audio and a movie component can carry the same deck
// number. FindAudio(2) accepts type 5016 or 5020 with device id 2, FindDVD(2) type 18012 or 18014.
// The first match wins.
CBridgeClient* CAxonixInterface::FindClient(int typeA, int typeB, int number) {
    for (int i = 0, n = NClients(); i < n; ++i) {
        CBridgeClient* client = Client(i);
        auto* component = dynamic_cast<CSystemComponent*>(client);
        if (component && (component->ComponentType() == typeA || component->ComponentType() == typeB) &&
            client->DeviceNetID() == number)
            return client;
    }
    return nullptr;
}

CBridgeClient* CAxonixInterface::FindAudio(int number) { return FindClient(kAudio2, kAudio34, number); }

CBridgeClient* CAxonixInterface::FindDVD(int number) { return FindClient(kMovie2, kMovie34, number); }
