#pragma once
#include <vector>

class CAudioService;
class CQMFile;

// The string settings of the services attached to the house's players (an account's e-mail and
// its password), kept with the core's saved data, whose file only its owner reads: the house file
// then need not hold the secret after the first start. The record: a count of services, then per
// service its player's name, its id and a count of (name, value) pairs of the settings that have
// a value.
bool WriteServiceSettings(CQMFile& file, const std::vector<CAudioService*>& services);
// Gives each attached service the saved value of every setting the house left empty; the house's
// own text wins. False when the record is damaged (the settings read before it stay).
bool RestoreServiceSettings(CQMFile& file, const std::vector<CAudioService*>& services);
