find_package(Boost REQUIRED)
find_package(CLI11 REQUIRED)
find_package(fmt REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc)
find_package(nlohmann_json REQUIRED)
find_package(ZLIB REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(UriParser REQUIRED IMPORTED_TARGET liburiparser)
pkg_check_modules(HeadlessLibraries REQUIRED IMPORTED_TARGET
  cairo pangocairo pangoft2 fontconfig freetype2 harfbuzz harfbuzz-subset
  libpng libjpeg lcms2 minizip libdeflate pugixml)
