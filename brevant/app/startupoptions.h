#pragma once
#include <cstdint>
#include <string>

#include "common/qmstring.h"

// The panel's command line and its start-up settings.
inline constexpr int kOptionValueSize = 256;
inline constexpr std::size_t kCommandLineLimit = 1024;
inline constexpr std::uint16_t kDefaultBasePort = 80;

// 1 when the option name occurs in the command line, with the text after it up to a "/", a line
// end or the end (at most 255 characters, trailing blanks stripped) in value.
int GetOption(const char* commandLine, const char* name, std::string& value);
// A dotted IPv4 address in network byte order (first number in the lowest byte); 0 for none.
std::uint32_t ParseIPv4(const char* text);
// The platform's "Quillmont SDK Version" line of "\windows\version.txt", else empty.
CQMString ReadSdkVersion();
// The first line of the text (lines end at CR or LF) holding "Quillmont SDK Version", else empty.
CQMString SdkVersionLine(const char* text, std::size_t size);

struct StartupOptions {
    static constexpr std::uint32_t kFlagFullScreen = 1;
    static constexpr std::uint32_t kFlagExit = 2;
    static constexpr std::uint32_t kFlagExplicitSize = 4;

    bool hasSystemName = false;
    std::string systemName;
    std::uint32_t address = 0;
    int port = 0;  // 0: the base port stays
    bool exit = false;
    bool remote = false;
    bool hasUser = false;
    std::string user;
    bool hasPassword = false;
    std::string password;
    int socket = 0;  // 0: none to adopt
    int width = 0;   // 0: the screen's
    int height = 0;

    std::uint32_t OptionFlags() const {
        return kFlagFullScreen | (exit ? kFlagExit : 0) | (height ? kFlagExplicitSize : 0);
    }
};

// The options in their order; the command line is cut to its first 1024 characters.
StartupOptions ReadStartupOptions(const std::string& commandLine);
// The base port: 80, else the low 16 bits of the "BasePort" setting, else the "/PORT:" value.
std::uint16_t BasePort(const StartupOptions& options);
// The "MachineName" setting, else the first adapter's hardware address, written back.
CQMString ReadMachineName();
