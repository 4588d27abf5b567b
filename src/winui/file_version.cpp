/*
 * Reads a file's fixed version information through the Windows version API and formats it as four
 * dotted numbers, and finds the running program's own path with a buffer that grows until the path
 * fits.
 */
#include "winui/file_version.h"

#include <windows.h>

#include <charconv>
#include <vector>

namespace perfil::winui {

std::string FileVersionText(const std::filesystem::path& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  // A size of 0 means the file has no version resource or could not be read.
  if (size == 0) {
    return {};
  }
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) {
    return {};
  }
  void* value = nullptr;
  UINT length = 0;
  // "\\" asks for the root block, which is the VS_FIXEDFILEINFO; the length check rejects a block
  // too short for it.
  if (!VerQueryValueW(block.data(), L"\\", &value, &length) || value == nullptr ||
      length < sizeof(VS_FIXEDFILEINFO)) {
    return {};
  }
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  if (fixed->dwSignature != VS_FFI_SIGNATURE) {
    return {};
  }
  const WORD parts[4] = {HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                         HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
  std::string text;
  for (const WORD part : parts) {
    char digits[8];
    // A WORD takes at most five decimal digits, so eight is enough.
    const auto result = std::to_chars(digits, digits + sizeof digits, part);
    if (!text.empty()) text += '.';
    text.append(digits, result.ptr);
  }
  return text;
}

std::filesystem::path RunningProgramPath() {
  // The buffer grows until the whole path fits (long paths exceed MAX_PATH).
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) {
      return {};
    }
    // A length equal to the buffer size means the path was cut off, so the buffer doubles: 260,
    // 520, 1040.
    if (length < buffer.size()) {
      return std::filesystem::path(std::wstring(buffer.data(), length));
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace perfil::winui
