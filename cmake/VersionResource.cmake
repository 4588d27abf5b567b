# A Windows version resource (VERSIONINFO) for an executable: the file
# version is the project's major.minor.patch.tweak, which is what the window's
# title reads back from the running program file.
set(PERFIL_VERSION_RC_IN ${CMAKE_CURRENT_LIST_DIR}/version.rc.in)

function(perfil_add_version_resource target description)
  if(NOT WIN32)
    return()
  endif()
  foreach(part MAJOR MINOR PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
      set(PERFIL_VERSION_${part} 0)
    else()
      set(PERFIL_VERSION_${part} ${PROJECT_VERSION_${part}})
    endif()
  endforeach()
  set(PERFIL_VERSION_DOTTED
      "${PERFIL_VERSION_MAJOR}.${PERFIL_VERSION_MINOR}.${PERFIL_VERSION_PATCH}.${PERFIL_VERSION_TWEAK}")
  set(PERFIL_FILE_DESCRIPTION "${description}")
  set(PERFIL_ORIGINAL_FILENAME "${target}.exe")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PERFIL_VERSION_RC_IN} ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
