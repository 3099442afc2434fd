// A fresh temporary directory that becomes the current directory for the
// life of the object, with helpers to write and read whole files.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pileaxial::testing_support {

// The current directory belongs to the whole process, so objects whose lives overlap must be
// destroyed in reverse order of creation. Copying is deleted because two objects would then own
// one directory.
class TempDir {
public:
    TempDir() : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pileaxial-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so pattern must be a writable string.
        char* made = ::mkdtemp(pattern.data());
        path_ = made != nullptr ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
        std::filesystem::current_path(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // Leaving the directory comes before removing it, so the process isn't left in a deleted
        // one.
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// Binary mode keeps CR LF as given, and the stream's destructor flushes the content before the
// return.
inline void write_file(const std::filesystem::path& p, const std::string& content) {
    std::ofstream out(p, std::ios::binary);
    out << content;
}

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace pileaxial::testing_support
