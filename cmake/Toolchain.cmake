add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Werror)

# Designated initialisers leave members at their defaults on purpose.
add_compile_options(-Wno-missing-field-initializers)

# GCC 12 sees overlapping copies in plain string concatenation (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-restrict)
endif()

# Both only make the build faster, so both are optional.
find_program(CMAKE_CXX_COMPILER_LAUNCHER ccache)
find_program(MOLD_LINKER mold)
if(MOLD_LINKER)
  add_link_options(-fuse-ld=mold)
endif()
