#pragma once
// A content folder of the harness's own, for loaders that read files by
// resource path. It sees the shipped content through symbolic links, so a
// fuzzed scene can place the shipped templates and a fuzzed controller can
// play the shipped clips, while the fuzzer's bytes go into files of their own
// next to them. Made once per process under $TMPDIR (scripts/fuzz points that
// at a scratch folder of its own and removes it after each run, crashed or
// not).
#include <string>
#include <string_view>
#include <vector>

namespace vz::fuzz {

class ScratchContent {
 public:
  // `ownDirs` are made as real folders, each holding links to the shipped
  // entries of the same folder; every other shipped top-level entry is one
  // link. The content root is moved here.
  explicit ScratchContent(const std::vector<std::string>& ownDirs);
  ~ScratchContent();
  ScratchContent(const ScratchContent&) = delete;
  ScratchContent& operator=(const ScratchContent&) = delete;

  // Replaces file `rel` (below the root) with `bytes`.
  void Write(const std::string& rel, std::string_view bytes) const;
  const std::string& Root() const { return root_; }

 private:
  std::string root_;
  std::string oldRoot_;
};

// A fresh, empty folder under $TMPDIR.
std::string ScratchDir(const char* prefix);

// Replaces file `path` with `bytes`; aborts when it cannot (a harness that
// cannot write its input would test nothing).
void WriteBytes(const std::string& path, std::string_view bytes);

// Keeps log lines off stderr: the fuzzer feeds broken files on purpose.
void QuietLog();

// A broken promise of the code under test: says which, and stops the run as
// a crash, so that the fuzzer keeps the input.
[[noreturn]] void Broken(const char* promise);

}  // namespace vz::fuzz
