#include "intro/recording/pngFile.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace recording {

namespace {

// What libpng said when it gave up, for the program's own message; libpng would print it
// itself otherwise. A failed write leaves errno set by the C library's write.
struct PngFailure {
    char text[160] = {};
    int error = 0;
};

[[noreturn]] void keepPngError(png_structp png, png_const_charp message)
{
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    failure->error = errno;
    std::snprintf(failure->text, sizeof failure->text, "%s", message);
    png_longjmp(png, 1);
}

// The frames are written whole from known pixels; a warning changes nothing in them.
void ignorePngWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp; nothing with a destructor lives between setjmp and it.
bool writeRows(std::FILE* file, int width, int height, png_bytep* rows, PngFailure& failure)
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, keepPngError, ignorePngWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePngFile(const std::string& path, int width, int height, const std::uint8_t* rgb,
                  std::string& error)
{
    // Created anew, never opened over a file this run did not make.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        rows[row] = const_cast<png_bytep>(rgb + static_cast<std::size_t>(row) * width * 3);
    }
    PngFailure failure;
    errno = 0;
    const bool written = writeRows(file, width, height, rows.data(), failure);
    const bool failedWrite = std::ferror(file) != 0;
    const bool closed = std::fclose(file) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        error = "cannot write " + path;
        if (written) {
            error += std::string(": ") + std::strerror(closeError);
        } else if (failedWrite && failure.error != 0) {
            error += std::string(": ") + std::strerror(failure.error);
        } else if (failure.text[0] != '\0') {
            error += std::string(": ") + failure.text;
        }
        // The file is this call's own: nothing of it is kept.
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool pngFilesWritable()
{
    return true;
}

} // namespace recording
