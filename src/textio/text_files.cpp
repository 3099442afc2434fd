// File units, opening and closing by file number, lines read and written,
// text lines and the fatal endings of reading and writing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "textio/text_units.h"

namespace pileaxial {

using namespace textio_detail;

namespace textio_detail {
constinit TextUnit units[unit_slots];
}  // namespace textio_detail

namespace {

// A line longer than a unit's buffer is gathered here.
std::string long_lines[unit_slots];

ProcessEndHandler process_end_handler = nullptr;

void default_process_end(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

std::string_view without_trailing_blanks(std::string_view t) {
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

bool unit_writes(int unit) { return unit == unit_plot || unit == unit_report; }

const char* failure_kind(int code) {
    switch (code) {
        case failure_end_of_file: return "end of file during read";
        case failure_syntax: return "syntax error in free-form input";
        case failure_conversion: return "input conversion error";
        case failure_open: return "open failure";
        case failure_write: return "write failure";
        default: return "input/output failure";
    }
}

bool write_all(int fd, const char* text, std::size_t n) {
    while (n > 0) {
        const ssize_t put = ::write(fd, text, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        text += put;
        n -= static_cast<std::size_t>(put);
    }
    return true;
}

// Writes the finished lines of a written unit; a failure drops them. Their
// columns hold blanks again afterwards.
bool flush_unit(TextUnit& u) {
    const bool ok = write_all(u.fd, u.buffer, u.end);
    if (ok) u.written += static_cast<off_t>(u.end);
    std::memset(u.buffer, ' ', u.end);
    u.end = 0;
    return ok;
}

// Writes what is pending, cuts an older, longer file to the length
// written and closes. Returns false when any step failed.
bool finish_written_file(TextUnit& u) {
    bool ok = flush_unit(u);
    if (u.written < u.cut_at) ok = ::ftruncate(u.fd, u.written) == 0 && ok;
    ok = ::close(u.fd) == 0 && ok;
    u.fd = -1;
    return ok;
}

// Two file numbers on one file: a written one is cut at once to what it
// has written so far, as if it had been emptied at its opening, so that a
// reader of that file never sees the older content. Returns whether
// another unit has the file open.
bool cut_shared_files(int unit, const struct stat& info) {
    bool shared = false;
    for (int other = 1; other < unit_slots; ++other) {
        TextUnit& v = units[other];
        if (other == unit || v.fd < 0 || v.device != info.st_dev || v.inode != info.st_ino) continue;
        shared = true;
        if (v.writes && v.written < v.cut_at && ::ftruncate(v.fd, v.written) == 0) v.cut_at = v.written;
    }
    return shared;
}

// Moves the line ending at `stop` (exclusive) out of the buffer, from
// `begin`, joined to the gathered start of a long line.
void take_line(TextUnit& u, int unit, std::size_t stop, bool gathered) {
    const char* start = u.buffer + u.begin;
    const std::size_t length = stop - u.begin;
    if (gathered) {
        std::string& text = long_lines[unit];
        text.append(start, length);
        u.line = text;
    } else {
        u.line = std::string_view(start, length);
    }
    if (!u.line.empty() && u.line.back() == '\r') u.line.remove_suffix(1);
}

// The console is read character by character, so that nothing after the
// line is taken from standard input.
bool next_console_line(TextUnit& u) {
    std::string& text = long_lines[unit_console];
    std::size_t n = 0;
    bool gathered = false;
    bool any = false;
    int c;
    while ((c = std::fgetc(stdin)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (n == unit_buffer_size) {
            if (!gathered) text.clear();
            text.append(u.buffer, n);
            gathered = true;
            n = 0;
        }
        u.buffer[n++] = static_cast<char>(c);
    }
    if (!any) return false;
    if (gathered) {
        text.append(u.buffer, n);
        u.line = text;
    } else {
        u.line = std::string_view(u.buffer, n);
    }
    if (!u.line.empty() && u.line.back() == '\r') u.line.remove_suffix(1);
    return true;
}

}  // namespace

namespace textio_detail {

bool next_line(int unit) {
    TextUnit& u = unit_slot(unit);
    if (unit == unit_console) return next_console_line(u);
    if (u.fd < 0) fatal_failure(failure_end_of_file, unit);
    bool gathered = false;
    for (;;) {
        const std::size_t waiting = u.end - u.begin;
        if (const void* lf = std::memchr(u.buffer + u.begin, '\n', waiting)) {
            const std::size_t stop = static_cast<std::size_t>(static_cast<const char*>(lf) - u.buffer);
            take_line(u, unit, stop, gathered);
            u.begin = stop + 1;
            return true;
        }
        if (u.at_end) {
            if (waiting == 0 && !gathered) return false;
            take_line(u, unit, u.end, gathered);  // a last line without its line end
            u.begin = u.end;
            return true;
        }
        // Keep the start of the line and fill the rest of the buffer.
        if (u.begin > 0) {
            std::memmove(u.buffer, u.buffer + u.begin, waiting);
            u.begin = 0;
            u.end = waiting;
        }
        if (u.end == unit_buffer_size) {  // a line longer than the buffer
            if (!gathered) long_lines[unit].clear();
            long_lines[unit].append(u.buffer, u.end);
            gathered = true;
            u.end = 0;
        }
        const ssize_t got = ::read(u.fd, u.buffer + u.end, unit_buffer_size - u.end);
        if (got > 0) {
            u.end += static_cast<std::size_t>(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            u.at_end = true;
            u.read_failed = got < 0;
        }
    }
}

LineSpace more_line_space(int unit, int used, int blank, int needed) {
    TextUnit& u = unit_slot(unit);
    const std::size_t start = u.end;
    const std::size_t line_blank = start + static_cast<std::size_t>(blank);
    if (line_blank > u.blank_end) u.blank_end = line_blank;
    if (start > 0) {
        if (!write_all(u.fd, u.buffer, start)) {
            u.end = 0;
            fatal_failure(failure_write, unit);
        }
        u.written += static_cast<off_t>(start);
        // The line moves to the front; the columns it leaves hold blanks.
        std::memmove(u.buffer, u.buffer + start, static_cast<std::size_t>(used));
        std::memset(u.buffer + used, ' ', start);
        u.end = 0;
    }
    if (static_cast<std::size_t>(needed) > unit_buffer_size) std::abort();  // longer than any record line
    return {u.buffer, static_cast<int>(unit_buffer_size), static_cast<int>(u.blank_end)};
}

}  // namespace textio_detail

void set_process_end_handler(ProcessEndHandler handler) { process_end_handler = handler; }

void fatal_failure(int code, int unit) {
    const char* name = "console";
    int name_length = 7;
    if (unit != unit_console && unit >= 0 && unit < unit_slots) {
        name = units[unit].name;
        name_length = static_cast<int>(units[unit].name_length);
    }
    close_all_text_files();
    std::fflush(stdout);
    std::fprintf(stderr, "ERROR (%d): %s, unit %d, file %.*s\n", code, failure_kind(code), unit, name_length, name);
    std::fflush(stderr);
    (process_end_handler != nullptr ? process_end_handler : default_process_end)(code);
    std::abort();
}

void open_text_file(int unit, std::string_view path) {
    TextUnit& u = unit_slot(unit);
    if (u.fd >= 0) close_text_file(unit);
    const std::string_view name = without_trailing_blanks(path);
    const bool fits = name.size() <= name_capacity;
    u.name_length = fits ? name.size() : name_capacity;
    std::memcpy(u.name, name.data(), u.name_length);
    u.name[u.name_length] = '\0';
    u.writes = unit_writes(unit);
    u.line = {};
    u.begin = u.end = 0;
    u.at_end = u.read_failed = false;
    u.blank_end = 0;  // a line left unfinished by a failure may still be there
    u.written = u.cut_at = 0;
    u.device = 0;
    u.inode = 0;
    u.text_lines_read = 0;
    if (!fits) fatal_failure(failure_open, unit);  // no file has so long a path
    if (u.writes) {
        u.fd = ::open(u.name, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    } else {
        u.fd = ::open(u.name, O_RDONLY | O_CLOEXEC);
        if (u.fd < 0 && errno == ENOENT) {
            // A missing input file is created empty; its first read meets
            // the end of the file.
            const int created = ::open(u.name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
            if (created >= 0) {
                ::close(created);
                u.fd = ::open(u.name, O_RDONLY | O_CLOEXEC);
            }
        }
    }
    if (u.fd < 0) fatal_failure(failure_open, unit);
    struct stat info;
    if (::fstat(u.fd, &info) != 0) return;
    if (!u.writes && S_ISDIR(info.st_mode)) {
        // A directory opens for reading here but is no text file.
        ::close(u.fd);
        u.fd = -1;
        fatal_failure(failure_open, unit);
    }
    u.device = info.st_dev;
    u.inode = info.st_ino;
    if (u.writes && S_ISREG(info.st_mode)) u.cut_at = info.st_size;
    if (cut_shared_files(unit, info) && u.writes && u.cut_at > 0) {
        if (::ftruncate(u.fd, 0) != 0) fatal_failure(failure_open, unit);
        u.cut_at = 0;
    }
}

void close_text_file(int unit) {
    TextUnit& u = unit_slot(unit);
    if (u.fd < 0) return;
    if (!u.writes) {
        ::close(u.fd);
        u.fd = -1;
        return;
    }
    if (!finish_written_file(u)) fatal_failure(failure_write, unit);
}

void close_all_text_files() {
    for (int unit = 1; unit < unit_slots; ++unit) {
        TextUnit& u = units[unit];
        if (u.fd < 0) continue;
        if (u.writes) {
            finish_written_file(u);
        } else {
            ::close(u.fd);
            u.fd = -1;
        }
    }
    std::fflush(stdout);
}

bool text_file_is_open(int unit) { return unit == unit_console || unit_slot(unit).fd >= 0; }

void inject_text_read_failure(int unit, int line) { unit_slot(unit).failing_text_line = line; }

bool read_text_line(int unit, int n, char* item, int item_length) {
    TextUnit& u = unit_slot(unit);
    if (++u.text_lines_read == u.failing_text_line) {
        u.failing_text_line = 0;
        return false;
    }
    // A failed read is tried again; when it fails again, the line is
    // reported as not read.
    if (unit == unit_console) std::clearerr(stdin);
    u.at_end = false;
    u.read_failed = false;
    if (!next_line(unit)) {
        if (unit == unit_console ? std::ferror(stdin) != 0 : u.read_failed) return false;
        fatal_failure(failure_end_of_file, unit);
    }
    const int length = static_cast<int>(u.line.size());
    for (int k = 0; k < item_length; ++k) item[k] = (k < n && k < length) ? u.line[static_cast<std::size_t>(k)] : ' ';
    return true;
}

}  // namespace pileaxial
