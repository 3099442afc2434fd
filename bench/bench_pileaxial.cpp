// Whole analyses in process, and whole host processes, on two cases:
//   typical  the English example of examples/english;
//   largest  a battered pipe pile with 500 segments and 500 grid points,
//            80 soil points, 1000 CPT points, every capacity table with the
//            soil test data, output step 1 and 100 verification depths.
// The run files lie in a fresh directory beside this program (the ordinary
// disk, as users keep them); the largest case also runs from /dev/shm for
// comparison. Each measurement is one run; the aggregates give its minimum,
// median and maximum. The counter heap_allocs counts the calls of operator
// new inside one run. The directories are removed when the program ends.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "entry/run.h"
#include "state/state.h"
#include "textio/textio.h"

// ---------------------------------------------------------------------
// Heap allocations, counted by a replaced operator new.

namespace {
std::atomic<long> heap_allocations{0};

void* counted_allocation(std::size_t size) {
    heap_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* counted_aligned_allocation(std::size_t size, std::align_val_t align) {
    heap_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return counted_allocation(size); }
void* operator new[](std::size_t size) { return counted_allocation(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return counted_allocation(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return counted_allocation(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return counted_aligned_allocation(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return counted_aligned_allocation(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------
// Run files

constexpr const char* names_file =
    "benchmark run files\r\n"
    "\r\n"
    "lines 5 to 8: input data file, report, plot data file, CPT data file\r\n"
    "\r\n"
    "run.inp\r\n"
    "run.out\r\n"
    "run.plt\r\n"
    "run.cpt\r\n";

std::string read_whole_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write_whole_file(const fs::path& p, const std::string& content) {
    std::ofstream out(p, std::ios::binary);
    out << content;
}

std::string fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// English units: a 18 in pipe pile, 99.8 ft long at 0.2 ft increments
// (500 grid points), battered 20 degrees, in a 100 ft profile (500
// segments) of 80 soil points that cycle through sand, clay and silt.
std::string largest_input() {
    std::string t;
    t += "18 IN. OPEN-ENDED PIPE PILE, 99.8 FT, BATTERED 20 DEGREES\r\n";
    t += "BENCHMARK\r\n";
    t += "LARGEST CASE\r\n";
    t += "1 1 80 0\r\n";                                // units, output step, soil points, closed end
    t += "0.0 0.0 18.0 16.5 29000000.0 99.8 0.0\r\n";  // perimeter, tip area, OD, ID, E, length, stick-up
    t += "0.0 0.0 20.0\r\n";                            // end section, its ID, batter
    t += "0.0 0.2 1 0.0 4 1 1\r\n";                     // zero friction, increment, type, taper, t-z method, soil data, reduced
    t += "1 1 1 1 1 1 1 1 1\r\n";                       // every table
    t += "100.0 36.91\r\n";
    for (int j = 0; j < 80; ++j) {
        const double depth = 100.0 * j / 79.0;
        const int kind = j % 3;  // sand, clay, silt
        const double weight = depth < 10.0 ? 120.0 : 57.6 + (j % 4);
        if (kind == 0) {
            t += fixed(depth, 3) + " 1.0 0.8 " + fixed(weight, 1) + " " + fixed(30.0 + (j % 7), 1) + " " +
                 fixed(12.0 + 4.0 * (j % 8), 1) + "\r\n";
            t += "2000.0 200000.0 0.0 " + fixed(10.0 + j % 30, 1) + " 0.0 " + fixed(5.0 + j % 20, 1) + " " +
                 fixed(40000.0 + 3000.0 * j, 1) + " 500.0 40000.0 0.9 0.8 0.1\r\n";
        } else {
            t += fixed(depth, 3) + (kind == 1 ? " 2.0" : " 3.0") + " 0.0 " + fixed(weight, 1) + " 0.0 0.0\r\n";
            t += (j % 5 == 0 ? std::string("0.0 0.0 ") : std::string("2400.0 150000.0 ")) + fixed(600.0 + 40.0 * j, 1) +
                 " " + fixed(300.0 + 20.0 * j, 1) + " " + fixed(1.0 + 0.05 * (j % 30), 2) + " " +
                 fixed(10.0 + j % 35, 1) + " " + fixed(30000.0 + 2500.0 * j, 1) + " 800.0 30000.0 1.0 1.0 " +
                 fixed(1.0 + j % 3, 1) + "\r\n";
        }
    }
    t += "1\r\n100\r\n";
    for (int k = 1; k <= 100; ++k) t += fixed(0.9 * k, 2) + "\r\n";
    t += "2 1.0\r\n";  // compression
    t += "0 0 0\r\n";  // drained clay, plug condition, long pile
    t += "0 0\r\n";    // area points
    t += "0 0.0\r\n";  // critical depth
    return t;
}

std::string largest_cpt() {
    std::string t = "1 1000\r\n";
    for (int k = 0; k < 1000; ++k)
        t += fixed(100.0 * k / 999.0, 4) + " " + fixed(20000.0 + 300.0 * k + 15000.0 * (k % 7), 1) + "\r\n";
    return t;
}

struct Case {
    std::string input;
    std::string cpt;
};

Case typical_case() {
    const fs::path dir = fs::path(PILEAXIAL_SOURCE_DIR) / "examples" / "english";
    return {read_whole_file(dir / "pile24.inp"), read_whole_file(dir / "pile24.cpt")};
}

// A fresh directory under `parent` for each case; all are removed at the end.
class RunDirectories {
public:
    fs::path make(const fs::path& parent, const std::string& name, const Case& c) {
        std::string pattern = (parent / ("pileaxial-bench-" + name + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror(pattern.c_str());
            std::exit(2);
        }
        const fs::path dir(pattern);
        made_.push_back(dir);
        write_whole_file(dir / "names.dat", names_file);
        write_whole_file(dir / "run.inp", c.input);
        write_whole_file(dir / "run.cpt", c.cpt);
        return dir;
    }
    void remove_all() {
        std::error_code ec;
        fs::current_path(start_, ec);
        for (const fs::path& d : made_) fs::remove_all(d, ec);
        made_.clear();
    }
    ~RunDirectories() { remove_all(); }

private:
    fs::path start_ = fs::current_path();
    std::vector<fs::path> made_;
};

RunDirectories* directories = nullptr;

// A fatal read failure would end the process: remove the directories first.
void end_after_failure(int code) {
    if (directories != nullptr) directories->remove_all();
    std::_Exit(code);
}

// The run writes its banner and progress lines to the console; they go to
// /dev/null while a benchmark runs.
class QuietConsole {
public:
    QuietConsole() {
        std::fflush(stdout);
        saved_ = ::dup(1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
    }
    ~QuietConsole() {
        std::fflush(stdout);
        ::dup2(saved_, 1);
        ::close(saved_);
    }

private:
    int saved_;
};

void in_process(benchmark::State& state, fs::path dir) {
    fs::current_path(dir);
    pileaxial::AnalysisState& s = pileaxial::analysis_state();
    int status = 0;
    long allocations = 0;
    {
        QuietConsole quiet;
        for (auto _ : state) {
            const long before = heap_allocations.load(std::memory_order_relaxed);
            status = pileaxial::run_analysis(s);
            allocations += heap_allocations.load(std::memory_order_relaxed) - before;
            benchmark::DoNotOptimize(status);
        }
    }
    if (status != 0) state.SkipWithError("the case was rejected");
    state.counters["heap_allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["segments"] = s.profile.segment_total;
    state.counters["grid_points"] = s.grid_point_count;
    state.counters["rows"] = s.node_count;
    state.counters["report_bytes"] = static_cast<double>(fs::file_size(dir / "run.out"));
}

// The host program started as the front end starts it: in the directory of
// the run files, console to /dev/null. posix_spawn keeps the cost of copying
// this process out of the measurement.
void host_process(benchmark::State& state, fs::path dir) {
    char host[] = PILEAXIAL_HOST_PROGRAM;
    char* const arguments[] = {host, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    int status = 0;
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, host, &actions, nullptr, arguments, environ) != 0) {
            status = -1;
            break;
        }
        int wait_status = 0;
        ::waitpid(child, &wait_status, 0);
        status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0) state.SkipWithError("the host program failed");
}

double smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double largest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

template <class Function>
void add(const std::string& name, Function f, const fs::path& dir, int repetitions) {
    benchmark::RegisterBenchmark(name.c_str(), f, dir)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", smallest)
        ->ComputeStatistics("max", largest);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    RunDirectories dirs;
    directories = &dirs;
    pileaxial::set_process_end_handler(end_after_failure);

    const fs::path disk = fs::canonical("/proc/self/exe").parent_path();
    const Case typical = typical_case();
    const Case big{largest_input(), largest_cpt()};
    const fs::path typical_dir = dirs.make(disk, "typical", typical);
    const fs::path largest_dir = dirs.make(disk, "largest", big);

    add("in_process/typical/disk", in_process, typical_dir, 200);
    add("in_process/largest/disk", in_process, largest_dir, 200);
    if (fs::is_directory("/dev/shm"))
        add("in_process/largest/memory", in_process, dirs.make("/dev/shm", "largest", big), 200);
    add("host_process/typical/disk", host_process, typical_dir, 100);
    add("host_process/largest/disk", host_process, largest_dir, 100);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pileaxial::set_process_end_handler(nullptr);
    directories = nullptr;
    return 0;
}
