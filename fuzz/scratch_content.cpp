/*
 * Gives fuzz harnesses a throwaway content tree that looks like the shipped one but can take the
 * fuzzer's files. The constructor builds it from links and makes it the content root, Write puts
 * inputs into it, and the destructor restores the former root before deleting it. Failures to set
 * up or write abort the run, while Broken reports a broken rule as a crash.
 */
#include "scratch_content.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "platform/process_caches.h"
#include "platform/resources.h"

namespace vz::fuzz {
namespace fs = std::filesystem;

std::string ScratchDir(const char* prefix) {
  const char* tmp = std::getenv("TMPDIR");
  // mkdtemp replaces the X's in place, so `pattern` ends up as the path of the new folder.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror(pattern.c_str());
    std::abort();  // a harness without its folder would test nothing
  }
  return pattern;
}

ScratchContent::ScratchContent(const std::vector<std::string>& ownDirs)
    : root_(ScratchDir("vz-fuzz-content")), oldRoot_(ContentRoot()) {
  const fs::path shipped = VZ_CONTENT_DIR;
  for (const auto& entry : fs::directory_iterator(shipped)) {
    const std::string name = entry.path().filename().string();
    const fs::path mine = fs::path(root_) / name;
    bool own = false;
    for (const auto& d : ownDirs) own = own || d == name;
    if (!own) {
      fs::create_directory_symlink(entry.path(), mine);
      continue;
    }
    // An own folder is a real one with its entries linked singly, so new files land here and not
    // among the shipped content.
    fs::create_directory(mine);
    for (const auto& inner : fs::directory_iterator(entry.path())) {
      if (inner.is_directory()) fs::create_directory_symlink(inner.path(), mine / inner.path().filename());
      else fs::create_symlink(inner.path(), mine / inner.path().filename());
    }
  }
  // Also creates own folders that the shipped content does not have.
  for (const auto& d : ownDirs) fs::create_directories(fs::path(root_) / d);
  UseContent(root_);
}

ScratchContent::~ScratchContent() {
  UseContent(oldRoot_);
  std::error_code ec;
  // Removes the links themselves, not what they point to; the error code keeps the destructor from
  // throwing.
  fs::remove_all(root_, ec);
}

// `rel` should lie in an own folder under a name the shipped content does not use, since opening a
// link writes to its target.
void ScratchContent::Write(const std::string& rel, std::string_view bytes) const {
  const fs::path p = fs::path(root_) / rel;
  fs::create_directories(p.parent_path());
  WriteBytes(p.string(), bytes);
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the check, so that a failure while flushing is noticed too.
  out.close();
  if (!out) {
    std::perror(path.c_str());
    std::abort();
  }
}

void Broken(const char* promise) {
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::fflush(stderr);
  // Traps in every build, unlike an assert, so the fuzzer keeps the input.
  __builtin_trap();
}

void QuietLog() { SetLogLevel(static_cast<LogLevel>(static_cast<int>(LogLevel::Error) + 1)); }

}  // namespace vz::fuzz
