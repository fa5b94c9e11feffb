# Every library comes from the system; packages.txt names them.

find_package(box2d 2.4 REQUIRED)
find_package(CURL REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(OpenSSL REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(DESKTOP REQUIRED IMPORTED_TARGET sdl2 x11 SDL2_image SDL2_ttf SDL2_mixer sndfile glesv2 libpng libjpeg)
