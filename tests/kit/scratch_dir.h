#pragma once
// A folder of the test's own under the system's temporary folder, gone with
// everything in it when the test is done. mkdtemp picks the name, so two
// tests, two fixtures of one test or two runs of the suite started in the
// same instant never share a folder, whatever they were called. The name
// starts with the running test's, to tell whose a folder left behind by a
// killed run was.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace vz::test {

class ScratchDir {
 public:
  // `what` tells two folders of one test apart in the name; it is not needed
  // for their being apart.
  explicit ScratchDir(std::string_view what = {}) {
    std::string name = "vz_";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
      name += std::string(info->test_suite_name()) + "." + info->name();
    if (!what.empty()) name += "_" + std::string(what);
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    name.resize(std::min<size_t>(name.size(), 120));
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "_XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a scratch folder " + pattern + ": " + std::strerror(errno));
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    if (!ec) return;
    // A test that took rights away from something inside gets them back
    // here, folders before what they hold, so that nothing it made is left
    // behind.
    using std::filesystem::perms;
    using std::filesystem::perm_options;
    std::error_code ignored;
    std::filesystem::permissions(path_, perms::owner_all, perm_options::add, ignored);
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (!it->is_symlink(ignored))
        std::filesystem::permissions(it->path(), perms::owner_all, perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  std::filesystem::path operator/(const std::filesystem::path& rel) const { return path_ / rel; }

  // Writes `text` into the file at `rel`, its folders made, and returns its
  // path.
  std::filesystem::path Write(const std::filesystem::path& rel, std::string_view text) const {
    const std::filesystem::path file = path_ / rel;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace vz::test
