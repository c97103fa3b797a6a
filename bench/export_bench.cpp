// Prints of the maximal drawing: the drawing code alone (PDF, SVG, PNG in memory), and the
// whole program converting the drawing file as a process, beside the process's bare
// start-up and a folder of 200 drawings through --export-dir.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/files.h"
#include "maximal_drawing.h"
#include "print/print.h"
#include "store/store.h"

// Times exports at two levels that share one lazily built drawing. The render benchmarks call the
// drawing code directly on the in-memory session. The process benchmarks first let a temporary
// folder be filled with drawing files, then spawn the program on them and wait for each run to
// end. Both fixtures are function-local statics, so their cost falls before the timed loops, and
// only once. The environment declared here is handed on unchanged to the spawned processes.
extern char** environ;

namespace {

namespace fs = std::filesystem;

MaximalSession& Maximal()
{
    static MaximalSession session(11);
    return session;
}

// A folder with the maximal drawing as MAXIMAL.DWG and 200 drawings of 300 lines each.
struct BenchFolder {
    // Its name holds the process id, so two runs at the same time do not share a folder.
    fs::path dir;
    BenchFolder()
    {
        dir = fs::temp_directory_path() / ("plandor-export-bench-" + std::to_string(getpid()));
        fs::create_directories(dir / "many");
        fs::create_directories(dir / "out");
        MaximalSession& m = Maximal();
        // This changes the shared session, which keeps the working folder afterwards.
        m.sys.workDir = dir.string();
        WriteDrawing(m.p, "MAXIMAL.DWG");
        for (int k = 0; k < 200; ++k) {
            // A fresh program for each drawing keeps the lines of one file out of the next.
            QuietHost host;
            Platform sys(host);
            sys.workDir = (dir / "many").string();
            Program p(sys);
            for (int i = 0; i < 300; ++i) {
                // Varies the lines within a drawing and between drawings: k = 1, i = 2 gives a =
                // 85, a line from (85, 2) to (515, 14). Every tenth line takes pattern 204, the
                // others 0.
                const float a = static_cast<float>((i * 37 + k * 11) % 600);
                AddLine(p, a, static_cast<float>(i % 380), 600 - a, static_cast<float>((i * 7) % 380),
                        MakePen(1 + i % 15, i % 10 == 0 ? 204 : 0), 1);
            }
            WriteDrawing(p, "D" + std::to_string(k) + ".DWG");
        }
    }
    ~BenchFolder()
    {
        std::error_code ec;
        // The error code overload reports a failed removal without throwing, which matters in a
        // destructor.
        fs::remove_all(dir, ec);
    }
};

BenchFolder& Folder()
{
    static BenchFolder folder;
    return folder;
}

// Runs the program with the arguments and waits for it; false when it failed. Adds the
// process's CPU time (all its threads, milliseconds) to cpuMs.
bool RunProgram(const std::vector<std::string>& args, double& cpuMs)
{
    std::vector<char*> argv;
    std::string binary = PLANDOR_BINARY;
    argv.push_back(binary.data());
    // The argument vector needs writable char pointers, so they point into these copies, which
    // must neither be resized nor go away before the spawn.
    std::vector<std::string> copies = args;
    for (std::string& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Only standard output is discarded; error messages of the program still show.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    struct rusage usage {};
    // Waiting with wait4 yields the usage of this one child, not a sum over all children so far.
    wait4(pid, &status, 0, &usage);
    // User and system time together: 1 s and 300000 µs in all add 1300 ms.
    cpuMs += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_RenderMaximal(benchmark::State& state, ExportFormat format)
{
    MaximalSession& m = Maximal();
    PrintOptions options;
    std::string error;
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = RenderDrawing(m.p, format, options, error);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_RenderMaximal, Pdf, ExportFormat::Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderMaximal, Svg, ExportFormat::Svg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderMaximal, Png, ExportFormat::Png)->Unit(benchmark::kMillisecond);

void BM_ProcessExportMaximal(benchmark::State& state, const char* extension)
{
    BenchFolder& f = Folder();
    const std::string out = (f.dir / (std::string("maximal.") + extension)).string();
    const std::string in = (f.dir / "MAXIMAL.DWG").string();
    double cpuMs = 0;
    for (auto _ : state) {
        if (!RunProgram({"--export", out, in}, cpuMs)) {
            state.SkipWithError("the export failed");
            // A range-for loop does not end by itself after the skip, so it is left here.
            break;
        }
    }
    // The sum over all rounds is divided by the iterations, giving CPU time per export.
    state.counters["process_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}
// Real time is used because this process mostly sleeps while the child works, so its own CPU time
// would say little.
BENCHMARK_CAPTURE(BM_ProcessExportMaximal, Pdf, "pdf")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ProcessExportMaximal, Svg, "svg")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ProcessExportMaximal, Png, "png")->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of every process above: start, print the version, end.
void BM_ProcessStartOnly(benchmark::State& state)
{
    double cpuMs = 0;
    for (auto _ : state) {
        RunProgram({"--version"}, cpuMs);
    }
    state.counters["process_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProcessStartOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessExportDir200(benchmark::State& state)
{
    BenchFolder& f = Folder();
    std::vector<std::string> args = {"--export-dir", (f.dir / "out").string()};
    for (int k = 0; k < 200; ++k) {
        args.push_back((f.dir / "many" / ("D" + std::to_string(k) + ".DWG")).string());
    }
    double cpuMs = 0;
    for (auto _ : state) {
        if (!RunProgram(args, cpuMs)) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    // The 200 is multiplied by the iterations and divided by the elapsed time: 10 rounds in 4 s
    // give 500 drawings per second.
    state.counters["drawings_per_s"] = benchmark::Counter(200, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["process_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProcessExportDir200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
