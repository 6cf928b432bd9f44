// The share picture writer on arbitrary input: a small picture (its size from
// the first two bytes, its pixels from the rest) and PNG text chunks whose
// keys and values come from the bytes too. It writes a PNG or refuses with a
// reason; it never writes over a file that is there.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/picture.h"
#include "scratch_content.h"
#include "services/local_share_sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vz;
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  static const std::string dir = fuzz::ScratchDir("vz-fuzz-share");
  if (size < 2) return 0;
  Picture picture;
  picture.w = data[0] % 65;  // 0 (no picture) to 64
  picture.h = data[1] % 65;
  picture.rgba.assign(static_cast<size_t>(picture.w) * picture.h * 4, 0);
  size_t at = 2;
  for (auto& byte : picture.rgba) byte = at < size ? data[at++] : 0;
  std::vector<std::pair<std::string, std::string>> text;
  std::string field;
  bool key = true;
  std::pair<std::string, std::string> entry;
  for (; at < size && text.size() < 8; ++at) {
    if (data[at] == 0) {
      (key ? entry.first : entry.second) = field;
      field.clear();
      if (!key) text.push_back(std::move(entry)), entry = {};
      key = !key;
    } else {
      field += static_cast<char>(data[at]);
    }
  }
  const std::string file = dir + "/share.png";
  std::error_code ec;
  std::filesystem::remove(file, ec);
  std::string error;
  if (WritePngWithText(file, picture, text, error)) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    unsigned char head[8] = {};
    const bool png = f && std::fread(head, 1, 8, f) == 8 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0;
    if (f) std::fclose(f);
    if (!png) fuzz::Broken("a picture written is a PNG file");
    // Never over a file that is there.
    std::string again;
    if (WritePngWithText(file, picture, text, again)) fuzz::Broken("a file there is never written over");
  } else if (error.empty()) {
    fuzz::Broken("a refusal says why");
  }
  return 0;
}
