// What the fuzz targets share: a private working directory, a fatal read
// failure that returns to the target instead of ending the process, and
// whole-file helpers.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace pileaxial::fuzzing {

// Thrown by the process-end handler: the code the failure would end with.
struct FatalEnd {
    int code;
};

// Creates a private temporary directory (removed again at exit), reads the
// console from /dev/null and installs the handler that throws FatalEnd.
void make_sandbox();

// Makes the sandbox the current directory, emptied, for the life of the
// object. libFuzzer keeps its own directory (logs, corpus, artifacts).
class InSandbox {
public:
    InSandbox();
    ~InSandbox();
    InSandbox(const InSandbox&) = delete;
    InSandbox& operator=(const InSandbox&) = delete;
};

void write_whole_file(const char* name, std::string_view content);
// The file's content; empty when it cannot be read.
std::string read_whole_file(const char* name);

// A finding: prints the message and aborts, so that libFuzzer keeps the input.
[[noreturn]] void finding(const char* what, const std::string& detail = {});

// The failure numbers a fatal read failure may end with.
bool is_failure_code(int code);

}  // namespace pileaxial::fuzzing
