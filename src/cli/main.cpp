// perfil-batch: one calculation from an exchange directory, without a window.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
// windows.h first: shellapi.h needs its types.
#include <windows.h>

#include <io.h>
#include <shellapi.h>
#else
#include <unistd.h>
#endif

#include "cli/batch_run.h"

namespace {

#ifdef _WIN32
/// The arguments after the program name as UTF-8, the form BatchMain takes on
/// every system. The narrow argv of a Windows program is in the ANSI code
/// page and loses what it cannot hold, so the UTF-16 command line is read.
std::vector<std::string> Utf8Arguments() {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
    arg.resize(arg.size() - 1);  // the terminating zero
    args.push_back(std::move(arg));
  }
  ::LocalFree(wide);
  return args;
}

/// The messages are UTF-8; a console shows bytes in its own code page
/// ("CÃ¡lculo"), so for the run it is told to take UTF-8. The console
/// belongs to the caller's session: its page is put back on the way out.
class Utf8Console {
 public:
  Utf8Console() : saved_(::GetConsoleOutputCP()) {
    changed_ = saved_ != 0 && saved_ != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8) != 0;
  }
  ~Utf8Console() {
    if (changed_) ::SetConsoleOutputCP(saved_);
  }
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;

 private:
  UINT saved_;
  bool changed_ = false;
};
#endif

}  // namespace

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
  perfil::cli::BatchStreams streams;
#ifdef _WIN32
  const Utf8Console console;
  const std::vector<std::string> owned = Utf8Arguments();
  const std::vector<std::string_view> args(owned.begin(), owned.end());
  streams.errIsTerminal = ::_isatty(::_fileno(stderr)) != 0;
#else
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  streams.errIsTerminal = ::isatty(::fileno(stderr)) != 0;
#endif
  return perfil::cli::BatchMain(args, streams);
}
