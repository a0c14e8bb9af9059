#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

// The seed makers of fuzz_seeds: well-formed inputs for each target, written as
// <root>/<target name>/<seed name>.
void WriteSeed(const std::filesystem::path& root, const std::string& target, const std::string& name,
               const std::vector<std::uint8_t>& bytes);
void WriteSeed(const std::filesystem::path& root, const std::string& target, const std::string& name,
               const std::string& bytes);
// The pieces as a target that takes its input through ForEachChunk reads them: each led by its
// length byte (a piece is at most 255 bytes).
std::string LengthLedPieces(std::initializer_list<std::string> pieces);

void WritePictureSeeds(const std::filesystem::path& root);
void WriteRecordSeeds(const std::filesystem::path& root);
void WriteFileSeeds(const std::filesystem::path& root);
void WriteDriverSeeds(const std::filesystem::path& root);
void WriteSonySeeds(const std::filesystem::path& root);
void WriteDisplaySeeds(const std::filesystem::path& root);
void WriteMarantzSeeds(const std::filesystem::path& root);
void WriteKevaR39Seeds(const std::filesystem::path& root);
void WriteKorbixSeeds(const std::filesystem::path& root);
void WritePK7Seeds(const std::filesystem::path& root);
void WriteSunfireSeeds(const std::filesystem::path& root);
void WriteLineSeeds(const std::filesystem::path& root);
void WriteKnxSeeds(const std::filesystem::path& root);
void WriteZWaveSeeds(const std::filesystem::path& root);
void WriteZWaveRS232Seeds(const std::filesystem::path& root);
void WriteInfinitySeeds(const std::filesystem::path& root);
void WriteRCSSeeds(const std::filesystem::path& root);
void WriteAprilaireSeeds(const std::filesystem::path& root);
void WriteXAPSeeds(const std::filesystem::path& root);
void WriteELKSeeds(const std::filesystem::path& root);
void WriteAdemcoSeeds(const std::filesystem::path& root);
void WriteBoschSeeds(const std::filesystem::path& root);
void WriteNapcoSeeds(const std::filesystem::path& root);
void WriteSecurityServiceSeeds(const std::filesystem::path& root);
void WriteCameraServiceSeeds(const std::filesystem::path& root);
void WriteTekmarSeeds(const std::filesystem::path& root);
void WriteHAISeeds(const std::filesystem::path& root);
void WriteCZIISeeds(const std::filesystem::path& root);
void WriteEnviracomSeeds(const std::filesystem::path& root);
void WriteEnergySeeds(const std::filesystem::path& root);
void WriteSonyCamSeeds(const std::filesystem::path& root);
void WriteAxisSeeds(const std::filesystem::path& root);
void WritePanaCamSeeds(const std::filesystem::path& root);
void WriteAvioSysSeeds(const std::filesystem::path& root);
void WriteSonanceSeeds(const std::filesystem::path& root);
void WriteToshibaCamSeeds(const std::filesystem::path& root);
void WriteVeoCamSeeds(const std::filesystem::path& root);
void WriteNetGatorSeeds(const std::filesystem::path& root);
void WriteMp3LegacySeeds(const std::filesystem::path& root);
void WriteVivotekSeeds(const std::filesystem::path& root);
void WritePentairSeeds(const std::filesystem::path& root);
void WriteJandySeeds(const std::filesystem::path& root);
void WriteIrrigationDrvSeeds(const std::filesystem::path& root);
void WriteIrrigationServiceSeeds(const std::filesystem::path& root);
void WriteArcamSeeds(const std::filesystem::path& root);
void WriteLexiconSeeds(const std::filesystem::path& root);
void WriteAdcomSeeds(const std::filesystem::path& root);
void WriteMatrixSeeds(const std::filesystem::path& root);
void WriteChannelVisionSeeds(const std::filesystem::path& root);
void WriteExtronSeeds(const std::filesystem::path& root);
void WriteXantechSeeds(const std::filesystem::path& root);
void WriteKeyDigitalSeeds(const std::filesystem::path& root);
void WriteVideoStormSeeds(const std::filesystem::path& root);
void WriteSatradSeeds(const std::filesystem::path& root);
void WriteParasoundSeeds(const std::filesystem::path& root);
void WriteLinePortSeeds(const std::filesystem::path& root);
void WriteNilesSeeds(const std::filesystem::path& root);
void WriteNilesEthernetSeeds(const std::filesystem::path& root);
void WriteRussoundSeeds(const std::filesystem::path& root);
void WriteSMS3Seeds(const std::filesystem::path& root);
void WriteImergeSeeds(const std::filesystem::path& root);
void WriteRequestSeeds(const std::filesystem::path& root);
void WriteVideoRequestSeeds(const std::filesystem::path& root);
void WriteEscientSeeds(const std::filesystem::path& root);
void WriteXperinetSeeds(const std::filesystem::path& root);
void WriteAxonixSeeds(const std::filesystem::path& root);
void WriteNuvoSeeds(const std::filesystem::path& root);
void WriteSpeakerCraftSeeds(const std::filesystem::path& root);
void WriteX10Seeds(const std::filesystem::path& root);
void WriteInsteonSeeds(const std::filesystem::path& root);
void WritePcsSeeds(const std::filesystem::path& root);
void WriteLayoutSeeds(const std::filesystem::path& root);
void WritePanelFileSeeds(const std::filesystem::path& root);
void WriteHouseModeSeeds(const std::filesystem::path& root);
void WriteBKSeeds(const std::filesystem::path& root);
void WriteHidSeeds(const std::filesystem::path& root);
void WriteMediaSeeds(const std::filesystem::path& root);
void WriteMediaRecordSeeds(const std::filesystem::path& root);
void WriteSecuritySeeds(const std::filesystem::path& root);
void WriteSecurityHistorySeeds(const std::filesystem::path& root);
void WriteClimateSeeds(const std::filesystem::path& root);
void WriteEmailSeeds(const std::filesystem::path& root);
void WriteWebSeeds(const std::filesystem::path& root);
void WriteWeatherSeeds(const std::filesystem::path& root);
void WritePhotoSeeds(const std::filesystem::path& root);
void WriteVideoSeeds(const std::filesystem::path& root);
void WriteTimeSeriesSeeds(const std::filesystem::path& root);
void WriteSlidePictureSeeds(const std::filesystem::path& root);
void WriteIntercomSeeds(const std::filesystem::path& root);
void WriteMessagingSeeds(const std::filesystem::path& root);
void WriteVoiceMailSeeds(const std::filesystem::path& root);
void WriteHouseServiceSeeds(const std::filesystem::path& root);
void WriteMessagingServiceSeeds(const std::filesystem::path& root);
void WritePhotoPictureSeeds(const std::filesystem::path& root);
void WriteMailMessageSeeds(const std::filesystem::path& root);
void WriteHvacHistorySeeds(const std::filesystem::path& root);
void WriteTabListSeeds(const std::filesystem::path& root);
void WriteTunerPresetSeeds(const std::filesystem::path& root);
void WriteDiscSeeds(const std::filesystem::path& root);
void WriteChannelSeeds(const std::filesystem::path& root);
void WriteAudioServiceSeeds(const std::filesystem::path& root);
void WriteMediaListSeeds(const std::filesystem::path& root);
void WriteLibraryRecordSeeds(const std::filesystem::path& root);
void WriteClientLinkSeeds(const std::filesystem::path& root);
void WriteCalendarSeeds(const std::filesystem::path& root);
void WriteLightingSeeds(const std::filesystem::path& root);
void WriteSideControlSeeds(const std::filesystem::path& root);
void WriteZoneServiceSeeds(const std::filesystem::path& root);
void WriteSourceServiceSeeds(const std::filesystem::path& root);
void WriteMediaServiceSeeds(const std::filesystem::path& root);
void WriteLightingServiceSeeds(const std::filesystem::path& root);
void WriteClimateServiceSeeds(const std::filesystem::path& root);
void WritePoolServiceSeeds(const std::filesystem::path& root);
void WriteDiscServiceSeeds(const std::filesystem::path& root);
void WriteKeypadServiceSeeds(const std::filesystem::path& root);
void WriteStartupOptionsSeeds(const std::filesystem::path& root);
void WriteMediaLayoutSeeds(const std::filesystem::path& root);
void WriteIrrigationSeeds(const std::filesystem::path& root);
void WriteIrrigationHistorySeeds(const std::filesystem::path& root);
void WritePoolSeeds(const std::filesystem::path& root);
void WritePoolViewSeeds(const std::filesystem::path& root);
void WritePoolEquipmentSeeds(const std::filesystem::path& root);
void WriteBinImageSeeds(const std::filesystem::path& root);
void WriteOsVersionSeeds(const std::filesystem::path& root);
void WriteNetAudioStreamSeeds(const std::filesystem::path& root);
void WriteLogitechSeeds(const std::filesystem::path& root);
void WriteNetAudioSeeds(const std::filesystem::path& root);
void WriteTuneInSeeds(const std::filesystem::path& root);
void WriteRhapsodySeeds(const std::filesystem::path& root);
void WritePlayerSeeds(const std::filesystem::path& root);
