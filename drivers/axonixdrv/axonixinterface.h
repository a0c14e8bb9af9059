#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmtimer.h"

class CAudioShareAxonix;
class CBridgeClient;
class CHTMLPage;

// One deck (player) of the server: its number, which the components match against their
// "Device ID", the server's id of the player ("not used" for a MediaDeck 3,4 deck) and what it
// plays now.
struct CAxonixDeck {
    int number = 0;
    std::string playerId;
    int mode = 0;
};

// The link to one Axonix MediaDeck server (interface 31): it finds the server's HTTP port, learns
// its decks with "getplayers", keeps each deck's mode and owns the share that mirrors the
// server's library. The decks' components send their own requests.
class CAxonixInterface : public CDeviceNetwork {
public:
    static constexpr int kInterfaceId = 31;
    static constexpr int kAudio2 = 5016;
    static constexpr int kAudio34 = 5020;
    static constexpr int kMovie2 = 18012;
    static constexpr int kMovie34 = 18014;
    static constexpr int kShareKind = 5;
    static constexpr int kModeIdle = 0;
    static constexpr int kModeVideo = 1;
    static constexpr int kModeAudio = 2;
    static constexpr int kDefaultPort = 80;
    static constexpr std::uint32_t kDiscoveryMs = 15000;
    static constexpr std::uint32_t kPassMs = 100;
    // The wait for a reply, in the core's units of the exchange.
    static constexpr int kReplyUnits = 3;

    explicit CAxonixInterface(CDeviceInterfaceDef* def);
    ~CAxonixInterface() override;

    int ReadClientData(CQMFile* file, int version) override;
    int WriteClientData(CQMFile* file, int version) override;
    // Finds or creates the share once the house is built.
    void OnInterfaceInit() override;
    // The link leaves the house, and its share with it.
    void UnInstall();
    int CanAccept(int typeId) override;
    int Run() override;
    int LinkKind() override { return 2; }

    CAudioShareAxonix* FindShare();
    CAudioShareAxonix* CreateShare();
    CAudioShareAxonix* Share();
    int ShareID() const { return m_nShareID.load(); }

    // Asks the server for its players and fills the deck list again.
    void EnumMediaDecks();
    std::string DeckPlayerId(int number);
    int DeckMode(int number);
    void SetDeckMode(int number, int mode);
    int NDecks();
    void ClearDecks();
    // The deck's audio or movie component on this link, or null.
    CBridgeClient* FindAudio(int number);
    CBridgeClient* FindDVD(int number);

    // The server's HTTP port now and its dotted address ("" without a bridge).
    int Port() const { return m_nPort.load(); }
    std::string ServerAddress();

private:
    int HousePort();
    // The getplayers exchange on that port, counted on the bridge; null without a reply.
    std::unique_ptr<CHTMLPage> AskPlayers(const std::string& host, int port);
    CBridgeClient* FindClient(int typeA, int typeB, int number);

    std::atomic<int> m_nPort{kDefaultPort};
    CQMTimer m_discoveryTimer;
    std::atomic<CAudioShareAxonix*> m_pShare{nullptr};
    std::atomic<int> m_nShareID{-1};
    std::mutex m_deckLock;
    std::vector<CAxonixDeck> m_decks;
};
