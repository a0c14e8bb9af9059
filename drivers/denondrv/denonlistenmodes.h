#pragma once
#include <string>

class CAudioZoneCtlr;
class CModeCategory;

// The listen-mode categories of each receiver type with their command texts, and how a
// receiver's "MS" and "PS" reports map back onto them.
namespace denon {

// Adds the type's categories and their options to the controller, in their order.
void AddListenModes(CAudioZoneCtlr* controller, int typeId);

// The category a report line belongs to, or -1 when it belongs to none.
int ListenModeCategoryOfLine(int typeId, const std::string& line);

struct CListenModeMatch {
    int option = -1;
    // The sub-mode read from the end of a surround report ("C" cinema 1, "IC" 3, "M" music 0,
    // "G" game 2), -1 when none.
    int subMode = -1;
    bool byPrefix = false;  // matched on the first characters, not the whole line
};

// The first option of the category that the report line selects; false when none does.
bool MatchListenMode(CModeCategory* category, int categoryIndex, int typeId, const std::string& line,
                     CListenModeMatch* match);

}  // namespace denon
