#pragma once
#include <cstdint>
#include <string>

#include "varkel/io/iocontroller.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"

class CXAP400Interface;

// One kind of output of the XAP400's channels (the output class, the component's configuration
// choice): each output point is that gain or mute of the channel that is its device id, or the
// channel's phone line. Levels and mutes go to the mixer as command lines on the bus; a poll every
// 10 s asks for them back, and the replies set the points' states.
class CXAP400_IO : public COutputController, public CBridgeClient {
public:
    static constexpr int kType = 16007;
    enum { kInputGain = 0, kMicGain = 1, kOutputGain = 2, kInputMute = 10, kMicMute = 11, kOutputMute = 12, kPhoneLine = 13 };
    static constexpr int kOptionWord = 0x4000;
    static constexpr int kPhoneLineOption = 0x100000;
    static constexpr std::uint32_t kPollMs = 10000;
    // The transport keys that dial: the digits 0 to 9 from the first, star and pound.
    static constexpr int kDigitKeys = 1874;
    static constexpr int kStarKey = 1845;
    static constexpr int kPoundKey = 1868;

    explicit CXAP400_IO(CSystemComponentDef* def);

    int ConnectionType() override { return 1; }
    void SetConfig(CQMMSG* msg) override;
    int LoadConfigDropList(CQMMSG* msg) override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override {}
    void OnComponentIdle() override;
    int IsVariableOutput(CIOPoint* point) override;
    int SetOutput(CIOPoint* point, int value) override;
    int ProcessTransportKey(int key) override;

    // One reply line of the mixer, for the points of this class.
    void ProcessReply(const std::string& line);
    int OutputClass() const { return ConfigValue(); }
    // The channel letter of the class on the wire (blank for the phone line).
    char ClassLetter() const;

private:
    bool IsVariable() const { return OutputClass() < 3; }
    CXAP400Interface* Bus() const;
    void UpdatePhoneLineOption();
    void Poll(CXAP400Interface* bus);

    CQMTimer m_pollTimer;
};
