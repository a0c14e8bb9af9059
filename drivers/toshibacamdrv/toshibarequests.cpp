// The camera's requests, as its own web viewer makes them: the IK-WB11A's picture, login, size
// post and direct commands, and the other models' streams and command scripts, with the cookies
// that carry the camera's address, model and login.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "drivers/toshibacamdrv/toshibaanswers.h"
#include "drivers/toshibacamdrv/toshibacamera.h"
#include "drivers/toshibacamdrv/toshibahttpcommand.h"
#include "varkel/links/httpexchange.h"
#include "varkel/links/httpheader.h"
#include "varkel/links/sendurl.h"
#include "platform/socket.h"

namespace {

constexpr std::size_t kMaxCredential = 31;
constexpr int kExchangeUnits = 2;

constexpr const char* kAcceptLine =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/vnd.ms-excel, "
    "application/vnd.ms-powerpoint, application/msword, application/x-shockwave-flash, */*\r\n";
constexpr const char* kUserAgentLine =
    "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 1.0.3705; .NET CLR 1.1.4322)\r\n";
constexpr const char* kJavaLines =
    "User-Agent: Mozilla/4.0 (Windows XP 5.1) Java/1.5.0_06\r\n"
    "Host: %s\r\n"
    "Accept: text/html, image/gif, image/jpeg, *; q=.2, */*; q=.2\r\n"
    "Connection: keep-alive\r\n"
    "Content-type: application/x-www-form-urlencoded\r\n";
constexpr const char* kFolder = "C:\\Documents and Settings\\QUILLMONT\\My Documents\\ToshibaNetworkCamera\\";
// The page the picture-size post names as the one it came from.
constexpr const char* kRefererAddress = "192.168.0.10";

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char text[CCameraHTTPCommand::kTextBytes];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

const char* ModelName(int type) {
    switch (type) {
        case CToshibaCamera::kWB21A: return "nwcam21";
        case CToshibaCamera::kWB15A: return "nwcam15";
        default: return "";
    }
}

std::string PageText(CHTMLPage* page) {
    std::string text = page ? std::string(page->Data(), static_cast<std::size_t>(page->NBytes())) : "";
    delete page;
    return text;
}

}  // namespace

std::string CToshibaCamera::AddressText() const {
    const std::string host = HostText();
    return host.substr(0, host.find(':'));
}

std::string CToshibaCamera::CredentialText(const std::string& base64) const {
    std::string text = base64;
    if (Streams()) text.erase(text.find_last_not_of('=') + 1);
    return text.substr(0, kMaxCredential);
}

std::string CToshibaCamera::Cookie(bool longForm) {
    const std::string address = AddressText(), user = UserText(), password = PasswordText();
    const char* model = ModelName(ComponentType());
    const std::string start = Format("Cookie: TSBNWCAM_IP=%s; TSBNWCAM_Port=%d; TSBNWCAM_Name=%s; TSBNWCAM_USERID=%s; "
                                     "TSBNWCAM_PASSWD=%s; TSBNWCAM_USERLV=1; ",
                                     address.c_str(), Port(), model, user.c_str(), password.c_str());
    if (longForm)
        return start + Format("TSBNWCAM_MY_TOSHIBA_FOLDER_W=%s; TSBNWCAM_MY_TOSHIBA_FOLDER_S=%s; TSBNWCAM_MY_LOCAL_SAVE_NUM_W=80; "
                              "TSBNWCAM_MY_LOCAL_SAVE_NUM_S=80; TSBNWCAM_MY_IP_PORT=http://%s:%d/",
                              kFolder, kFolder, address.c_str(), Port());
    return start + Format("Tcuments\\ToshibaNetworkCamera\\; TSBNWCAM_MY_LOCAL_SAVE_NUM_W=80; TSBNWCAM_MY_LOCAL_SAVE_NUM_S=80; "
                          "TSBNWCAM_MY_IP_PORT=http://%s:%d/; ptcurpage=\r\n",
                          address.c_str(), Port());
}

std::string CToshibaCamera::MaskedText(const std::string& text) {
    std::string masked = CNetworkCamera::MaskedText(text);
    for (std::size_t at = masked.find("Cookie: "); at != std::string::npos; at = masked.find("Cookie: ", at + 1)) {
        const std::size_t end = masked.find("\r\n", at);
        masked.replace(at + 8, (end == std::string::npos ? masked.size() : end) - at - 8, "****");
    }
    for (const std::string& secret : {UserText(), PasswordText()})
        for (std::size_t at = secret.empty() ? std::string::npos : masked.find(secret); at != std::string::npos;
             at = masked.find(secret, at))
            masked.replace(at, secret.size(), "****");
    return masked;
}

const std::string& CToshibaCamera::PictureRequest() {
    if (m_pictureRequest.empty())
        m_pictureRequest = "GET /__live.jpg?100000000000000&&& HTTP/1.1\r\nCache-Control: no-cache\r\nPragma: no-cache\r\n" +
                           Format(kJavaLines, AddressText().c_str()) +
                           "Cookie: param0AE3AF; userid0AE3AF; userpass0AE3AF; id0AE3AF; pass0AE3AF; admsesid0AE3AF\r\n\r\n";
    return m_pictureRequest;
}

std::string CToshibaCamera::Login() {
    const std::string host = AddressText();
    const CQMString address(host.c_str());
    CHTTPHeader admin;
    admin.request = "GET /admin.htm";
    admin.contentType = "application/x-www-form-urlencoded";
    const std::string suffix = CookieSuffix(PageText(DoHTTPExchange(address, admin.CreateString().c_str(), nullptr, kExchangeUnits, Port())));
    if (suffix.empty()) return "";
    const std::string user = UserText(), password = PasswordText();
    const char* s = suffix.c_str();
    const std::string login =
        std::string("GET /adm_login.htm HTTP/1.0\r\nAccept: */*\r\nAccept-Language: en-us\r\nAccept-Encoding: gzip, deflate\r\n") +
        kUserAgentLine +
        Format("Host: %s\r\nConnection: Keep-Alive\r\nCookie: id%s=%s; pass%s=%s; userid%s=; userpass%s=; newid%s=; newpass%s=\r\n\r\n",
               host.c_str(), s, user.c_str(), s, password.c_str(), s, s, s, s);
    TraceRequest(login);
    return LoginId(PageText(DoHTTPExchange(address, login.c_str(), "l>", kExchangeUnits, Port())));
}

bool CToshibaCamera::PostPictureSize(int mode) {
    const std::string body = Format("ok=fine.htm&cam_1=%d&cam_2=2&cam_3=1&cam_4=2&cam_5=0&cam_6=1&cam_8=1&cam_9=1&cam_10=1&cam_11=2\r\n",
                                    mode + 1);
    const std::string address = AddressText(), user = UserText(), password = PasswordText();
    const std::string post = std::string("POST /cmr.cgi HTTP/1.1\r\n") + kAcceptLine +
                             Format("Referer: http://%s/cmr_fundamentals.htm\r\n", kRefererAddress) +
                             "Accept-Language: en-us\r\nContent-Type: application/x-www-form-urlencoded\r\nAccept-Encoding: gzip, deflate\r\n" +
                             kUserAgentLine +
                             Format("Host: %s\r\nContent-Length: %d\r\nConnection: Keep-Alive\r\nCache-Control: no-cache\r\n"
                                    "Cookie: id0AE3AF=%s; pass0AE3AF=%s; userid0AE3AF=; userpass0AE3AF=; newid0AE3AF=; newpass0AE3AF=; "
                                    "admsesid0AE3AF=%s; param0AE3AF=\r\n\r\n",
                                    address.c_str(), static_cast<int>(body.size()), user.c_str(), password.c_str(), m_loginId.c_str()) +
                             body;
    TraceRequest(post);
    return PageText(DoHTTPExchange(CQMString(address.c_str()), post.c_str(), "l>", kExchangeUnits, Port())).find("HTTP/1.0 200 OK") !=
           std::string::npos;
}

void CToshibaCamera::SendDirectCommand(const std::string& command) {
    const int socket = Connect();
    if (socket < 0) return;
    const std::string text = Format("GET /%s&dummy=1140799831531 HTTP/1.1\r\n", command.c_str()) +
                             Format(kJavaLines, AddressText().c_str()) +
                             "Cookie: id0AE3AF; pass0AE3AF; userid0AE3AF; userpass0AE3AF; newid0AE3AF; newpass0AE3AF; admsesid0AE3AF; "
                             "param0AE3AF\r\n\r\n";
    TraceRequest(text);
    QMSendDevice(socket, text.data(), static_cast<int>(text.size()));
    platform::CloseSocketHandle(socket);
}

// The stream requests go out a line at a time, each ended by SendURL.
int CToshibaCamera::SendVideoRequest(int socket) {
    const std::string lines[] = {"GET /user/cgi-bin/getstream.cgi?10&&&&0&0&0&0&0 HTTP/1.1", "User-Agent: HTTP",
                                 "Host: " + AddressText(), "Connection: Keep-Alive", Cookie(false),
                                 "Authorization: Basic " + BasicCredentials(), "\r\n"};
    std::string whole;
    int sent = 1;
    for (const std::string& line : lines) {
        sent &= SendURL(this, socket, line);
        whole += line;
    }
    TraceRequest(whole);
    return sent;
}

int CToshibaCamera::SendAudioRequest(int socket) {
    const std::string lines[] = {"GET /user/cgi-bin/getstream.cgi?7R5513F92E46121&381759904618372&" + UserText() + "&" + PasswordText() +
                                     "&1&1&1&0&60000 HTTP/1.1",
                                 "User-Agent: HTTP", "Host: " + AddressText(), "Connection: Keep-Alive", Cookie(false), "\r\n"};
    std::string whole;
    int sent = 1;
    for (const std::string& line : lines) {
        sent &= SendURL(this, socket, line);
        whole += line;
    }
    TraceRequest(whole);
    return sent;
}

void CToshibaCamera::SendCommand(const std::string& text, const char* threadName) {
    RunChain(new CToshibaHTTPCommand(this, text), threadName);
}

int CToshibaCamera::ResMode(int mode) {
    StoreResMode(mode);
    m_nPendingSize.store(mode);
    if (Streams()) {
        const int width = XPixels();
        const int size = width == 160 ? 1 : width == 320 ? 2 : width == 640 ? 3 : 0;
        const std::string body = Format("DEFonoff_general=0&page_URL=user_set.thtml&pic_size=%d&pic_sizeorg=%d", size, size);
        const std::string address = AddressText();
        // The cookie's own line end and one more end the header, so that the body is what its
        // length says.
        SendCommand(std::string("POST /user/cgi-bin/cmr_general.cgi HTTP/1.1\r\n") + kAcceptLine +
                        Format("Referer: http://%s/user/cgi-bin/cmr_general.cgi\r\n", address.c_str()) +
                        "Accept-Language: en-us\r\nContent-Type: application/x-www-form-urlencoded\r\nAccept-Encoding: gzip, deflate\r\n" +
                        kUserAgentLine +
                        Format("Host: %s\r\nContent-Length: %d\r\nConnection: Keep-Alive\r\nCache-Control: no-cache\r\n", address.c_str(),
                               static_cast<int>(body.size())) +
                        Cookie(false) + "\r\n" + body + "\r\n",
                    "ToshRes");
    }
    return CVideoSystem::ResMode(mode);
}

int CToshibaCamera::MoveFrame(int x, int y, int, int) {
    CVideoSystem::MoveFrame(x, y, 0, 0);
    if (ComponentType() == kWB11A) {
        m_nPendingY.store(-1);
        m_nPendingX.store(GridPoint(x));
        m_nPendingY.store(GridPoint(y));
        return 1;
    }
    if (!Streams()) return 0;
    SendCommand(Format("GET /user/cgi-bin/directmoveapi.cgi?cont_3=%04d%%20HTTP/1.0 HTTP/1.1\r\nUser-Agent: HTTP\r\nHost: %s\r\n"
                       "Connection: Keep-Alive\r\n",
                       DirectMoveNumber(x, y), AddressText().c_str()) +
                    Cookie(true) + "\r\n\r\n",
                "ToshMove");
    return 1;
}

int CToshibaCamera::ZoomInOut(int out) {
    CVideoSystem::ZoomInOut(out);
    if (!Streams()) return 0;
    SendCommand(Format("GET /user/cgi-bin/wbsetzoom.cgi?type=Set&Zoom=%s HTTP/1.1\r\nUser-Agent: HTTP\r\nHost: %s\r\n"
                       "Connection: Keep-Alive\r\n",
                       out ? "Wide" : "Tele", AddressText().c_str()) +
                    Cookie(false) + "\r\n",
                "ToshZoom");
    return 1;
}

int CToshibaCamera::PresetControl(int save, int index) {
    if (!CVideoSystem::PresetControl(save, index) || !Streams()) return 0;
    const std::string address = AddressText();
    const std::string line = save ? Format("GET /admin/cgi-bin/presetapi.cgi?cont_4=%d&savesysvar&id=1144699986886 HTTP/1.1\r\n", index + 513)
                                  : Format("GET /admin/cgi-bin/presetapi.cgi?cont_4=%d HTTP/1.1\r\n", index + 257);
    SendCommand(line +
                    Format("Accept: */*\r\nReferer: http://%s/admin/cgi-bin/preset.thtml\r\nUser-Agent: HTTP\r\nHost: %s\r\n"
                           "Connection: Keep-Alive\r\n",
                           address.c_str(), address.c_str()) +
                    Cookie(false) + "Authorization: Basic " + BasicCredentials() + "\r\n\r\n",
                "ToshPres");
    return 1;
}
