#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/socket.h"

namespace qmtest {

// A Panasonic camera's UDP set-up service, from the camera's side, on loopback. It takes the
// controller's requests on the request port and answers to the answer port: a search (command 13)
// with its MAC and tags (its address, mask, gateway, HTTP port, kind, serial and model) under a
// checksum; an address set-up (command 15) for its MAC with an acknowledgement, after which the
// controller's reply (command 17) has it take the pushed address (the test's hook then starts its
// web server there, or not, as a camera that never comes up). It takes what came whenever a thread
// sleeps on the fake clock, and on Poll.
class PanaSetupPeer {
public:
    using MAC = std::array<std::uint8_t, 6>;
    // How the camera answers a search.
    enum class Answer { kGood, kBadChecksum, kMissingSerial, kLongPortEntry, kLongModel, kShort, kTwice, kNone };

    PanaSetupPeer(int requestPort, int answerPort, const MAC& mac, const std::string& model, int httpPort);
    ~PanaSetupPeer();
    PanaSetupPeer(const PanaSetupPeer&) = delete;
    PanaSetupPeer& operator=(const PanaSetupPeer&) = delete;

    bool Listening() const { return m_socket != platform::kNoSocket; }
    void SetAnswer(Answer answer);
    // The acknowledgement of an address set-up goes out with a wrong checksum.
    void SpoilAcknowledgement(bool on);
    // Called with the pushed address (dotted) once the controller confirmed it.
    void OnAddress(std::function<void(const std::string&)> hook);

    void Poll();
    int NSearches();
    int NSetUps();
    int NConfirmed();
    // The entries of the latest address set-up, each "tag:hex value".
    std::vector<std::string> SetUpEntries();
    // The latest search's length and the tags it asked for.
    int SearchBytes();
    std::vector<int> SearchTags();

private:
    static void Settle(void* peer);
    void Take(const std::uint8_t* bytes, int n);
    void Send(std::vector<std::uint8_t> datagram, bool spoil);
    std::vector<std::uint8_t> SearchAnswer();

    platform::SocketHandle m_socket = platform::kNoSocket;
    int m_nAnswerPort;
    MAC m_mac;
    std::string m_model;
    int m_nHttpPort;
    std::recursive_mutex m_lock;
    Answer m_answer = Answer::kGood;
    bool m_bSpoilAck = false;
    std::function<void(const std::string&)> m_onAddress;
    std::string m_pushed;
    int m_nSearches = 0, m_nSetUps = 0, m_nConfirmed = 0, m_nSearchBytes = 0;
    std::vector<int> m_searchTags;
    std::vector<std::string> m_setUpEntries;
};

}  // namespace qmtest
