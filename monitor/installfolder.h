#pragma once

// The monitor's fixed paths: the controller programs live in one install folder, which is also
// the gateway's working folder.
namespace installfolder {

inline constexpr const char16_t* kFolder = u"C:\\QUILLMONT\\";
inline constexpr const char16_t* kGateway = u"C:\\QUILLMONT\\GATEWAY.EXE";
inline constexpr const char16_t* kGatewayUpdate = u"C:\\QUILLMONT\\_GATEWAY.EXE";
inline constexpr const char16_t* kCore = u"C:\\QUILLMONT\\VARKEL.DLL";
inline constexpr const char16_t* kCoreUpdate = u"C:\\QUILLMONT\\_VARKEL.DLL";
inline constexpr const char16_t* kDrivers = u"C:\\QUILLMONT\\DRIVERS\\";
inline constexpr const char16_t* kDriverUpdates = u"C:\\QUILLMONT\\DRIVERS\\_*.DLL";
inline constexpr const char16_t* kErrorLog = u"C:\\QUILLMONT\\ERRORS.LOG";
// Present while an update of the program files is under way: an update cut short (a failed
// rename, the machine stopping) is finished at the next pass rather than left half done.
inline constexpr const char16_t* kUpdateMark = u"C:\\QUILLMONT\\UPDATE.RUN";

}  // namespace installfolder
