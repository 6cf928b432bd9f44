// The command line on arbitrary bytes: the input is the arguments, split at
// NUL bytes (the way the kernel hands them over, so none holds a NUL). Every
// argument list parses or is refused with a message that quotes the bad
// value short and whole (no line break of its own, a few hundred bytes).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"
#include "scratch_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vz;
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  std::vector<std::string> args{"vorazavivo"};
  std::string arg;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  if (!arg.empty() || size == 0) args.push_back(arg);
  if (args.size() > 64) args.resize(64);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Options o;
  std::string error;
  const bool ok = ParseOptions(static_cast<int>(args.size()), argv.data(), o, error);
  if (!ok) {
    if (error.empty()) fuzz::Broken("a refusal says why");
    if (error.find('\n') != std::string::npos) fuzz::Broken("a refusal is one line");
    if (error.size() > 1200) fuzz::Broken("a refusal quotes its value short");
  } else {
    for (const auto& [key, value] : o.setInts)
      if (key.empty() || key.find_first_of(" \t\r\n=") != std::string::npos) fuzz::Broken("a save key is a plain name");
    for (const auto& [key, value] : o.setFloats)
      if (key.empty() || key.find_first_of(" \t\r\n=") != std::string::npos) fuzz::Broken("a save key is a plain name");
  }
  return 0;
}
