// A full analysis of a large example in process: a 97.8 ft pipe pile at
// 0.2 ft increments (490 grid points, 500 segments), every capacity method,
// the load-settlement curve for nine tip movements and verification curves.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "entry/run.h"
#include "state/state.h"

namespace {

const char* const names_file =
    "bench run files\r\n"
    "large English example\r\n"
    "lines 5 to 8: input, report, plot, CPT\r\n"
    "\r\n"
    "large.inp\r\n"
    "large.out\r\n"
    "large.plt\r\n"
    "large.cpt\r\n";

const char* const input_file =
    "12.75 IN. OPEN-ENDED PIPE PILE, 97.8 FT, AT 0.2 FT INCREMENTS\r\n"
    "BENCHMARK\r\n"
    "LARGE EXAMPLE\r\n"
    "1 1 4 0\r\n"
    "0.0 0.0 12.75 12.0 29000000.0 97.8 0.0\r\n"
    "0.0 0.0 0.0\r\n"
    "0.0 0.2 1 0.0 4 1 0\r\n"
    "1 1 1 1 0 1 1 1 1\r\n"
    "100.0 14.58\r\n"
    "0.0 1.0 0.8 115.0 30.0 20.0\r\n"
    "1700.0 100000.0 0.0 15.0 0.0 20.0 0.0 0.0 0.0 1.0 1.0 0.0\r\n"
    "20.0 2.0 0.0 52.6 0.0 0.0\r\n"
    "0.0 0.0 800.0 400.0 2.0 25.0 0.0 0.0 0.0 1.0 1.0 0.0\r\n"
    "50.0 1.0 0.8 62.6 34.0 30.0\r\n"
    "2000.0 200000.0 0.0 30.0 0.0 20.0 0.0 0.0 0.0 1.0 1.0 0.0\r\n"
    "100.0 1.0 0.8 62.6 36.0 40.0\r\n"
    "2000.0 200000.0 0.0 40.0 0.0 20.0 0.0 0.0 0.0 1.0 1.0 0.0\r\n"
    "1\r\n"
    "3\r\n"
    "10.0\r\n"
    "35.0\r\n"
    "80.0\r\n"
    "2 1.0\r\n"
    "0 0 0\r\n"
    "0 0\r\n"
    "0 0.0\r\n";

std::string cpt_file() {
    std::string text = "1 101\r\n";
    for (int k = 0; k <= 100; ++k)
        text += std::to_string(k) + ".0 " + std::to_string(20000 + 1500 * k) + ".0\r\n";
    return text;
}

void write_file(const std::filesystem::path& p, const std::string& content) {
    std::ofstream out(p, std::ios::binary);
    out << content;
}

// A fresh directory holding the run files, made the current directory once
// for the whole benchmark.
const std::filesystem::path& run_directory() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "pileaxial-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        const std::filesystem::path made(pattern);
        write_file(made / "names.dat", names_file);
        write_file(made / "large.inp", input_file);
        write_file(made / "large.cpt", cpt_file());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
            std::filesystem::remove_all(run_directory(), ec);
        });
        return made;
    }();
    return dir;
}

// The run writes its banner and progress line to the console; they go to
// /dev/null while the benchmark loop runs.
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

void full_analysis(benchmark::State& state) {
    std::filesystem::current_path(run_directory());
    int status = 0;
    {
        QuietConsole quiet;
        for (auto _ : state) {
            status = pileaxial::run_analysis(pileaxial::analysis_state());
            benchmark::DoNotOptimize(status);
        }
    }
    if (status != 0) state.SkipWithError("the example was rejected");
    state.counters["grid_points"] = pileaxial::analysis_state().grid_point_count;
    state.counters["nodes"] = pileaxial::analysis_state().node_count;
}

BENCHMARK(full_analysis)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
