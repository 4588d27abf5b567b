# Turns a data file into a C++ function returning its bytes unchanged.
# Invoked with -DIN= -DOUT= -DNAME= (the function) -DNAMESPACE= (its namespace).
file(READ ${IN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUT}.tmp "// Generated from ${IN} by cmake/EmbedBytes.cmake; do not edit.
#include <string_view>

namespace ${NAMESPACE} {

std::string_view ${NAME}() {
  static constexpr char kBytes[] = {
    ${bytes}'\\0'};
  return std::string_view(kBytes, sizeof kBytes - 1);
}

}  // namespace ${NAMESPACE}
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
