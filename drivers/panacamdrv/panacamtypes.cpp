#include "drivers/panacamdrv/panacamtypes.h"

#include <iterator>

namespace {

constexpr CPanaCameraType kTypes[] = {
    {8001, "KX-HCM8", 0x1},         {8005, "BL-C10A", 0x103},       {8029, "KX-HCM10", 0x103},
    {8030, "KX-HCM230", 0x103},     {8031, "KX-HCM250", 0x103},     {8032, "KX-HCM270", 0x103},
    {8007, "KX-HCM280", 0x183},     {8028, "BB-HCM311A", 0x110B},   {8008, "BB-HCM331A", 0x110B},
    {8009, "KX-HCM280A", 0x1183},   {8016, "BB-HCM381A", 0x118B},   {8021, "BL-C30A", 0x1103},
    {8022, "KX-HCM110A", 0x110B},   {8024, "BL-C111A", 0x110B},     {8025, "BL-C1A", 0x1001},
    {8038, "BLC-230A", 0x1009},     {8039, "BLC-210A", 0x1009},     {8040, "BLC-20A", 0x1001},
    {8041, "BLC-16-A", 0x1001},     {8042, "BLC-140A", 0x1001},     {8043, "BLC-131A", 0x1103},
    {8044, "BLC-121A", 0x1009},     {8045, "BLC-101A", 0x1009},     {8046, "BB-HCM735", 0x118B},
    {8047, "BB-HCM715", 0x118B},    {8048, "BB-HCM705A", 0x1009},   {8049, "BB-HCM701A", 0x110B},
    {8050, "BB-HCM581A", 0x1183},   {8051, "BB-HCM580A", 0x1183},   {8052, "BB-HCM547A", 0x118B},
    {8053, "BB-HCM531A", 0x110B},   {8054, "BB-HCM527A", 0x118B},   {8055, "BB-HCM515A", 0x110B},
    {8056, "BB-HCM511A", 0x110B},   {8057, "BB-HCM403A", 0x1009},   {8058, "BB-HCM371A", 0x110B},
    {8059, "BB-HCM481A", 0x1183},   {8060, "Series", 0x1},
};

// Made for a stored house, never offered.
constexpr int kUnlistedType = 8023;

}  // namespace

std::span<const CPanaCameraType> PanaCameraTypes() { return kTypes; }

int PanaCapabilityWord(int type) {
    if (type == kUnlistedType) return 0x1;
    for (const CPanaCameraType& entry : kTypes)
        if (entry.id == type) return entry.capability;
    return 0;
}
