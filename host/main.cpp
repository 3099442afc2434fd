// pileaxial: runs one analysis the way the front end does, from the names
// file in the current directory (or in DIR with -C DIR), and exits with the
// status of the run.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern "C" int IKAVLO(int mode);

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "-C") == 0) {
        if (::chdir(argv[2]) != 0) {
            std::fprintf(stderr, "pileaxial: cannot change into %s: %s\n", argv[2], std::strerror(errno));
            return 2;
        }
    } else if (argc != 1) {
        std::fprintf(stderr,
                     "usage: pileaxial [-C DIR]\n"
                     "  runs the analysis described by names.dat in the current directory, or in DIR\n");
        return 2;
    }
    return IKAVLO(2);
}
