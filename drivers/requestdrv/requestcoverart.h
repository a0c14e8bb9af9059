#pragma once
#include <memory>
#include <vector>

#include "common/qmstring.h"
#include "drivers/requestdrv/requestproc.h"
#include "varkel/audio/coverclient.h"

class CAudioSystem;

// One cover picture of a firmware-6 server, fetched from "/shared/mediaart.php" into its file and
// then sent to every panel waiting for it (and announced to the player whose picture it is).
class CReQuestGetCoverArt : public CReQuestProc {
public:
    static constexpr int kRequestBytes = 170;

    CReQuestGetCoverArt(int pictureId, const CQMString& path, CAudioSystem* component = nullptr)
        : m_nPictureID(pictureId), m_path(path), m_pComponent(component) {}

    void AddClient(std::unique_ptr<CCoverClient> client) { m_clients.push_back(std::move(client)); }
    int DoProc(CRequestInterface* owner, int socket) override;
    void ProcDone(CRequestInterface* owner) override;

    int PictureID() const { return m_nPictureID; }
    // Whether this run wrote the whole picture to the file.
    bool Written() const { return m_bWritten; }

private:
    int m_nPictureID;
    CQMString m_path;
    CAudioSystem* m_pComponent;
    std::vector<std::unique_ptr<CCoverClient>> m_clients;
    bool m_bWritten = false;
};
