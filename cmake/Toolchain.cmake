add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Werror)

# Designated initialisers leave members at their defaults on purpose.
add_compile_options(-Wno-missing-field-initializers)

# GCC 12 sees overlapping copies in plain string concatenation (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-restrict)
endif()

# ccache and mold only make the build faster, so each is used only where it is found.
# BROD_FAST_TOOLS=OFF leaves both out, which proves that a build needs neither.
option(BROD_FAST_TOOLS "Use ccache and mold where they are installed" ON)
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "NOTFOUND$")
  unset(CMAKE_CXX_COMPILER_LAUNCHER CACHE)
endif()
set(fast_tools "")
if(BROD_FAST_TOOLS)
  find_program(BROD_CCACHE ccache)
  if(BROD_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${BROD_CCACHE})
    list(APPEND fast_tools ccache)
  endif()
  find_program(BROD_MOLD mold)
  if(BROD_MOLD)
    add_link_options(-fuse-ld=mold)
    list(APPEND fast_tools mold)
  endif()
endif()
if(fast_tools)
  message(STATUS "Faster build with: ${fast_tools}")
else()
  message(STATUS "Faster build with: neither ccache nor mold")
endif()

# A folder of libraries built with the same sanitizer as this build (tools/build-sanitized-libraries).
# Every program and module of the build loads them in place of the system's copies: an RPATH,
# unlike a RUNPATH, also serves the libraries that other libraries load, such as Pango's Cairo.
set(BROD_SANITIZED_LIBRARIES "" CACHE PATH "Libraries built with this build's sanitizer")
if(BROD_SANITIZED_LIBRARIES)
  if(NOT EXISTS ${BROD_SANITIZED_LIBRARIES}/built-from)
    message(FATAL_ERROR "${BROD_SANITIZED_LIBRARIES} is not built: run tools/build-sanitized-libraries")
  endif()
  add_link_options(-Wl,--disable-new-dtags -Wl,-rpath,${BROD_SANITIZED_LIBRARIES}/lib)
endif()
