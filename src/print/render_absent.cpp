// The renderers of a build without Cairo (the page in the browser): every print is refused,
// so PF says that it cannot save, and nothing else changes.
#include "print/print.h"

std::string RenderDrawing(Program&, ExportFormat, const PrintOptions&, std::string& error)
{
    error = "this build cannot print";
    return {};
}

std::string RenderThumbnail(Program&, int, std::string& error)
{
    error = "this build cannot print";
    return {};
}
