#pragma once
#include <atomic>

#include "common/qmstring.h"
#include "varkel/audio/audiodatabase.h"
#include "varkel/runtime/traceproducer.h"

class CDeviceInterface;
class CQMFile;

// A music library the audio server keeps: a plain file share of the core (kind 1, listed but not
// scanned here) or a media server's library that its plug-in serves (kinds 4 to 7), which a scan
// copies into the share's own database and the house's. The audio server owns every share; it
// gives each its id, keeps it with the share data across restarts, and runs ScanShare on its one
// scan thread.
class CAudioShare : public CTraceProducer {
public:
    static constexpr int kFileShare = 1;

    CAudioShare(int kind, const CQMString& name, CDeviceInterface* link = nullptr);
    ~CAudioShare() override = default;

    int ID() const { return m_nID; }
    void SetID(int id) { m_nID = id; }
    int Kind() const { return m_nKind; }
    // The name the panels show and the name of the share on its server.
    const CQMString& Name() const { return m_name; }
    const CQMString& ShareName() const { return m_shareName; }
    void SetNames(const CQMString& name, const CQMString& shareName);
    CDeviceInterface* Link() const { return m_pLink; }
    void SetLink(CDeviceInterface* link) { m_pLink = link; }
    // The id field the share's tracks carry (its share id).
    int IDField() const { return m_nID; }
    int NTracks() const { return m_database.NTracks(); }
    CAudioDatabase& Database() { return m_database; }

    // Reads the share's library; on the audio server's scan thread, which it blocks meanwhile. A
    // long scan looks at ScanStopRequested between steps. Nonzero when the library was read.
    virtual int ScanShare() { return 0; }
    // The share's own data in the core's data file, after its kind and names; nonzero on success.
    virtual int WriteShareData(CQMFile*) { return 1; }
    virtual int ReadShareData(CQMFile*) { return 1; }
    virtual void RemoveAll() { m_database.RemoveAll(); }
    // Stores what the scan read (the call log notes it); nonzero on success.
    int WriteScan();
    // A path the share's server gave is one the share may use: it stays inside the share (no
    // parent steps, drives or absolute forms). VerifyPath gives it reduced, or empty when refused.
    static bool IsValidXMLPath(const CQMString& path);
    static CQMString VerifyPath(const CQMString& path);
    // Set while the core shuts down: a scan in progress ends at its next step.
    static bool ScanStopRequested();
    static void RequestScanStop(bool stop);

private:
    const int m_nKind;
    int m_nID = 0;
    CQMString m_name;
    CQMString m_shareName;
    CDeviceInterface* m_pLink;
    CAudioDatabase m_database;
};
