/*
 * Decodes a PNG into rows of 8-bit RGBA that the caller takes in batches from top to bottom. Open
 * reads the header and sets up the conversions; Read then decodes straight into the caller's
 * memory, or copies from whole_ when the file is interlaced. row_ is the next row to hand out, and
 * a libpng error closes the file.
 */
#include "platform/sdl/png_rows.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace vz {

PngRows::~PngRows() { Close(); }

void PngRows::Close() {
  // Resetting the pointers afterwards makes a repeated Close harmless, as after Failed and then
  // the destructor.
  if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
  png_ = nullptr;
  info_ = nullptr;
  if (f_) std::fclose(f_);
  f_ = nullptr;
  whole_.reset();
  w_ = h_ = row_ = 0;
}

void PngRows::OnError(png_structp png, png_const_charp message) {
  auto* self = static_cast<PngRows*>(png_get_error_ptr(png));
  std::snprintf(self->message_, sizeof self->message_, "%s", message ? message : "unknown error");
  // libpng requires that an error handler never returns. The text is copied first, into a plain
  // array that outlives the jump.
  png_longjmp(png, 1);
}

bool PngRows::Failed(std::string& error, const char* what) {
  error = std::string(what) + " (" + message_ + ")";
  Close();
  return false;
}

// libpng reports errors by longjmp: between each setjmp and the calls that
// may jump, nothing with a destructor is made.
bool PngRows::Open(const std::string& file, std::string& error) {
  Close();
  file_ = file;
  message_[0] = '\0';
  f_ = std::fopen(file.c_str(), "rb");
  if (!f_) {
    error = "cannot be opened";
    return false;
  }
  png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
  if (png_) info_ = png_create_info_struct(png_);
  if (!png_ || !info_) {
    std::snprintf(message_, sizeof message_, "out of memory");
    return Failed(error, "cannot be decoded");
  }
  // Covers the libpng calls down to the end of Open. What they have acquired sits in members, so
  // Failed can release it after a jump.
  if (setjmp(png_jmpbuf(png_)) != 0) return Failed(error, "not a PNG file that can be decoded");
  png_init_io(png_, f_);
  png_read_info(png_, info_);
  const png_uint_32 w = png_get_image_width(png_, info_), h = png_get_image_height(png_, info_);
  // Palettes and grey to RGB, transparency chunks to alpha, 16 bits to 8,
  // and full alpha where the file has none.
  png_set_expand(png_);
  png_set_strip_16(png_);
  png_set_gray_to_rgb(png_);
  png_set_add_alpha(png_, 0xff, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png_);
  png_read_update_info(png_, info_);
  // Callers rely on four bytes a pixel: a width of 100 must give rows of 400 bytes.
  if (png_get_rowbytes(png_, info_) != static_cast<std::size_t>(w) * 4) {
    std::snprintf(message_, sizeof message_, "rows of %zu bytes, not 4 a pixel", png_get_rowbytes(png_, info_));
    return Failed(error, "cannot be decoded");
  }
  w_ = static_cast<int>(w);
  h_ = static_cast<int>(h);
  row_ = 0;
  // An interlaced file has no finished row before its last pass, so it is decoded whole here.
  if (passes > 1) {
    // Each pass of an interlaced file adds pixels to every row.
    whole_.reset(new std::uint8_t[static_cast<std::size_t>(w) * h * 4]);
    for (int pass = 0; pass < passes; ++pass)
      for (png_uint_32 y = 0; y < h; ++y) png_read_row(png_, whole_.get() + static_cast<std::size_t>(y) * w * 4, nullptr);
  }
  return true;
}

bool PngRows::Read(std::uint8_t* dst, std::size_t pitch, int rows, std::string& error) {
  if (!png_) {
    error = "not open";
    return false;
  }
  const std::size_t row = static_cast<std::size_t>(w_) * 4;
  if (pitch == 0) pitch = row;
  // With 10 rows in the file and 8 taken, a request for 5 gives 2. At the end it gives none and
  // still returns true.
  rows = std::clamp(rows, 0, h_ - row_);
  if (whole_) {
    for (int i = 0; i < rows; ++i) std::memcpy(dst + i * pitch, whole_.get() + static_cast<std::size_t>(row_ + i) * row, row);
    row_ += rows;
    return true;
  }
  return Decode(dst, pitch, rows) || Failed(error, "damaged");
}

bool PngRows::Decode(std::uint8_t* const dst, const std::size_t pitch, const int rows) {
  // The jump target set in Open died when Open returned, so each call needs its own.
  if (setjmp(png_jmpbuf(png_)) != 0) return false;
  for (int i = 0; i < rows; ++i) {
    png_read_row(png_, dst + static_cast<std::size_t>(i) * pitch, nullptr);
    ++row_;
  }
  return true;
}

}  // namespace vz
