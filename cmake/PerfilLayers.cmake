# The core is built as one library per folder of src/, each linking the
# folders below it. The link declarations are the one statement of which
# folder may use which: a check derived from them stops the build when a
# source includes a header of a folder its library does not link.

# A folder of the core: its library perfil_<folder> from the folder's own
# sources, linking the libraries of the folders named after it.
function(perfil_add_floor folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;SOURCES")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  add_library(perfil_${folder} STATIC ${sources} ${arg_SOURCES})
  target_include_directories(perfil_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(perfil_${folder} PRIVATE ${PERFIL_WARNINGS})
  foreach(used IN LISTS arg_USES)
    target_link_libraries(perfil_${folder} PUBLIC perfil_${used})
  endforeach()
endfunction()

# The folder whose code a library of ours holds: perfil_<folder> or
# perfil_<folder>_lib (the programs keep their main outside the library).
function(_perfil_folder_of target out_var)
  set(folder "")
  if(target MATCHES "^perfil_([a-z0-9]+)(_lib)?$")
    set(candidate ${CMAKE_MATCH_1})
    if(EXISTS ${PROJECT_SOURCE_DIR}/src/${candidate})
      set(folder ${candidate})
    endif()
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
  file(GLOB entries LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/src/*)
  set(all_folders "")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${entry})
      get_filename_component(name ${entry} NAME)
      list(APPEND all_folders ${name})
    endif()
  endforeach()

  foreach(folder IN LISTS all_folders)
    set(target "")
    foreach(candidate perfil_${folder} perfil_${folder}_lib)
      if(TARGET ${candidate})
        set(target ${candidate})
        break()
      endif()
    endforeach()
    if(NOT target)
      continue()
    endif()
    _perfil_linked_folders(${target} allowed)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/src/${folder}/*.h ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    # The lists go through a file: a command line would split them at ';'.
    set(check_dir ${CMAKE_CURRENT_BINARY_DIR}/layer_checks)
    set(stamp ${check_dir}/${folder}.stamp)
    file(CONFIGURE OUTPUT ${check_dir}/${folder}.cmake CONTENT
         "set(FOLDER \"${folder}\")\nset(ALLOWED \"${allowed}\")\nset(FOLDERS \"${all_folders}\")\nset(SOURCES \"${sources}\")\nset(STAMP \"${stamp}\")\n")
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DINPUTS=${check_dir}/${folder}.cmake
              -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
      DEPENDS ${sources} ${check_dir}/${folder}.cmake
              ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
      COMMENT "Checking the includes of src/${folder}"
      VERBATIM)
    add_custom_target(${target}_layer_check DEPENDS ${stamp})
    add_dependencies(${target} ${target}_layer_check)
  endforeach()
endfunction()
