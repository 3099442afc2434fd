/*
 * Gives fuzz inputs a clean working directory and turns a fatal end into an exception the target
 * can catch. make_sandbox must run first, since it sets both paths that InSandbox switches
 * between. The file helpers take relative names, which resolve inside the sandbox only while an
 * InSandbox is alive.
 */
#include "sandbox.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "textio/textio.h"

namespace pileaxial::fuzzing {

namespace {

std::filesystem::path sandbox_dir;
std::filesystem::path fuzzer_dir;

void throw_fatal_end(int code) { throw FatalEnd{code}; }

void remove_sandbox() {
    std::error_code ec;
    if (!sandbox_dir.empty()) std::filesystem::remove_all(sandbox_dir, ec);
}

}  // namespace

void make_sandbox() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pileaxial-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) finding("cannot create the sandbox directory", pattern);
    // mkdtemp has replaced the XXXXXX in place, so pattern now holds the real name.
    sandbox_dir = pattern;
    fuzzer_dir = std::filesystem::current_path();
    std::atexit(remove_sandbox);
    if (std::freopen("/dev/null", "rb", stdin) == nullptr) finding("cannot read the console from /dev/null");
    set_process_end_handler(throw_fatal_end);
}

InSandbox::InSandbox() {
    std::error_code ec;
    // Files left by the previous input would otherwise be visible to this one.
    for (const auto& entry : std::filesystem::directory_iterator(sandbox_dir, ec))
        std::filesystem::remove_all(entry.path(), ec);
    std::filesystem::current_path(sandbox_dir, ec);
    if (ec) finding("cannot enter the sandbox directory", sandbox_dir.string());
}

InSandbox::~InSandbox() {
    std::error_code ec;
    // The error_code form reports failure without throwing out of the destructor.
    std::filesystem::current_path(fuzzer_dir, ec);
}

void write_whole_file(const char* name, std::string_view content) {
    std::ofstream out(name, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) finding("cannot write a file of the sandbox", name);
}

std::string read_whole_file(const char* name) {
    std::error_code ec;
    // A missing file or a directory gives an empty string, not a finding.
    if (!std::filesystem::is_regular_file(name, ec)) return {};
    std::ifstream in(name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void finding(const char* what, const std::string& detail) {
    std::fprintf(stderr, "pileaxial fuzz finding: %s %s\n", what, detail.c_str());
    std::fflush(stderr);
    // abort skips the atexit handlers, so the sandbox directory stays on disk after a finding.
    std::abort();
}

bool is_failure_code(int code) {
    return code == failure_end_of_file || code == failure_open || code == failure_write || code == failure_syntax ||
           code == failure_conversion;
}

}  // namespace pileaxial::fuzzing
