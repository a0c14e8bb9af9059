/*
 * Turns a player command number into a key word and queues it as text on the link of the bridge
 * the player hangs on. ExecuteCommand looks the number up in the table that KeyWords builds on its
 * first call, then hands a new entry to the link, which owns it from then on. Loading the saved
 * data ends with registering the disc commands.
 */
#include "integradpc75.h"

#include <map>

#include "integrai.h"
#include "varkel/links/bridge.h"
#include "varkel/house/eventserver.h"

namespace {
constexpr int kFamilyPlayers = 18;
constexpr int kFirstDisc = 1900, kLastDisc = 1905;

// The RI key word of each player command.
const std::map<int, std::string>& KeyWords() {
    static const std::map<int, std::string> words = [] {
        std::map<int, std::string> table = {
            {1850, "PWRON"},  {1851, "PWROFF"},   {1852, "PLAY"},     {1853, "STOP"},   {1854, "SKIP.F"},
            {1855, "SKIP.R"}, {1856, "FF"},       {1857, "REW"},      {1858, "PAUSE"},  {1859, "LASTPLAY"},
            {1860, "SUBTITLE"}, {1861, "SETUP"},  {1862, "TOPMENU"},  {1863, "MENU"},   {1864, "UP"},
            {1865, "DOWN"},   {1866, "LEFT"},     {1867, "RIGHT"},    {1868, "ENTER"},  {1869, "RETURN"},
            {1870, "AUDIO"},  {1871, "RANDOM"},   {1872, "OP/CL"},    {1873, "ANGLE"},  {1884, "10"},
            {1885, "SEARCH"}, {1886, "DISP"},     {1887, "REPEAT"},   {1888, "STEP.F"}, {1889, "STEP.R"},
            {1890, "SLOW.F"}, {1891, "SLOW.R"},   {1892, "ZOOMUP"},   {1893, "ZOOMDN"}, {1894, "PROGRE"},
            {1895, "VDOFF"},
        };
        // The digits fill 1874 to 1883, so 1881 becomes "7"; the "10" key at 1884 has its own row
        // above.
        for (int digit = 0; digit <= 9; ++digit) table[1874 + digit] = std::to_string(digit);
        // Discs count from 1 in the key word: 1903 gives 1903 - 1900 + 1, so "DISC4".
        for (int disc = kFirstDisc; disc <= kLastDisc; ++disc) table[disc] = "DISC" + std::to_string(disc - kFirstDisc + 1);
        return table;
    }();
    return words;
}
}  // namespace

CIntegraDPC75::CIntegraDPC75(CSystemComponentDef* def) : CDVDPlayer(def, 6) { SetComponentFlags(3); }

int CIntegraDPC75::ReadData(CQMFile* file, int version) {
    // The player's part is read before the client's, the order in which WriteData writes them. If
    // either fails, nothing is registered.
    if (!CDVDPlayer::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    RegisterEventServer();
    return 1;
}

int CIntegraDPC75::WriteData(CQMFile* file, int version) {
    return CDVDPlayer::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

void CIntegraDPC75::RegisterEventServer() {
    CDVDPlayer::RegisterEventServer();
    for (int disc = kFirstDisc; disc <= kLastDisc; ++disc) CEventServer::CheckCommand(ID(), disc, kFamilyPlayers, 1);
}

// Refuses just 1845 to 1848. Another number without a key word passes here, and ExecuteCommand
// answers it with 0.
int CIntegraDPC75::CommandValid(int command) { return command >= 1845 && command <= 1848 ? 0 : 1; }

// The key goes as the receiver's RI command, CR LF included. On the Ethernet link it travels in
// a packet like every other command there, so that the receiver can read it.
int CIntegraDPC75::ExecuteCommand(int command, int) {
    CBridge* bridge = Bridge();
    auto* link = bridge ? dynamic_cast<CIntegraInterface*>(bridge->DeviceInterface()) : nullptr;
    if (!link) return 0;
    auto key = KeyWords().find(command);
    if (key == KeyWords().end()) return 0;
    // For 1852 the text is "!1CDVPLAY" and CR LF. It asks for no answer and no gap, so it does not
    // hold up the entry behind it.
    link->AddCommand(new CIntegraCommand(link->IsNetwork(), "!1CDV" + key->second + "\r\n", 0, 0));
    return 1;
}
