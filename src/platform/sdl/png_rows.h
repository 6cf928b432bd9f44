#pragma once
// A PNG file decoded a few rows at a time into 8-bit RGBA (the bytes of
// SDL_PIXELFORMAT_RGBA32), so that a large picture can be cut into parts
// without its whole pixels ever being held at once.
//
//   PngRows png;
//   if (!png.Open(file, error)) ...
//   std::vector<std::uint8_t> row(png.width() * 4);
//   for (int y = 0; y < png.height(); ++y)
//     if (!png.Read(row.data(), 0, 1, error)) ...
//
// Any PNG the format allows is read (palette, grey, 16-bit, with or without
// alpha; an interlaced file is decoded whole first, there being no row of
// it before the last pass). Errors come back as a short text the caller puts
// after the file's name ("damaged (Read Error)").
#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace vz {

class PngRows {
 public:
  PngRows() = default;
  ~PngRows();
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;

  // Reads the header; false with `error` set.
  bool Open(const std::string& file, std::string& error);
  int width() const { return w_; }
  int height() const { return h_; }
  // The next `rows` rows (at most those left), each `pitch` bytes after the
  // one before (0: width * 4).
  bool Read(std::uint8_t* dst, std::size_t pitch, int rows, std::string& error);

 private:
  void Close();
  // The rows from libpng; false when it gave up (message_ says why).
  bool Decode(std::uint8_t* dst, std::size_t pitch, int rows);
  bool Failed(std::string& error, const char* what);
  static void OnError(png_structp png, png_const_charp message);
  static void OnWarning(png_structp, png_const_charp) {}

  std::string file_;
  std::FILE* f_ = nullptr;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  int w_ = 0, h_ = 0, row_ = 0;
  std::unique_ptr<std::uint8_t[]> whole_;  // an interlaced file's pixels
  char message_[200] = {};                 // libpng's word on the last error
};

}  // namespace vz
