#pragma once
#include <memory>

// One queued text for the device, as it goes on the wire: a unit command "*NN/words\r\n" or a
// bare login word "word\r\n", with the reply code that ends the wait after it (0 none), the
// longest wait for it and the least time before the next send.
struct CXperinetCommand {
    static constexpr int kTextBytes = 64;
    // What a unit command's words may hold: the record less "*NN/", CR LF and the terminator.
    static constexpr int kMaxWords = kTextBytes - 7;

    // Null when the words do not fit the record or the unit is not two digits: nothing is sent.
    static std::unique_ptr<CXperinetCommand> Unit(int unit, const char* words);
    static std::unique_ptr<CXperinetCommand> Login(const char* word);
    void SetReply(int replyTimeoutMs, int code) {
        timeoutMs = replyTimeoutMs;
        awaitCode = code;
    }
    void SetGap(int ms) { gapMs = ms; }

    char text[kTextBytes] = {};
    int length = 0;
    int awaitCode = 0;
    int timeoutMs = 0;
    int gapMs = 0;
    int unit = 0;
    // The login password: traced as asterisks.
    bool secret = false;
};
