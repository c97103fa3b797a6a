// The page's program: the working folder kept in the browser's storage, the program run on
// the browser host until QU ends it.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "frame/frame.h"
#include "platform/host_web.h"
#include "program.h"

namespace {

constexpr char WorkDir[] = "/plandor";  // the working folder, kept in the browser's storage
constexpr char DataDir[] = "/data";     // the shipped data files, packaged with the page
constexpr int ExpandedPages = 256;      // as the command line offers by default

}  // namespace

// clang-format off
// Mounts the working folder from the browser's storage and waits until its files are read.
EM_ASYNC_JS(void, PageMountStorage, (const char* folder), {
    await Module.plandorMountStorage(UTF8ToString(folder));
});
EM_JS(void, PageEnded, (int status), { Module.plandorEnded(status); });
// clang-format on

int main()
{
    PageMountStorage(WorkDir);
    std::unique_ptr<Host> host = MakeWebHost();
    auto sys = std::make_unique<Platform>(*host);
    sys->workDir = WorkDir;
    sys->dataDir = DataDir;
    sys->ems.present = true;
    sys->ems.freePages = ExpandedPages;
    auto program = std::make_unique<Program>(*sys);
    int status = 0;
    try {
        StartUp(*program);
        MainLoop(*program);
    } catch (const RunEnded& end) {
        if (!end.message.empty()) {
            std::fprintf(stderr, "%s\n", end.message.c_str());
        }
        status = end.status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plandor: %s\n", e.what());
        status = 1;
    }
    PageEnded(status);
    return status;
}
