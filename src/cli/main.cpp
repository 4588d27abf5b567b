// perfil-batch: one calculation from an exchange directory, without a window.
#include <cstdio>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "cli/batch_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  perfil::cli::BatchStreams streams;
  streams.errIsTerminal = ::isatty(::fileno(stderr)) != 0;
  return perfil::cli::BatchMain(args, streams);
}
