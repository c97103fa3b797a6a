// The screen as a palette PNG: one index a pixel, the 16 VGA colours as the palette.
#include "platform/png.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>

// Converts the framebuffer to libpng's simplified colour-map form and writes it to a file opened
// here. The palette and a masked copy of the pixels are prepared before the file is opened, and
// the file is closed whether or not the write succeeds.
bool WritePng(const Framebuffer& screen, const std::string& path, std::string& error)
{
    std::uint8_t colours[16 * 3];
    for (int i = 0; i < 16; ++i) {
        colours[3 * i] = static_cast<std::uint8_t>(VgaPalette[i] >> 16);
        colours[3 * i + 1] = static_cast<std::uint8_t>(VgaPalette[i] >> 8);
        colours[3 * i + 2] = static_cast<std::uint8_t>(VgaPalette[i]);
    }
    // A palette of 16 has no index above 15.
    std::vector<std::uint8_t> indices(screen.pixels.begin(), screen.pixels.end());
    for (std::uint8_t& index : indices) {
        index &= 15;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write the screenshot " + path + ": " + std::strerror(errno);
        return false;
    }
    png_image image;
    // Zeroing clears libpng's own pointer in the struct and the fields not set below.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = ScreenWidth;
    image.height = ScreenHeight;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 16;
    bool written = png_image_write_to_stdio(&image, file, 0, indices.data(), ScreenWidth, colours) != 0;
    if (!written) {
        error = "cannot write the screenshot " + path + ": " + image.message;
    }
    png_image_free(&image);
    // Buffered data can still fail to reach the disk at close; an earlier libpng message is kept.
    if (std::fclose(file) != 0 && written) {
        error = "cannot write the screenshot " + path + ": " + std::strerror(errno);
        written = false;
    }
    return written;
}
