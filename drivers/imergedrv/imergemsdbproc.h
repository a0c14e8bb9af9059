#pragma once
#include <memory>
#include <string>

#include "drivers/imergedrv/imergedbproc.h"
#include "drivers/imergedrv/imergemsdataset.h"

// One browse list of a third-generation server: a server-side data set created from the list's
// query, read page by page into entries and destroyed; playlist contents open an inner data set
// per album selection and read single tracks by their object.
class CImergeMSDBProc : public CImergeDBProc {
public:
    CImergeMSDBProc(int type, int p1, int p2, std::shared_ptr<CImergeMSDBProc> parent)
        : CImergeDBProc(type, p1, p2, 0), m_parent(std::move(parent)) {}

    int DoProc(CImergeInterface* link, int socket) override;
    // The query of a list type with %s for the parent entry's GUID, and its column count; null
    // for a type the server's lists do not serve (and for playlist contents).
    static const char* QueryText(int type, int* columns = nullptr);

private:
    int RunQuery();
    std::shared_ptr<CImergeMSDBProc> FindOrRunQuery(int type, int p1, int p2);
    int LoadList(int type, const CDBQueryData* parent);
    int LoadPlaylistContents(const CDBQueryData& playlist);
    // Reads the rows of a data set's pages into entries until its last page; 0 when a page
    // request failed.
    template <typename AddRow>
    int ReadPages(CImergeCommand& reply, const char* sender, int zone, int columns, AddRow add);
    void AddRow(int type, const DataSetRow& row);
    int AddSingleTrack(const std::string& selection, const std::string& track);
    int AddSelectionTracks(int outerRow, const std::string& selection);
    int Ask(const char* sender, int zone, const std::string& body, CImergeCommand& reply, int expectUpdate);

    std::shared_ptr<CImergeMSDBProc> m_parent;
};
