// The command line: picks the window or the headless host, runs the program, writes the
// dump and the screenshot at the end.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "dump.h"
#include "files/files.h"
#include "frame/frame.h"
#include "frame/help.h"
#include "platform/end_signals.h"
#include "platform/host_script.h"
#include "platform/png.h"
#include "print/print.h"
#include "program.h"
#ifdef PLANDOR_WINDOW
#include "platform/host_sdl.h"
#endif

namespace {

// Status 1 covers what goes wrong once the command line has been accepted: no window host, a
// trace, dump or screenshot that cannot be written, an escaped exception. Status 2 below is for a
// command line or a script that cannot be used.
constexpr int ExitFailure = 1;
constexpr int ExitUnusable = 2;
// ParseCount applies this cap to every number it reads, so the pixel limits further down must stay
// below it to have any effect.
constexpr int MostExpandedPages = 1000000;

// Goes to stderr after the message of a refused command line, and to stdout ahead of Help for
// --help. It ends in a newline because neither place adds one.
const char* const Usage =
    "usage: plandor [--headless] [--script FILE] [--dump FILE] [--screenshot FILE]\n"
    "               [--trace FILE] [--ems-pages N] [--dir DIR] [DRAWING]\n"
    "       plandor --export OUT IN | --export-dir DIR [--format F] IN...\n"
    "               [--paper P] [--orientation O] [--scale S] [--no-footer] [--background black]\n"
    "               [--width PIXELS] [--plot]\n"
    "       plandor --thumbnail SIZE IN OUT.png\n";

// The defaults quoted in this text are plain words: the 256 pages, for example, are set in
// Options, and both must be changed together.
const char* const Help =
    "PLANDOR, an interactive two-dimensional drafting program.\n"
    "\n"
    "  DRAWING            a drawing file to open at start (its folder becomes the working directory)\n"
    "  --headless         run without a window or sound; input comes from the script\n"
    "  --script FILE      read input events from FILE (implies --headless)\n"
    "  --dump FILE        at the end of the run, write the program state as JSON\n"
    "  --screenshot FILE  at the end of the run, write the screen as PNG\n"
    "  --trace FILE       write every graphics and service call of the run, one per line\n"
    "  --ems-pages N      free 16 KB pages of expanded memory to offer (0: none; default 256)\n"
    "  --dir DIR          the working directory for drawings, settings and other files\n"
    "\n"
    "Printing and converting (no window is opened):\n"
    "  --export OUT       write the drawing IN to OUT; the format is OUT's extension:\n"
    "                     pdf, svg, png, dxf or plt\n"
    "  --export-dir DIR   write each drawing IN... into DIR under its own name\n"
    "  --format F         the format of --export-dir: pdf (default), svg, png, dxf or plt\n"
    "  --paper P          A4 (default), A3, A2, A1, A0, letter or legal\n"
    "  --orientation O    portrait or landscape (default: whichever fits the drawing better)\n"
    "  --scale S          fit (default) or 1:N, N drawing units to a millimetre, centred\n"
    "  --no-footer        leave out the drawing's name and the date at the foot of the page\n"
    "  --background black the screen's colours on black instead of print colours on white\n"
    "  --width PIXELS     the width of a PNG page (default 2000)\n"
    "  --plot             the inputs are plot files (as LP reads them)\n"
    "  --thumbnail SIZE IN OUT.png\n"
    "                     a square PNG of SIZE pixels of the drawing IN, on white\n"
    "\n"
    "  --help             print this help and exit\n"
    "  --help-commands    print the commands by menu, the mouse buttons and the keys, and exit\n"
    "  --version          print the version and exit\n"
    "\n"
    "In the program, F1 shows the commands and keys; the manual page is plandor(1): man plandor\n";

// ParseOptions fills this, SettleInputs sorts the plain arguments into drawing or job, and
// PlaceDrawing may still replace dir. From Run onwards it is read only.
struct Options {
    bool headless = false;
    std::string script, dump, screenshot, trace;
    // 0 is a valid choice and means no expanded memory at all: Run then marks it as not present.
    int emsPages = 256;
    std::string dir = ".";
    // Tells an explicit "--dir ." from the default ".", which PlaceDrawing must treat differently:
    // only without --dir may the drawing's own folder take over.
    bool dirGiven = false;
    std::string drawing;       // a drawing to open at start, as given
    bool help = false;
    bool helpCommands = false;
    bool version = false;
    // Printing and converting instead of a run.
    bool convert = false;
    ConvertJob job;
    // Plain arguments in the order given. Their meaning depends on options that may come after
    // them, so they are kept here until SettleInputs runs.
    std::vector<std::string> inputs;
    std::string format;
};

constexpr int MostPngWidth = 10000;
constexpr int MostThumbnail = 4096;

bool ParseCount(const std::string& text, int& value)
{
    // Only digits pass, so signs, blanks and fractions are refused. Nine digits give at most
    // 999999999, which fits a 32-bit int, so stoi cannot throw; leading zeros count towards the
    // nine.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoi(text);
    // value is already overwritten when a number above the cap is refused, so a caller must not
    // use it after false.
    return value <= MostExpandedPages;
}

// Lists the printing options that take a value; --no-footer and --plot take none and are handled
// in ParseOptions. A name added here needs its own branch in ParsePrintOption, since the last
// branch there treats whatever is left as a thumbnail size.
bool IsPrintOption(const std::string& arg)
{
    static const char* const names[] = {"--export", "--export-dir", "--format", "--paper", "--orientation",
                                        "--scale", "--background", "--width", "--thumbnail"};
    for (const char* name : names) {
        if (arg == name) {
            return true;
        }
    }
    return false;
}

bool ParsePixels(const std::string& text, int most, int& value)
{
    // The range test runs only after a successful read. With most at 4096, "4096" passes, while
    // "0" and "4097" are read as numbers and then refused.
    return ParseCount(text, value) && value >= 1 && value <= most;
}

// One option of printing and converting with its value.
bool ParsePrintOption(const std::string& arg, const std::string& value, Options& o, std::string& error)
{
    ConvertJob& job = o.job;
    PrintOptions& print = job.options;
    // Any printing option turns the whole call into a conversion, even --paper alone; SettleInputs
    // then refuses it if no output was named.
    o.convert = true;
    // Catches both "--paper=" and an empty argument after "--paper", before the branches build
    // messages or names from the value.
    if (value.empty()) {
        error = "option " + arg + " needs a value";
        return false;
    }
    if (arg == "--export") {
        job.output = value;
        // The extension decides the format, so a name without a known one is refused here, before
        // any drawing is read.
        if (!FormatOfName(value)) {
            error = "option --export: " + value + " ends in none of .pdf, .svg, .png, .dxf, .plt";
            return false;
        }
    } else if (arg == "--export-dir") {
        job.outputDir = value;
    } else if (arg == "--format") {
        // FormatOfName looks at the end of a name, so the dot turns the bare word into one: "svg"
        // is looked up as ".svg".
        const std::optional<ExportFormat> format = FormatOfName("." + value);
        if (!format) {
            error = "option --format takes pdf, svg, png, dxf or plt, not " + value;
            return false;
        }
        job.format = *format;
    } else if (arg == "--paper") {
        const std::optional<Paper> paper = PaperNamed(value);
        if (!paper) {
            error = "option --paper takes A4, A3, A2, A1, A0, letter or legal, not " + value;
            return false;
        }
        print.paper = *paper;
    } else if (arg == "--orientation") {
        // The comparison is exact, so "Portrait" is refused. Leaving the option out keeps the
        // default in PrintOptions, which cannot be asked for by a word here.
        if (value != "portrait" && value != "landscape") {
            error = "option --orientation takes portrait or landscape, not " + value;
            return false;
        }
        print.orientation = value == "portrait" ? Orientation::Portrait : Orientation::Landscape;
    } else if (arg == "--scale") {
        const std::optional<double> scale = ParseScale(value);
        // An empty result means unreadable text and nothing else; "fit" has to come back as a
        // value like any other scale.
        if (!scale) {
            error = "option --scale takes fit or 1:N with N above 0, not " + value;
            return false;
        }
        print.unitsPerMm = *scale;
    } else if (arg == "--background") {
        if (value != "black" && value != "white") {
            error = "option --background takes black or white, not " + value;
            return false;
        }
        print.background = value == "black" ? Background::Black : Background::White;
    } else if (arg == "--width") {
        if (!ParsePixels(value, MostPngWidth, print.pngWidth)) {
            error = "option --width needs a whole number of pixels from 1 to " + std::to_string(MostPngWidth) +
                    ", not " + value;
            return false;
        }
    } else if (!ParsePixels(value, MostThumbnail, job.thumbnailSize)) {
        // This last branch is reached for --thumbnail alone, because IsPrintOption has let no
        // other name through. A size above 0 later marks the job as a thumbnail.
        error = "option --thumbnail needs a size in pixels from 1 to " + std::to_string(MostThumbnail) +
                ", not " + value;
        return false;
    }
    return true;
}

// The arguments that are no options: the drawing of a run, or the inputs of a conversion
// (a thumbnail's last one is its output).
bool SettleInputs(Options& o, std::string& error)
{
    ConvertJob& job = o.job;
    if (!o.convert) {
        // These two flags do not set convert, so without this test "plandor --plot a" would start
        // an ordinary run and silently ignore the flag.
        if (o.job.plot || !o.job.options.footer) {
            error = "options --plot and --no-footer belong to --export, --export-dir or --thumbnail";
            return false;
        }
        if (o.inputs.size() > 1) {
            error = "unexpected argument " + o.inputs[1] + ": one drawing at a time";
            return false;
        }
        // An empty name is the normal case of a start without a drawing; PlaceDrawing then leaves
        // the directory and the name to open alone.
        o.drawing = o.inputs.empty() ? std::string() : o.inputs[0];
        return true;
    }
    // Counts the kinds of output asked for. "--export a.pdf --export-dir out" gives 2 and "--paper
    // A3 a" gives 0; both are refused, so the code below can rely on exactly one being set.
    const int targets = (job.output.empty() ? 0 : 1) + (job.outputDir.empty() ? 0 : 1) + (job.thumbnailSize > 0 ? 1 : 0);
    if (targets != 1) {
        error = "give one of --export OUT, --export-dir DIR and --thumbnail SIZE";
        return false;
    }
    if (job.thumbnailSize > 0) {
        // SIZE was consumed as the option's value, so two plain arguments remain. "--thumbnail 128
        // a b.png" leaves thumbnailSize 128, input a and output b.png; job.output is still empty
        // here because of the count above.
        if (o.inputs.size() != 2) {
            error = "option --thumbnail needs SIZE, the drawing and the PNG to write";
            return false;
        }
        job.inputs = {o.inputs[0]};
        job.output = o.inputs[1];
        return true;
    }
    // An empty job.output now means --export-dir, which takes one or more drawings. With --export
    // there must be exactly one, since a single output file cannot hold several.
    if (o.inputs.empty() || (!job.output.empty() && o.inputs.size() != 1)) {
        error = job.output.empty() ? "option --export-dir needs the drawings to convert"
                                   : "option --export needs one drawing to convert";
        return false;
    }
    job.inputs = o.inputs;
    return true;
}

// Today's date for the footer of a print.
std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Stays an empty text if the local time cannot be worked out. The date takes 10 characters and
    // its terminator, well within 16.
    char text[16] = "";
    if (localtime_r(&now, &local) != nullptr) {
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    }
    return text;
}

// Reads the options; false with a message naming the one that cannot be used.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error)
{
    // Options are handled in order and a repeated one overwrites the earlier value. The loop index
    // also moves forward inside the body when an option takes the next argument as its value.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Only the first equals sign splits, and only after a leading "--": "--dump=a=b.json"
        // gives the value "a=b.json", while a drawing called "a=b" stays whole.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // Points at the field for options whose value is stored as it stands. It stays null for
        // --ems-pages and --dir, which are checked and stored in branches of their own.
        std::string* target = nullptr;
        if (arg == "--headless" || arg == "--help" || arg == "--help-commands" || arg == "--version" ||
            arg == "--no-footer" || arg == "--plot") {
            // Even "--headless=" is refused, because the test is on the sign and not on the text
            // after it.
            if (inlineValue) {
                error = "option " + arg + " takes no value";
                return false;
            }
            if (arg == "--no-footer") {
                o.job.options.footer = false;
            } else if (arg == "--plot") {
                o.job.plot = true;
            } else {
                (arg == "--help"            ? o.help
                 : arg == "--help-commands" ? o.helpCommands
                 : arg == "--version"       ? o.version
                                            : o.headless) = true;
            }
            continue;
        }
        // A lone "-" counts as a plain argument. Anything else with a leading dash goes on to the
        // option tests, so a drawing whose name starts with a dash has to be given with a path, as
        // in "./-a".
        if (arg.rfind("-", 0) != 0 || arg == "-") {
            o.inputs.push_back(arg);
            continue;
        }
        if (IsPrintOption(arg)) {
            if (!inlineValue) {
                if (i + 1 >= argc) {
                    error = "option " + arg + " needs a value";
                    return false;
                }
                // The next argument is taken whatever it looks like: in "--paper --plot" the text
                // "--plot" becomes the value and is then refused as a paper.
                value = argv[++i];
            }
            if (!ParsePrintOption(arg, value, o, error)) {
                return false;
            }
            continue;
        }
        if (arg == "--script") {
            target = &o.script;
        } else if (arg == "--dump") {
            target = &o.dump;
        } else if (arg == "--screenshot") {
            target = &o.screenshot;
        } else if (arg == "--trace") {
            target = &o.trace;
        } else if (arg != "--ems-pages" && arg != "--dir") {
            // Must come before the value is fetched, so that an unknown option is named as such
            // instead of being reported as lacking a value.
            error = "unknown option " + arg;
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        if (value.empty()) {
            error = "option " + arg + " needs a value";
            return false;
        }
        if (arg == "--ems-pages") {
            if (!ParseCount(value, o.emsPages)) {
                error = "option --ems-pages needs a whole number of pages from 0 to " +
                        std::to_string(MostExpandedPages) + ", not " + value;
                return false;
            }
        } else if (arg == "--dir") {
            std::error_code ec;
            // The error_code form reports a folder that cannot be examined as not a directory
            // instead of throwing. A relative name is tested against the directory the program was
            // started in.
            if (!std::filesystem::is_directory(value, ec)) {
                error = "option --dir: " + value + " is not a directory";
                return false;
            }
            o.dir = value;
            o.dirGiven = true;
        } else {
            *target = value;
        }
    }
    // Done after the loop so that the place of --script among the options does not matter.
    o.headless = o.headless || !o.script.empty();
    return SettleInputs(o, error);
}

// A drawing named on the command line is opened from the working directory: its own folder
// unless --dir names another, in which case the name is kept whole (relative to where the
// program was started).
void PlaceDrawing(Options& o, std::string& openName)
{
    if (o.drawing.empty()) {
        return;
    }
    const std::filesystem::path given(o.drawing);
    std::error_code ec;
    // Works on the path text and the current directory; the drawing need not exist for this step.
    const std::filesystem::path absolute = std::filesystem::absolute(given, ec);
    if (!o.dirGiven) {
        // Started in /w, the argument "plans/a" gives the directory /w/plans and the name "a", so
        // files the program keeps in its working directory end up beside the drawing.
        o.dir = absolute.has_parent_path() ? absolute.parent_path().string() : ".";
        openName = given.filename().string();
        return;
    }
    const std::filesystem::path folder = std::filesystem::absolute(o.dir, ec);
    // The folders are compared as text, with nothing resolved. From /w, "--dir plans plans/a"
    // matches and opens "a"; "--dir . a" compares /w/. with /w, does not match, and opens /w/a,
    // which is the same file by its full name.
    openName = absolute.parent_path() == folder ? given.filename().string() : absolute.string();
}

// The host of the run; null with a message (and the exit status) when there is none.
std::unique_ptr<Host> MakeHost(const Options& o, std::string& error, int& status)
{
    if (o.headless) {
        std::vector<ScriptEvent> events;
        // Without a script the event list stays empty, which is how a plain --headless run starts.
        // An unreadable script counts as a bad command line, hence the other status.
        if (!o.script.empty() && !LoadScript(o.script, "", events, error)) {
            status = ExitUnusable;
            return nullptr;
        }
        return std::make_unique<ScriptHost>(std::move(events));
    }
    // Set in advance for both ways of having no window. When a host is returned the value does not
    // matter, as Run replaces it with the result of the run.
    status = ExitFailure;
#ifdef PLANDOR_WINDOW
    CatchEndSignals();
    return MakeWindowHost(error);
#else
    error = "this build has no window; run with --headless or --script FILE";
    return nullptr;
#endif
}

bool WriteScreenshot(const Program& p, const std::string& path, std::string& error)
{
    return WritePng(p.sys.screen, path, error);
}

// A run ended by a termination or hang-up signal, or by the loss of its display, keeps a
// drawing with unsaved changes in a recovery file beside it, which the next start in that
// folder offers.
void KeepUnsavedDrawing(Program& p, const RunEnded& end)
{
    // The caller comes here only for a signal or a lost display, so a signal of 0 leaves the
    // display as the cause. If both are set, the signal is named.
    const std::string cause =
        end.signal != 0 ? "ended by signal " + std::to_string(end.signal) : std::string("the display was lost");
    if (!p.drawing.DrawingChanged) {
        std::fprintf(stderr, "plandor: %s; the drawing had no unsaved changes\n", cause.c_str());
        return;
    }
    std::string path;
    if (WriteRecovery(p, path)) {
        std::fprintf(stderr, "plandor: %s; the unsaved drawing was kept in %s\n", cause.c_str(), path.c_str());
    } else {
        // WriteRecovery is expected to fill in path even when it fails, since the name is part of
        // this message too.
        std::fprintf(stderr, "plandor: %s; the unsaved drawing could not be kept in %s\n", cause.c_str(),
                     path.c_str());
    }
}

// Starts the program and runs it until the host or QU ends it; returns the exit status.
int RunProgram(Program& p, ScriptHost* script)
{
    if (script != nullptr) {
        // These let a script ask for a dump or a screenshot in the middle of a run. They hold p by
        // reference and stay in the host, which outlives the Program in Run, so they may be called
        // only while the program exists.
        script->writeDump = [&p](const std::string& path, std::string& error) { return WriteDump(p, path, error); };
        script->writeScreenshot = [&p](const std::string& path, std::string& error) {
            return WriteScreenshot(p, path, error);
        };
    }
    try {
        // Inside the try because start-up itself ends a run by throwing RunEnded, for instance
        // when no pointer driver answers. Other exceptions pass through to main.
        StartUp(p);
        MainLoop(p);
    } catch (const RunEnded& end) {
        if (!end.message.empty()) {
            std::fprintf(stderr, "%s\n", end.message.c_str());
        }
        // Tested first because unsaved work is at stake whatever the status is. After that a
        // script's own failure is preferred to the general message, being more exact.
        if (end.signal != 0 || end.displayLost) {
            KeepUnsavedDrawing(p, end);
        } else if (end.status != 0 && script != nullptr && !script->failure.empty()) {
            std::fprintf(stderr, "plandor: %s\n", script->failure.c_str());
        } else if (end.status != 0) {
            std::fprintf(stderr, "plandor: the program halted; its screen says why\n");
        }
        return end.status;
    }
    return 0;
}

// The dump and the screenshot asked for on the command line.
bool WriteEndFiles(const Program& p, const Options& o)
{
    // The two files are independent: a dump that fails is reported and the screenshot is still
    // tried.
    std::string error;
    bool ok = true;
    if (!o.dump.empty() && !WriteDump(p, o.dump, error)) {
        std::fprintf(stderr, "plandor: %s\n", error.c_str());
        ok = false;
    }
    if (!o.screenshot.empty() && !WriteScreenshot(p, o.screenshot, error)) {
        std::fprintf(stderr, "plandor: %s\n", error.c_str());
        ok = false;
    }
    return ok;
}

int Run(const Options& o, const std::string& openName)
{
    std::string error;
    int status = 0;
    // Declared first so that it is destroyed last: the Platform is built on the host and the
    // Program on the Platform, and they must go in the reverse order.
    std::unique_ptr<Host> host = MakeHost(o, error, status);
    if (!host) {
        std::fprintf(stderr, "plandor: %s\n", error.c_str());
        return status;
    }
    std::FILE* trace = nullptr;
    if (!o.trace.empty()) {
        // Opened before the program starts, so an unwritable trace stops the run before any work
        // can be lost. A relative name is taken from the starting directory, since o.dir is only
        // handed to the Platform.
        trace = std::fopen(o.trace.c_str(), "w");
        if (trace == nullptr) {
            std::fprintf(stderr, "plandor: cannot write the trace %s: %s\n", o.trace.c_str(), std::strerror(errno));
            return ExitFailure;
        }
        // Must precede the first write to the stream. The 1 MB buffer keeps a trace with a line
        // for every call from writing to disk each time.
        std::setvbuf(trace, nullptr, _IOFBF, 1 << 20);
    }
    auto sys = std::make_unique<Platform>(*host);
    sys->workDir = o.dir;
    sys->trace.file = trace;
    sys->ems.present = o.emsPages > 0;
    sys->ems.freePages = o.emsPages;
    auto program = std::make_unique<Program>(*sys);
    // Has to be set before RunProgram, because start-up reads it to decide whether the title
    // screen is shown.
    program->config.OpenAtStart = openName;
    // The cast gives null for a window host, which is how RunProgram knows that there is no script
    // to connect or to report on.
    status = RunProgram(*program, dynamic_cast<ScriptHost*>(host.get()));
    // Written however the run ended, so that a halted or stopped run can be looked at.
    if (!WriteEndFiles(*program, o)) {
        status = ExitFailure;
    }
    // Buffered lines may reach the disk only on closing, so the result of fclose counts as much as
    // an earlier write error.
    if (trace != nullptr && (std::ferror(trace) || std::fclose(trace) != 0)) {
        std::fprintf(stderr, "plandor: cannot write the trace %s\n", o.trace.c_str());
        status = ExitFailure;
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string error;
    // Parsing comes before the information options are looked at, so "--help" together with an
    // unknown option still ends in the error.
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "plandor: %s\n%s", error.c_str(), Usage);
        return ExitUnusable;
    }
    if (options.help) {
        std::fputs(Usage, stdout);
        std::fputs(Help, stdout);
        return 0;
    }
    if (options.helpCommands) {
        for (const std::string& line : HelpReference()) {
            std::printf("%s\n", line.c_str());
        }
        return 0;
    }
    if (options.version) {
        std::printf("plandor %s\n", PLANDOR_VERSION);
        return 0;
    }
    // Placed ahead of the split so that it holds for the files of a conversion as well as for
    // those of a run.
    IgnoreFileSizeSignal();
    if (options.convert) {
        // Conversions return from this block and never reach PlaceDrawing, so their file names
        // stay relative to the directory the program was started in.
        options.job.options.date = Today();
        try {
            return RunConversions(options.job);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "plandor: %s\n", e.what());
            return ExitFailure;
        }
    }
    std::string openName;
    PlaceDrawing(options, openName);
    // RunEnded is dealt with in RunProgram; this catches what else escapes, such as a failed
    // allocation while the host or the program is being built, and turns it into a message and a
    // status.
    try {
        return Run(options, openName);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plandor: %s\n", e.what());
        return ExitFailure;
    }
}
