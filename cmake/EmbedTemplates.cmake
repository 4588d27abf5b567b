# Turns the header template files (one DXF line per text line) into C++
# constants. Invoked with -DOUT= -DPROFILE= -DSECTION=.
function(perfil_lines_to_initializer file out_var)
  file(STRINGS ${file} lines)
  set(body "")
  foreach(line IN LISTS lines)
    string(REPLACE "\\" "\\\\" line "${line}")
    string(REPLACE "\"" "\\\"" line "${line}")
    string(APPEND body "      \"${line}\",\n")
  endforeach()
  set(${out_var} "${body}" PARENT_SCOPE)
endfunction()

perfil_lines_to_initializer(${PROFILE} profile_lines)
perfil_lines_to_initializer(${SECTION} section_lines)

file(WRITE ${OUT}.tmp "// Generated from src/dxf/*.dxf by cmake/EmbedTemplates.cmake; do not edit.
#include \"dxf/dxf_writer.h\"

namespace perfil {

const std::vector<std::string>& ProfileHeaderTemplate() {
  static const std::vector<std::string> lines = {
${profile_lines}  };
  return lines;
}

const std::vector<std::string>& SectionHeaderTemplate() {
  static const std::vector<std::string> lines = {
${section_lines}  };
  return lines;
}

}  // namespace perfil
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
