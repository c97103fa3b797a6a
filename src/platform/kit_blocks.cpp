// Saving a screen rectangle into the caller's block buffer and putting it back.
#include <cstdlib>
#include <cstring>

#include "platform/kit.h"
#include "platform/kit_raster.h"
#include "platform/platform.h"
#include "platform/trace.h"

// The block keeps the whole requested rectangle, at most a screen in each direction;
// pixels off the screen are kept as colour 0. The viewport only places the corners.
void SaveBlock(Platform& sys, int x1, int y1, int x2, int y2, BlockBuffer& buffer)
{
    TraceCall(sys.trace, "SaveBlock", {x1, y1, x2, y2});
    const Viewport& v = sys.kit.viewport;
    long long left = v.x1 + std::min(Clamp16(x1), Clamp16(x2));
    long long top = v.y1 + std::min(Clamp16(y1), Clamp16(y2));
    // Both corners belong to the block, hence the + 1: x from 10 to 13 gives 4 columns.
    long long width = std::min<long long>(std::abs(Clamp16(x2) - Clamp16(x1)) + 1, ScreenWidth);
    long long height = std::min<long long>(std::abs(Clamp16(y2) - Clamp16(y1)) + 1, ScreenHeight);
    buffer.width = static_cast<int>(width);
    buffer.height = static_cast<int>(height);
    // Clears every pixel first, so a reused buffer keeps nothing old and the parts off the screen
    // read as colour 0.
    buffer.pixels.assign(static_cast<std::size_t>(width * height), 0);
    // The columns of the block that are on the screen.
    long long firstColumn = std::max<long long>(0, -left);
    // With a screen 640 wide, a block 10 wide at left = 636 keeps columns 0..3; at left = -3 it
    // keeps 3..9.
    long long lastColumn = std::min<long long>(width, ScreenWidth - left) - 1;
    // The column test stops a block wholly beside the screen from turning a negative count into a
    // huge memcpy size.
    for (long long row = 0; row < height && firstColumn <= lastColumn; row++) {
        long long y = top + row;
        if (y >= 0 && y < ScreenHeight) {
            std::memcpy(buffer.pixels.data() + row * width + firstColumn,
                        sys.screen.pixels.data() + y * ScreenWidth + left + firstColumn,
                        static_cast<std::size_t>(lastColumn - firstColumn + 1));
        }
    }
}

// Clips the block to the drawing clip rectangle in block-relative rows and columns, then copies
// row by row. The mode argument alone picks exclusive-or or replace; the kit's current write mode
// is not consulted.
void RestoreBlock(Platform& sys, int x, int y, const BlockBuffer& buffer, int mode)
{
    TraceCall(sys.trace, "RestoreBlock", {x, y, mode});
    Raster r = BeginDrawing(sys);
    // Negative sizes count as 0; a buffer with fewer pixels than its size claims is refused, which
    // keeps the row reads below in bounds.
    auto held =
        static_cast<std::size_t>(std::max(buffer.width, 0)) * static_cast<std::size_t>(std::max(buffer.height, 0));
    if (r.Empty() || buffer.pixels.size() < held) {
        return;
    }
    long long left = r.originX + Clamp16(x), top = r.originY + Clamp16(y);
    long long firstColumn = std::max<long long>(0, r.left - left);
    long long lastColumn = std::min<long long>(buffer.width - 1, r.right - left);
    long long firstRow = std::max<long long>(0, r.top - top);
    long long lastRow = std::min<long long>(buffer.height - 1, r.bottom - top);
    // Rows need no such test, since an empty row range simply skips the loop, but the width below
    // is unsigned and must not start from a negative count.
    if (firstColumn > lastColumn) {
        return;
    }
    auto width = static_cast<std::size_t>(lastColumn - firstColumn + 1);
    for (long long row = firstRow; row <= lastRow; row++) {
        const std::uint8_t* from = buffer.pixels.data() + row * buffer.width + firstColumn;
        std::uint8_t* to = r.At(left + firstColumn, top + row);
        if (mode == WriteXor) {
            for (std::size_t i = 0; i < width; i++) {
                Put<true>(to + i, from[i]);
            }
        } else {
            std::memcpy(to, from, width);
        }
    }
}
