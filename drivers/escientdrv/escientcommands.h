#pragma once
#include <memory>
#include <string>

#include "drivers/escientdrv/escientproc.h"

// A command of the component's queue: sent, then its acknowledgement awaited.
class CExecCommandProc : public CEscientProc {
public:
    explicit CExecCommandProc(std::unique_ptr<CEscientCommand> command) : m_command(std::move(command)) {}
    int DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) override;
    const CEscientCommand& Command() const { return *m_command; }

private:
    std::unique_ptr<CEscientCommand> m_command;
};

// The server's play mode, as the now-playing list's repeat and shuffle.
class CGetPlayModeProc : public CEscientProc {
public:
    static constexpr std::uint32_t kReplyMs = 5000;
    int DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) override;
};

// A title's picture: the server names its address, which is fetched into the picture path and
// reported to the panel that asked. Only a picture on the server itself is fetched.
class CGetArtworkProc : public CEscientProc {
public:
    static constexpr int kReplyBuffer = 1024;

    CGetArtworkProc(int groupId, std::string picturePath, int titleNumber, std::string text1, std::string text2)
        : CGetArtworkProc(kMusicGroups, groupId, std::move(picturePath), titleNumber, 0, std::move(text1), std::move(text2)) {}

    int DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) override;
    // Whether the address is an "http://" one on that host.
    static bool OnHost(const std::string& address, const std::string& host);

protected:
    static constexpr int kMusicGroups = 1;
    // The title of a group of that type; the picture is registered under found and the title
    // number, or under the radio numbers for a station.
    CGetArtworkProc(int groupType, int groupId, std::string picturePath, int titleNumber, int found, std::string text1,
                    std::string text2)
        : m_nGroupType(groupType), m_nGroupId(groupId), m_picturePath(std::move(picturePath)),
          m_nTitleNumber(titleNumber), m_nFound(found), m_text1(std::move(text1)), m_text2(std::move(text2)) {}

private:
    int m_nGroupType;
    int m_nGroupId;
    std::string m_picturePath;
    int m_nTitleNumber;
    int m_nFound;
    std::string m_text1;
    std::string m_text2;
};

// The picture of the radio station last played.
class CGetRadioArt : public CGetArtworkProc {
public:
    static constexpr int kRadioGroups = 3;
    static constexpr int kRadioArt = 0xFFFFFFF;

    CGetRadioArt(int group, int station, std::string picturePath, std::string text1, std::string text2)
        : CGetArtworkProc(kRadioGroups, group, std::move(picturePath), station, kRadioArt, std::move(text1), std::move(text2)) {}
};
