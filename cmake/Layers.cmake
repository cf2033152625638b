# add_layer(FOLDER [ABOVE layer] [LINKS library...] [EXCEPT file...])
#
# Makes the library brod_FOLDER of src/FOLDER. Its files may include their own folder, the layer
# that it stands ABOVE and whatever that one may include; any other project include fails the build.
function(add_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ABOVE" "LINKS;EXCEPT")
  set(target brod_${folder})
  set(root ${PROJECT_SOURCE_DIR}/src)

  set(visible ${folder})
  if(arg_ABOVE)
    get_target_property(inherited brod_${arg_ABOVE} VISIBLE_FOLDERS)
    list(APPEND visible ${inherited})
  endif()

  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${root}/${folder}/*.h ${root}/${folder}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${folder}_includes.stamp)
  set(check ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${root}/${folder} "-DVISIBLE=${visible}" -P ${check}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${check}
    COMMENT "Checking the includes of src/${folder}"
    VERBATIM)

  list(TRANSFORM arg_EXCEPT PREPEND ${root}/${folder}/)
  list(REMOVE_ITEM files ${arg_EXCEPT})
  add_library(${target} STATIC ${files} ${stamp})
  set_target_properties(${target} PROPERTIES VISIBLE_FOLDERS "${visible}" LINKER_LANGUAGE CXX)
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${arg_LINKS})
  if(arg_ABOVE)
    target_link_libraries(${target} PUBLIC brod_${arg_ABOVE})
  endif()
endfunction()
