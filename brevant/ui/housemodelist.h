#pragma once
#include <cstdint>
#include <vector>

#include "brevant/ui/textpair.h"

class CQMMSG;

// The house's modes as the controller names them (Home, Away, Vacation, ...): the index of an
// entry is the mode number the controller uses. The main window holds the one list and reloads it
// on every connection and refresh.
class CHouseModeList {
public:
    static constexpr std::int16_t kMsgModeList = 8228;

    CHouseModeList() = default;
    CHouseModeList(const CHouseModeList&) = delete;
    CHouseModeList& operator=(const CHouseModeList&) = delete;
    virtual ~CHouseModeList() { Clear(); }

    // Refills the list; 0 when the controller did not answer (the list is then empty). A panel
    // that is not a standard client gets the built-in modes and asks nothing.
    int Load();
    // Appends the entries of a reply to 8228 (int count, then name and icon name per entry),
    // keeping only those read whole.
    void ReadReply(CQMMSG& reply);
    void Clear() { m_entries.clear(); }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Null for an index the list does not hold.
    const CQMString* GetName(int index) const;
    // The name, or the localised "ERROR".
    CQMString GetNameOrError(int index) const;
    const CTextPair* GetAt(int index) const;

private:
    void LoadBuiltIn();

    std::vector<CTextPair> m_entries;
};
