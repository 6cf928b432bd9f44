/*
 * Turns a picture, a caption and a message into a new PNG file and reports how it went. Share does
 * the work in a writer of its own: it makes the folder, looks for a free name, encodes through
 * WritePngWithText and posts the outcome to the services' queue. PicturesDir works out a folder
 * from the environment but is not called by the class, which takes its folder from its creator.
 */
#include "services/local_share_sheet.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/host.h"
#include "platform/log.h"
#include "platform/trace.h"

namespace vz {
namespace {

// The value of XDG_PICTURES_DIR in user-dirs.dirs: a shell-quoted path that
// may start with $HOME.
std::string FromUserDirs(const std::string& file, const std::string& home) {
  // A file that cannot be opened yields no lines and so "", which sends PicturesDir to its
  // default.
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    if (line.rfind(key, 0) != 0) continue;
    const size_t end = line.find('"', key.size());
    if (end == std::string::npos) return "";
    std::string value = line.substr(key.size(), end - key.size());
    // "$HOME" is five characters: with home "/home/player", "$HOME/Images" becomes
    // "/home/player/Images". A value that is still relative afterwards is refused.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    return value.empty() || value[0] != '/' ? "" : value;
  }
  return "";
}

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

std::string PicturesDir(const std::function<const char*(const char*)>& env) {
  if (const char* d = env("XDG_PICTURES_DIR"); d && d[0] == '/') return d;
  const char* h = env("HOME");
  const std::string home = h && h[0] ? h : "/tmp";
  const char* cfg = env("XDG_CONFIG_HOME");
  const std::string config = cfg && cfg[0] == '/' ? cfg : home + "/.config";
  if (std::string d = FromUserDirs(config + "/user-dirs.dirs", home); !d.empty()) return d;
  return home + "/Pictures";
}

namespace {

// libpng reports errors by longjmp: everything here is plain data, so the
// jump skips no destructor.
bool EncodePng(std::FILE* f, const Picture& picture, png_text* chunks, int count) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Errors in the libpng calls below jump back to this setjmp with a nonzero value, so one branch
  // cleans up for them all.
  if (!info || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, picture.w, picture.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (count > 0) png_set_text(png, info, chunks, count);
  png_write_info(png, info);
  for (int y = 0; y < picture.h; ++y) png_write_row(png, picture.At(0, y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePngWithText(const std::string& file, const Picture& picture,
                      const std::vector<std::pair<std::string, std::string>>& text, std::string& error) {
  // The encoder reads w * 4 bytes per row without checking, so a short buffer has to be refused
  // here. An 800 x 480 picture needs 1,536,000 bytes.
  if (picture.empty() || picture.rgba.size() < static_cast<size_t>(picture.w) * picture.h * 4) {
    error = "no picture to write";
    return false;
  }
  std::vector<png_text> chunks(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The chunks only borrow the strings' pointers, so `text` must stay unchanged until encoding
    // ends.
    chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
    chunks[i].key = const_cast<char*>(text[i].first.c_str());
    chunks[i].text = const_cast<char*>(text[i].second.c_str());
  }
  std::FILE* f = std::fopen(file.c_str(), "wbx");  // never over an existing file
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = EncodePng(f, picture, chunks.data(), static_cast<int>(chunks.size()));
  if (!ok) error = "PNG encoding failed";
  // Closing flushes what is still buffered, so a full disk may show only here. An earlier encoding
  // error keeps its own message.
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  // Reached only when this call created the file, so removing a partial one cannot delete an older
  // picture.
  if (!ok) std::remove(file.c_str());
  return ok;
}

LocalShareSheet::LocalShareSheet(Services& services, std::string dir) : services_(services), dir_(std::move(dir)) {}

LocalShareSheet::~LocalShareSheet() = default;

void LocalShareSheet::Share(const Picture& picture, const std::string& caption, const std::string& message) {
  // Picture and texts are captured by value, as the caller may drop its own before the writer is
  // done.
  writers_.emplace_back([this, picture, caption, message](std::stop_token) {
    Outcome out;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const std::string base = dir_ + "/vorazavivo-" + Stamp();
    // The stamp counts whole seconds, so a second share within one second finds its name taken and
    // gets "-2"; the last name tried ends in "-99".
    for (int n = 1; n < 100 && !out.ok; ++n) {
      out.path = n == 1 ? base + ".png" : base + "-" + std::to_string(n) + ".png";
      out.error.clear();
      out.ok = WritePngWithText(out.path, picture, {{"Title", caption}, {"Description", message}}, out.error);
      // Only a taken name is worth another number. The texts can be compared because
      // WritePngWithText fills its error from strerror(errno).
      if (!out.ok && out.error != std::strerror(EEXIST)) break;
    }
    if (!out.ok) out.error = "cannot write into " + dir_ + ": " + out.error;
    services_.Post([this, out, caption, message] {
      if (out.ok) {
        Trace("share", out.path);
        // A phone's browser hands the picture on to its share sheet.
        HostShareFile(out.path, caption, message);
      } else {
        LogWarn("share: " + out.error);
      }
      if (onShared) onShared(out);
    });
  });
}

}  // namespace vz
