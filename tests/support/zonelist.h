#pragma once
#include <string>
#include <vector>

class CQMMSG;

namespace qmtest {

// One zone of the media tab's list with its sources.
struct ListedSource {
    int id = 0, word = 0;
    std::string name;
};
struct ListedZone {
    int id = 0;
    std::string name;
    int options = 0, flags = 0;
    std::vector<ListedSource> sources;
};

// The zones of the media tab's zone list (4071) in the group (zone controller) named so, in the
// list's order.
std::vector<ListedZone> ZonesOf(CQMMSG& list, const std::string& controller);

}  // namespace qmtest
