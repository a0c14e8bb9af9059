#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CAprilaire;

// The RS-485 line of an Aprilaire thermostat network: thermostats at one- or two-digit addresses
// take ASCII lines "SN<address> <command>" ended by CR and answer in the same form. One line is
// out at a time; the thermostats are polled one after the other (a change query once a
// thermostat's data are valid, a full query before), a search finds new thermostats in three
// passes and then restarts the system when it added one, and lines from peer connections go to
// the bus ahead of the queued commands.
class CAprilaireInterface : public CDeviceNetwork, public CQMCritical {
public:
    static constexpr int kInterfaceId = 1;
    static constexpr int kReceiveCapacity = 500;
    static constexpr int kPeerCapacity = 256;
    // Line states besides the kinds of the line last sent (1 to 4).
    static constexpr int kIdle = 0;
    static constexpr int kAnswered = 5;
    // Kinds of queued lines.
    enum { kSearchLine = 0, kCommandLine = 1, kChangeLine = 2, kPeerLine = 3, kPeerThermostatLine = 4 };
    static constexpr std::uint32_t kPollGapMs = 2000;
    static constexpr std::uint32_t kPollGapPerThermostatMs = 265;
    static constexpr std::uint32_t kResponseMs = 360;
    static constexpr std::uint32_t kPeerQuietMs = 2000;
    static constexpr std::uint32_t kAnsweredQuietMs = 100;
    static constexpr std::uint32_t kPassMs = 5000;
    static constexpr int kPasses = 3;
    static constexpr std::uint32_t kProgressMs = 500;

    struct Line {
        std::string text;
        int kind = kCommandLine;
        int subkey = 0;
        int address = -1;
        // Queued by a poll (change and full queries, clock lines): a new poll or a time-out
        // drops these and keeps the thermostats' commands and the peers' lines.
        bool poll = false;
    };

    explicit CAprilaireInterface(CDeviceInterfaceDef* def);
    ~CAprilaireInterface() override;

    void Connected(int connected) override;
    void Reset() override;
    int CanAccept(int typeId) override;
    void OnInterfaceIdle() override;
    int ProcessStatusQuery() override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    // A peer's bytes: its lines answered on its socket where the controller knows the answer, and
    // queued for the bus.
    int HandlePeerSendData(int peerSocket, const std::uint8_t* bytes, int n) override;
    virtual int ProcessLine(char* line, int length);

    void QueueThermostatCommand(int address, const std::string& command, int kind, int subkey, bool poll = false);
    void RemoveQueuedCommands(int address, int subkey);
    bool HasQueuedCommandFor(int address);
    bool HasPendingCommands();
    void ClearQueues();
    void BuildCOS(CAprilaire* thermostat);
    void BuildQuery(CAprilaire* thermostat);
    CAprilaire* ThermostatByAddress(int address);

    // Read by the thermostats under the interface lock.
    int LineState() const { return m_nLineState; }
    const std::string& CurrentCommand() const { return m_currentCommand; }
    void SetLineState(int state) { m_nLineState = state; }

    // What the tests look at.
    std::vector<Line> CommandQueue();
    std::vector<Line> PeerQueue();
    int SearchPass() const { return m_nSearchPass; }
    std::uint32_t PollGapMs();

private:
    void Queue(std::deque<Line>& queue, Line line);
    // The poll's own lines only (see Line::poll).
    void ClearPollLines();
    void QueueClock(int address);
    std::vector<CAprilaire*> Thermostats();
    CAprilaire* NextPollThermostat();
    CAprilaire* ThermostatOfFirstCommand();
    void TimeOut();
    void CountPollFailures(CAprilaire* thermostat);
    void SearchLine(const char* line, int length);
    bool AddThermostat(int address, int model);
    void BroadcastSearchProgress();
    int SendLine(const std::string& text);
    void PeerLine(int peerSocket, const std::string& line);

    std::unique_ptr<char[]> m_pReceive;
    int m_nReceived = 0;
    std::deque<Line> m_commands;  // under the CQMCritical
    std::deque<Line> m_peers;     // under the CQMCritical
    int m_nLineState = kIdle;
    CAprilaire* m_pCurrent = nullptr;
    CQMTimer m_responseTimer;
    int m_bWarningShown = 0;
    int m_nSearchPass = 0;
    CQMTimer m_searchTimer;
    CQMTimer m_progressTimer;
    int m_bThermostatAdded = 0;
    std::unique_ptr<char[]> m_pPeer;
    int m_nPeer = 0;
    CQMTimer m_lastByteTimer;
    std::string m_currentCommand;
    int m_bConnected = 0;
};

// Whether a peer's line may go onto the bus: "SN?" or "SN" with one or two digits, a blank and
// at most 32 printable characters.
bool AprilairePeerLineAccepted(const std::string& line);
