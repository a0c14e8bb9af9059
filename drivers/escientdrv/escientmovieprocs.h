#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drivers/escientdrv/escientgroups.h"
#include "drivers/escientdrv/escientproc.h"
#include "varkel/audio/discgenre.h"

class CServerClient;

// The movie server's library: its group lists of types 5 and 6, title by title with each cover
// picture, as genres of discs; the library is replaced only when the whole scan succeeded.
class CScanDatabaseProc : public CEscientProc {
public:
    static constexpr std::uint32_t kScanMs = 5000;
    static constexpr int kReplyBuffer = 1024;
    static constexpr int kTextBytes = 512;

    int DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) override;
    void Complete(CEscientMP3* music, CEscientDVD* movie) override;

private:
    int ScanGroup(const GroupEntry& group);
    // The text of the reply to a (20, code) ask about one title, cut to kTextBytes: with number,
    // field 0 goes there and the text is field 1, else the text is field 0. None on a failed
    // exchange.
    std::optional<std::string> AskTitle(int code, const GroupEntry& group, int title, int* number);

    std::vector<std::unique_ptr<CDiscGenre>> m_genres;
    int m_nDiscs = 0;
};

// One disc's cover picture fetched again for a panel, then handed to the picture server.
class CGetDVDArtProc : public CEscientProc {
public:
    CGetDVDArtProc(const CDisc* disc, int playerId, CServerClient* client, std::int16_t sink, int width, int height);

    int DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) override;
    void Complete(CEscientMP3* music, CEscientDVD* movie) override;

private:
    std::string m_name;
    std::string m_address;
    std::u16string m_coverPath;
    CServerClient* m_pClient;
    std::int16_t m_nSink;
    int m_nWidth;
    int m_nHeight;
};

// The disc's cover picture fetched from the server's address into its cover file, when the
// address is on the server itself; traced either way.
void FetchCover(CEscientDVD& movie, const std::string& name, const std::string& address, const std::u16string& coverPath);
