# The Debian packages the build, the tests (mjpegtools: the encoder of the MPEG-2 fixtures), the
# panels' default look (fonts-dejavu-core, adwaita-icon-theme: its font and icons), the
# benchmarks (libpixman-1-dev: a yardstick there only), the core (libnova-dev: sunrise and sunset;
# libcurl4-openssl-dev: the weather source and the pictures; libsqlite3-dev: the history; libsndfile1-dev: the voice
# messages' files; libexif-dev: the photos' orientation;
# libgmime-3.0-dev, libxml2-dev: the e-mail; libexpat1-dev: the XML documents of devices; libmpg123-dev:
# the MP3 tracks and the internal player; libmp3lame-dev: the MP3 files of their tests; libspandsp-dev: the cameras'
# G.726 sound; libfaad-dev: the internal player's AAC; libavcodec-dev: the AAC fixtures of its tests) and the demo
# need;
# installed only when missing.
QM_PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libssl-dev
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev fonts-dejavu-core libsdl2-dev libmpeg2-4-dev mjpegtools xvfb
  libpixman-1-dev libnova-dev adwaita-icon-theme libcurl4-openssl-dev libsqlite3-dev
  libsndfile1-dev libexif-dev libgmime-3.0-dev libxml2-dev libexpat1-dev libmpg123-dev libmp3lame-dev libspandsp-dev
  libfaad-dev libavcodec-dev)

# Extra packages may be named: qm_install_packages clang
qm_install_packages() {
  local missing=()
  for p in "${QM_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}
