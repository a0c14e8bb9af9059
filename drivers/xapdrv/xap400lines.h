#pragma once
#include <optional>
#include <string>
#include <vector>

// The XAP400's command lines and what its reply lines hold.

// A panel level (0-100) as the mixer's gain in dB (-65 to 20), and back.
int XAPLevelToGain(int level);
int XAPGainToLevel(int gain);

// "#70 GAIN 1 I\r\n" and the others, each ended by CR LF.
std::string XAPQueryGainLine(int channel, char letter);
std::string XAPQueryMuteLine(int channel, char letter);
std::string XAPSetGainLine(int channel, char letter, int gain);
std::string XAPSetMuteLine(int channel, char letter, int on);
std::string XAPPhoneLine(int channel, int on);
std::string XAPDialLine(int channel, char key);

// The text without the CR and LF that end it.
std::string XAPWithoutLineEnd(std::string line);
// A reply's tokens, split at blanks, from its first "#" on (the address first); none without "#".
std::vector<std::string> XAPReplyTokens(const std::string& line);
// A token's whole number ("-20", or "-20.00" cut to -20); none for other text or one out of range.
std::optional<int> XAPNumber(const std::string& token);
