# Fails when a source of one folder includes a header of a folder its library
# does not link. Invoked with -DINPUTS=<file> that sets FOLDER, DECLARED_IN
# (the CMakeLists.txt that declares the folder's links), ALLOWED (the
# floors it may include), FOLDERS (every floor: a folder of src/ or a
# sub-folder such as data/readers), SOURCES (the files to read) and
# optionally STAMP (touched when all is well).
# Includes outside the project's folders (standard, Qt, test headers) pass.
# The tests give -DCHECK_SOURCES=<files> to read those instead.
cmake_minimum_required(VERSION 3.25)
set(DECLARED_IN src/CMakeLists.txt)
include(${INPUTS})
if(DEFINED CHECK_SOURCES)
  set(SOURCES ${CHECK_SOURCES})
  unset(STAMP)
endif()
set(offences "")
foreach(source IN LISTS SOURCES)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" header "${line}")
    # A path that climbs out of the file's folder hides where it lands.
    if(header MATCHES "(^|/)\\.\\.(/|$)")
      list(APPEND offences "${source}: ${header}: name the header from src/, without ..")
      continue()
    endif()
    if(NOT header MATCHES "/")
      continue()
    endif()
    # The floor a header lies in: the longest floor its path starts with
    # (data/readers/terrain_reader.h lies in data/readers).
    set(target_folder "")
    foreach(floor IN LISTS FOLDERS)
      string(LENGTH "${floor}/" length)
      string(SUBSTRING "${header}" 0 ${length} start)
      string(LENGTH "${target_folder}" known)
      if(start STREQUAL "${floor}/" AND length GREATER known)
        set(target_folder ${floor})
      endif()
    endforeach()
    if(target_folder AND NOT target_folder IN_LIST ALLOWED)
      list(APPEND offences "${source}: ${header}")
    endif()
  endforeach()
endforeach()

if(offences)
  list(JOIN ALLOWED ", " allowed_text)
  list(JOIN offences "\n  " offence_text)
  message(FATAL_ERROR
    "src/${FOLDER} may include only ${allowed_text}; these includes run the wrong way:\n"
    "  ${offence_text}\n"
    "Move the piece to the floor where it belongs, or link the library in ${DECLARED_IN} "
    "if the dependency is meant.")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
