// PNG reading and writing through libpng, and 16-bit pixel conversions.
#include "graphics/png_file.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace graphics {

namespace {

// Moves pictures between PNG data, 8-bit RGBA images and 16-bit pixels. writePng and pngBytes both
// run encode, which sends its output through a Sink to a file or to memory. readPng and decodePng
// each begin a libpng read from their own source and share finishRead for the size limit and the
// decoding. The pixel functions at the end work without libpng, and the image conversions among
// them go through pixelToRgb and rgbToPixel.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

// libpng reports through these instead of its own lines on stderr: the message is kept for the
// caller, and an error jumps back to the setjmp of the writer.
void keepError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  // libpng expects its error function not to return; the message is stored first because encode
  // resumes at its setjmp.
  png_longjmp(png, 1);
}
void dropWarning(png_structp, png_const_charp) {}

// Where the encoder's bytes go: a file or memory.
struct Sink {
  FILE* file = nullptr;
  std::vector<uint8_t>* bytes = nullptr;
  bool failed = false;
};

// A short fwrite only sets failed, so encoding runs on and encode reports it at the end, with why
// still empty.
void writeBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  if (sink->bytes) sink->bytes->insert(sink->bytes->end(), data, data + length);
  else if (std::fwrite(data, 1, length, sink->file) != length) sink->failed = true;
}
void flushNothing(png_structp) {}

bool opaque(const RgbaImage& image) {
  for (size_t i = 3; i < image.pixels.size(); i += 4)
    if (image.pixels[i] != 255) return false;
  return true;
}

// Encodes the image into sink; false when libpng fails (its message in why) or the sink does.
bool encode(const RgbaImage& image, PngCompression compression, Sink& sink, std::string& why) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, keepError, dropWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    why = "out of memory";
    return false;
  }
  // An error in a later libpng call comes back here with a nonzero value. The jump runs no
  // destructors, so the code below must not hold objects that need them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, writeBytes, flushNothing);
  bool rgb = opaque(image);
  png_set_IHDR(png, info, image.width, image.height, 8, rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Fast gives up file size, not pixels: the up filter stores differences from the row above, and
  // run-length matching deals quickly with the repeats.
  if (compression == PngCompression::Fast) {
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
  }
  png_write_info(png, info);
  if (rgb) png_set_filler(png, 0, PNG_FILLER_AFTER);  // the rows' alpha bytes are left out
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, const_cast<png_bytep>(image.pixels.data() + size_t(y) * image.width * 4));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return !sink.failed;
}

}  // namespace

bool writePng(const std::string& path, const RgbaImage& image, std::string& error, PngCompression compression) {
  // Tested before fopen, so a picture without pixels does not empty an existing file.
  if (image.width < 1 || image.height < 1) {
    error = path + ": a PNG picture needs at least 1 x 1 pixels, not " + std::to_string(image.width) + " x " +
            std::to_string(image.height);
    return false;
  }
  std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    error = path + ": cannot create the file: " + std::strerror(errno);
    return false;
  }
  Sink sink;
  sink.file = f.get();
  std::string why;
  if (!encode(image, compression, sink, why)) {
    error = path + ": write failed: " + (why.empty() ? std::strerror(errno) : why);
    return false;
  }
  // fwrite may only have filled a buffer, so a full disk can first show here; the result of the
  // later fclose is not looked at.
  if (std::fflush(f.get()) != 0) {
    error = path + ": write failed: " + std::strerror(errno);
    return false;
  }
  return true;
}

std::vector<uint8_t> pngBytes(const RgbaImage& image, PngCompression compression) {
  std::vector<uint8_t> bytes;
  Sink sink;
  sink.bytes = &bytes;
  std::string why;
  // The empty vector is the sign of failure, so bytes written before an error are dropped.
  if (image.width < 1 || image.height < 1 || !encode(image, compression, sink, why)) bytes.clear();
  return bytes;
}

namespace {
// Finishes a read begun on img: at most kMaxPngPixels pixels, as 8-bit RGBA.
bool finishRead(png_image& img, RgbaImage& image, std::string& error) {
  // Widening keeps the product from wrapping: 65536 x 65536 would be 0 in 32 bits. The test comes
  // before the allocation it limits.
  if (uint64_t(img.width) * img.height > kMaxPngPixels) {
    error = std::to_string(img.width) + " x " + std::to_string(img.height) + " pixels, more than the " +
            std::to_string(kMaxPngPixels) + " a picture of the game can hold";
    png_image_free(&img);
    return false;
  }
  img.format = PNG_FORMAT_RGBA;
  image.width = static_cast<int>(img.width);
  image.height = static_cast<int>(img.height);
  image.pixels.assign(PNG_IMAGE_SIZE(img), 0);
  if (!png_image_finish_read(&img, nullptr, image.pixels.data(), 0, nullptr)) {
    error = img.message;
    png_image_free(&img);
    return false;
  }
  return true;
}
}  // namespace

bool readPng(const std::string& path, RgbaImage& image, std::string& error) {
  png_image img{};
  // libpng refuses the image unless version is filled in before the read begins.
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) {
    error = path + ": " + img.message;
    return false;
  }
  if (finishRead(img, image, error)) return true;
  error = path + ": " + error;
  return false;
}

bool decodePng(const uint8_t* bytes, size_t size, RgbaImage& image, std::string& error) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes, size)) {
    error = img.message;
    return false;
  }
  return finishRead(img, image, error);
}

void pixelToRgb(uint16_t p, int depth, uint8_t& r, uint8_t& g, uint8_t& b) {
  // Repeating the top bits at the bottom spreads 0..31 over 0..255: 31 gives 255 and 16 gives 132.
  auto from5 = [](unsigned v) { return static_cast<uint8_t>(v << 3 | v >> 2); };
  if (depth == 15) {
    r = from5((p >> 10) & 31);
    g = from5((p >> 5) & 31);
  } else {
    unsigned g6 = (p >> 5) & 63;
    r = from5(p >> 11);
    g = static_cast<uint8_t>(g6 << 2 | g6 >> 4);
  }
  b = from5(p & 31);
}

// Dropping the low bits undoes pixelToRgb at depth 16: 132, 130, 132 gives 0x8410, the pixel it
// came from.
uint16_t rgbToPixel(uint8_t r, uint8_t g, uint8_t b, int depth) {
  if (depth == 15) return static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// stride counts pixels, not bytes, and may exceed width to cut a picture out of a wider buffer.
RgbaImage imageFromPixels(const uint16_t* pixels, int width, int height, int stride, int depth) {
  RgbaImage image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* o = &image.pixels[(size_t(y) * width + x) * 4];
      pixelToRgb(pixels[size_t(y) * stride + x], depth, o[0], o[1], o[2]);
      o[3] = 255;
    }
  return image;
}

std::vector<uint16_t> pixelsFromImage(const RgbaImage& image, int depth) {
  std::vector<uint16_t> out(size_t(image.width) * image.height);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = rgbToPixel(image.pixels[i * 4], image.pixels[i * 4 + 1], image.pixels[i * 4 + 2], depth);
  return out;
}

std::vector<uint16_t> rowsReversed(const uint16_t* pixels, int width, int height) {
  std::vector<uint16_t> out(size_t(width) * height);
  // With height 3, output rows 0, 1, 2 come from rows 2, 1, 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels + size_t(height - 1 - y) * width, width, out.begin() + ptrdiff_t(y) * width);
  return out;
}

}  // namespace graphics
