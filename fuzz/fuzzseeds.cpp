// Writes well-formed inputs for every fuzz target into <folder>/<target name>: the fuzzers start
// from them, and the test build runs each target on them.
#include <fstream>

#include "fuzz/seeds.h"

// For seeds built as bytes. The copy into a string selects the other overload; handing the vector
// on as it is would call this function again without end.
void WriteSeed(const std::filesystem::path& root, const std::string& target, const std::string& name,
               const std::vector<std::uint8_t>& bytes) {
    WriteSeed(root, target, name, std::string(bytes.begin(), bytes.end()));
}

// The length comes from the string and the file is opened as binary, so zero bytes and line ends
// inside a seed are kept. A second seed with the same target and name replaces the first. Nothing
// is deleted, so a seed renamed in the code leaves its old file behind in the folder.
void WriteSeed(const std::filesystem::path& root, const std::string& target, const std::string& name,
               const std::string& bytes) {
    // Accepts a folder that is already there, so the program can run again over its earlier
    // output. A folder that cannot be made throws.
    std::filesystem::create_directories(root / target);
    std::ofstream(root / target / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Joins pieces in the form ForEachChunk takes apart: "AB" and "C" become 02 41 42 01 43. An empty
// piece is a lone zero byte and arrives as an empty chunk. The length has one byte, so a piece may
// hold at most 255 bytes; 300 would be written as 44 and the reader would lose its place.
std::string LengthLedPieces(std::initializer_list<std::string> pieces) {
    std::string bytes;
    for (const std::string& piece : pieces) bytes += static_cast<char>(piece.size()) + piece;
    return bytes;
}

// Takes the output folder as its one argument and returns 2 without writing when that is absent. A
// new writer has to be called here, or its seeds are not made.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path root = argv[1];
    WritePictureSeeds(root);
    WriteRecordSeeds(root);
    WriteFileSeeds(root);
    WriteDriverSeeds(root);
    WriteSonySeeds(root);
    WriteDisplaySeeds(root);
    WriteMarantzSeeds(root);
    WriteKevaR39Seeds(root);
    WriteSunfireSeeds(root);
    WriteLineSeeds(root);
    WriteNilesSeeds(root);
    WriteNilesEthernetSeeds(root);
    WriteRussoundSeeds(root);
    WriteSMS3Seeds(root);
    WriteRequestSeeds(root);
    WriteVideoRequestSeeds(root);
    WriteImergeSeeds(root);
    WriteEscientSeeds(root);
    WriteXperinetSeeds(root);
    WriteAxonixSeeds(root);
    WriteBKSeeds(root);
    WriteNuvoSeeds(root);
    WriteSpeakerCraftSeeds(root);
    WriteKnxSeeds(root);
    WriteZWaveSeeds(root);
    WriteZWaveRS232Seeds(root);
    WriteInfinitySeeds(root);
    WriteRCSSeeds(root);
    WriteAprilaireSeeds(root);
    WriteXAPSeeds(root);
    WriteELKSeeds(root);
    WriteAdemcoSeeds(root);
    WriteBoschSeeds(root);
    WriteNapcoSeeds(root);
    WriteSecurityServiceSeeds(root);
    WriteCameraServiceSeeds(root);
    WriteTekmarSeeds(root);
    // One writer may serve several targets: this one fills haidrv_omni and haidrv_thermostats.
    WriteHAISeeds(root);
    WriteCZIISeeds(root);
    WriteEnviracomSeeds(root);
    WriteEnergySeeds(root);
    WriteSonyCamSeeds(root);
    WriteAxisSeeds(root);
    WriteMp3LegacySeeds(root);
    WritePanaCamSeeds(root);
    WriteAvioSysSeeds(root);
    WriteSonanceSeeds(root);
    WriteToshibaCamSeeds(root);
    WriteVivotekSeeds(root);
    WriteVeoCamSeeds(root);
    WriteNetGatorSeeds(root);
    WritePentairSeeds(root);
    WriteJandySeeds(root);
    WriteIrrigationDrvSeeds(root);
    WriteIrrigationServiceSeeds(root);
    WriteKorbixSeeds(root);
    WritePK7Seeds(root);
    WriteArcamSeeds(root);
    WriteLexiconSeeds(root);
    WriteAdcomSeeds(root);
    WriteMatrixSeeds(root);
    WriteChannelVisionSeeds(root);
    WriteExtronSeeds(root);
    WriteXantechSeeds(root);
    WriteKeyDigitalSeeds(root);
    WriteVideoStormSeeds(root);
    WriteSatradSeeds(root);
    WriteParasoundSeeds(root);
    WriteLinePortSeeds(root);
    WriteX10Seeds(root);
    WriteInsteonSeeds(root);
    WritePcsSeeds(root);
    WriteLayoutSeeds(root);
    WritePanelFileSeeds(root);
    WriteHouseModeSeeds(root);
    // Fills hidreportdescriptor and also x10drv_powerlincusb, whose reports come over HID.
    WriteHidSeeds(root);
    WriteMediaSeeds(root);
    WriteMediaRecordSeeds(root);
    WriteMediaLayoutSeeds(root);
    WriteSecuritySeeds(root);
    WriteSecurityHistorySeeds(root);
    WriteClimateSeeds(root);
    WriteEmailSeeds(root);
    WriteWebSeeds(root);
    WriteWeatherSeeds(root);
    WritePhotoSeeds(root);
    WriteVideoSeeds(root);
    WriteSlidePictureSeeds(root);
    WriteIntercomSeeds(root);
    WriteMessagingSeeds(root);
    WriteVoiceMailSeeds(root);
    WriteHvacHistorySeeds(root);
    WriteStartupOptionsSeeds(root);
    WriteTabListSeeds(root);
    WriteTunerPresetSeeds(root);
    WriteDiscSeeds(root);
    WriteChannelSeeds(root);
    WriteAudioServiceSeeds(root);
    WriteMediaListSeeds(root);
    WriteLibraryRecordSeeds(root);
    WriteClientLinkSeeds(root);
    WriteCalendarSeeds(root);
    WriteLightingSeeds(root);
    WriteSideControlSeeds(root);
    WriteZoneServiceSeeds(root);
    WriteSourceServiceSeeds(root);
    WriteMediaServiceSeeds(root);
    WriteLightingServiceSeeds(root);
    WriteClimateServiceSeeds(root);
    WritePoolServiceSeeds(root);
    WriteDiscServiceSeeds(root);
    WriteKeypadServiceSeeds(root);
    // Fills houseservices, imageheader and weathersource. To find the seeds of a target, search
    // for the folder name given to WriteSeed.
    WriteHouseServiceSeeds(root);
    WriteMessagingServiceSeeds(root);
    WritePhotoPictureSeeds(root);
    WriteMailMessageSeeds(root);
    WriteTimeSeriesSeeds(root);
    WriteIrrigationSeeds(root);
    WriteIrrigationHistorySeeds(root);
    WritePoolSeeds(root);
    WritePoolViewSeeds(root);
    WritePoolEquipmentSeeds(root);
    WriteBinImageSeeds(root);
    WriteOsVersionSeeds(root);
    WriteNetAudioStreamSeeds(root);
    WriteLogitechSeeds(root);
    WriteNetAudioSeeds(root);
    WriteTuneInSeeds(root);
    WriteRhapsodySeeds(root);
    WritePlayerSeeds(root);
    return 0;
}
