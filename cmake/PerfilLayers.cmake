# Every folder of src/ (or sub-folder, as in data/) is one library, declared
# by one call of perfil_add_floor that names the floors below it which it
# uses. Those calls are the one statement of which folder may use which: a
# check derived from them stops the build when a source includes a header of
# a folder its library does not link.

# The library of a floor: perfil_<folder>, a sub-folder's "/" written "_"
# (data/readers -> perfil_data_readers).
function(perfil_floor_target folder out_var)
  string(REPLACE "/" "_" name ${folder})
  set(${out_var} perfil_${name} PARENT_SCOPE)
endfunction()

# A floor: a folder of src/ or a sub-folder (data/readers). Its library is
# built from the folder's own .cpp files, less those whose names match a
# pattern after EXCLUDE (a program's main), plus the generated ones after
# SOURCES, and links the libraries of the floors named after USES. The core's
# floors are declared in src/CMakeLists.txt; picture, cli, app, ui and winui
# in their own CMakeLists.txt, beside their programs and outside libraries.
function(perfil_add_floor folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;SOURCES;EXCLUDE")
  perfil_floor_target(${folder} target)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(pattern IN LISTS arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${pattern}$")
  endforeach()
  add_library(${target} STATIC ${sources} ${arg_SOURCES})
  set_target_properties(${target} PROPERTIES PERFIL_FOLDER ${folder})
  set_property(GLOBAL APPEND PROPERTY PERFIL_FLOORS ${folder})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${PERFIL_WARNINGS})
  foreach(used IN LISTS arg_USES)
    perfil_floor_target(${used} used_target)
    target_link_libraries(${target} PUBLIC ${used_target})
  endforeach()
endfunction()

# The folder whose code a library of ours holds: the floor it was added as.
function(_perfil_folder_of target out_var)
  get_target_property(folder ${target} PERFIL_FOLDER)
  if(NOT folder)
    set(folder "")
  endif()
  set(${out_var} ${folder} PARENT_SCOPE)
endfunction()

# The folders a library links, directly or through the libraries it links.
function(_perfil_linked_folders target out_var)
  set(folders "")
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    _perfil_folder_of(${current} folder)
    if(folder)
      list(APPEND folders ${folder})
    endif()
    get_target_property(type ${current} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${current} LINK_LIBRARIES)
    endif()
    if(links)
      foreach(link IN LISTS links)
        if(TARGET ${link})
          list(APPEND pending ${link})
        endif()
      endforeach()
    endif()
  endwhile()
  list(REMOVE_DUPLICATES folders)
  set(${out_var} ${folders} PARENT_SCOPE)
endfunction()

# Adds the include check to every library of a folder of src/. Call once,
# after every library of src/ is defined.
function(perfil_check_layers)
  get_property(floors GLOBAL PROPERTY PERFIL_FLOORS)
  set(checked "")
  foreach(folder IN LISTS floors)
    perfil_floor_target(${folder} target)
    list(APPEND checked ${target})
  endforeach()
  # A folder's library made another way would escape the check.
  file(GLOB entries LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/src/*)
  foreach(entry IN LISTS entries)
    get_filename_component(name ${entry} NAME)
    foreach(candidate perfil_${name} perfil_${name}_lib)
      if(IS_DIRECTORY ${entry} AND TARGET ${candidate} AND NOT name IN_LIST floors)
        message(FATAL_ERROR "Declare the library of src/${name} with perfil_add_floor(${name} USES ...)")
      endif()
    endforeach()
  endforeach()

  foreach(folder target IN ZIP_LISTS floors checked)
    _perfil_linked_folders(${target} allowed)
    # Where the library's links are declared, for the message.
    get_target_property(declared_dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH declared_in ${PROJECT_SOURCE_DIR} ${declared_dir}/CMakeLists.txt)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/src/${folder}/*.h ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    # The lists go through a file: a command line would split them at ';'.
    string(REPLACE "/" "_" name ${folder})
    set(check_dir ${CMAKE_CURRENT_BINARY_DIR}/layer_checks)
    set(stamp ${check_dir}/${name}.stamp)
    file(CONFIGURE OUTPUT ${check_dir}/${name}.cmake CONTENT
         "set(FOLDER \"${folder}\")\nset(DECLARED_IN \"${declared_in}\")\nset(ALLOWED \"${allowed}\")\nset(FOLDERS \"${floors}\")\nset(SOURCES \"${sources}\")\nset(STAMP \"${stamp}\")\n")
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DINPUTS=${check_dir}/${name}.cmake
              -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
      DEPENDS ${sources} ${check_dir}/${name}.cmake
              ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
      COMMENT "Checking the includes of src/${folder}"
      VERBATIM)
    add_custom_target(${target}_layer_check DEPENDS ${stamp})
    add_dependencies(${target} ${target}_layer_check)
  endforeach()
endfunction()
