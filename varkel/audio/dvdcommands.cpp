// The names of the disc players' command ids (1844-1950), as traces and the panels' buttons show
// them.
#include <map>

#include "varkel/audio/dvdplayer.h"

namespace {

// Built on the first call and kept until the program ends; each call returns the same map, which
// is what lets CommandText compare an iterator from one call with the end of another. The ids have
// gaps, such as 1848 and 1896 to 1898, so a lookup must be ready to find nothing.
const std::map<int, const char*>& CommandNames() {
    // Each id may stand here once, as a map keeps a single entry per key. The digits run in step
    // with their ids: 1874 is "0" and 1879 is "5", so the digit is the id less 1874.
    static const std::map<int, const char*> names = {
        {1844, "Rescan Library"}, {1845, "Clear"},       {1846, "Disc Up"},      {1847, "Disc Down"},
        {1849, "Play Disc"},      {1850, "Power On"},    {1851, "Power Off"},    {1852, "Play"},
        {1853, "Stop"},           {1854, "Next"},        {1855, "Previous"},     {1856, "Fast Forward"},
        {1857, "Rewind"},         {1858, "Pause"},       {1859, "Last Play"},    {1860, "Subtitle"},
        {1861, "Setup"},          {1862, "Top Menu"},    {1863, "Menu"},         {1864, "Up"},
        {1865, "Down"},           {1866, "Left"},        {1867, "Right"},        {1868, "Enter"},
        {1869, "Return"},         {1870, "Audio"},       {1871, "Random"},       {1872, "Open/Close"},
        {1873, "Angle"},          {1874, "0"},           {1875, "1"},            {1876, "2"},
        {1877, "3"},              {1878, "4"},           {1879, "5"},            {1880, "6"},
        {1881, "7"},              {1882, "8"},           {1883, "9"},            {1884, "+10"},
        {1885, "Search"},         {1886, "Display"},     {1887, "Repeat"},       {1888, "Step Forward"},
        {1889, "Step Back"},      {1890, "Slow Forward"}, {1891, "Slow Back"},   {1892, "Zoom In"},
        {1893, "Zoom Out"},       {1894, "Progressive"}, {1895, "Video Off"},    {1899, "Select"},
        {1900, "Disc 1"},         {1901, "Disc 2"},      {1902, "Disc 3"},       {1903, "Disc 4"},
        {1904, "Disc 5"},         {1905, "Disc 6"},      {1914, "Setup Menu"},   {1916, "Music"},
        {1918, "Movies"},         {1922, "Backspace"},   {1944, "Scan All"},     {1945, "Stop Scan"},
        {1946, "Scan New"},
    };
    return names;
}

}  // namespace

std::string CDVDPlayer::CommandText(int id) {
    // A find adds nothing for an unknown id: 1852 gives "Play", while 1848 gives "Command 1848".
    const auto found = CommandNames().find(id);
    return found != CommandNames().end() ? std::string(found->second) : "Command " + std::to_string(id);
}
