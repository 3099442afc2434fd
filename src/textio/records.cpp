// Record layouts: translation of layout texts into elements, the table of
// layouts already translated, and the writer of the lines of a record.
#include <link.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "state/to_int.h"
#include "textio/field_rounding.h"
#include "textio/text_units.h"

namespace pileaxial {

using namespace textio_detail;

// ---------------------------------------------------------------------
// Record layouts
//
// A layout is translated once into a list of elements (literal, skip, field,
// line end, group) and kept in a small table keyed by its text, so that the
// thousands of table rows and curve points of a run only format numbers.

namespace {

struct LayoutElement {
    enum Kind : std::uint8_t { literal, skip, text, integer, fixed, exponent, line_end, group } kind = literal;
    int repeat = 0;   // count before the element; for a group, its count
    int width = 0;    // skip n, An (-1 for A), In, Fw, Ew
    int digits = 0;   // In.m, Fw.d, Ew.d
    int end = 0;      // group: index after its last element
    int advance = 0;  // literal or field: a move to the right ahead of it
    std::uint32_t text_at = 0;  // literal: position in the layout text
    std::uint32_t text_length = 0;
};

constexpr int max_layout_elements = 512;

// A translated layout: its elements, in a pool of them.
struct CompiledLayout {
    LayoutElement* elements = nullptr;
    int count = 0;
    // A layout of one line of literals and fields of fixed widths (no
    // group, no line end, no A without a width): the columns of its line
    // and the items its fields take; line_width -1 for any other layout.
    int line_width = -1;
    int field_items = 0;
};

// Translates layout text into elements.
// The elements go to `room`, which holds `capacity` of them; compile()
// returns false, with nothing else changed, when they do not fit.
class LayoutCompiler {
public:
    LayoutCompiler(std::string_view layout, LayoutElement* room, int capacity)
        : layout_(layout), capacity_(capacity < max_layout_elements ? capacity : max_layout_elements) {
        out_.elements = room;
    }

    bool compile(CompiledLayout& out) {
        out_.count = 0;
        std::size_t p = 0;
        elements(p, false);
        if (full_) return false;
        measure_single_line();
        out = out_;
        return true;
    }

private:
    std::string_view layout_;
    int capacity_;
    CompiledLayout out_;
    bool full_ = false;
    LayoutElement overflow_;  // takes elements once the room is full

    [[noreturn]] void bad_layout(std::size_t p) const {
        std::fprintf(stderr, "pileaxial: bad record layout at %zu: %.*s\n", p, static_cast<int>(layout_.size()),
                     layout_.data());
        std::abort();
    }

    LayoutElement& add(LayoutElement::Kind kind) {
        if (out_.count >= capacity_) {
            if (capacity_ == max_layout_elements) bad_layout(0);
            full_ = true;
            return overflow_;
        }
        LayoutElement& e = out_.elements[out_.count++];
        e = LayoutElement{};
        e.kind = kind;
        e.repeat = 1;
        return e;
    }

    void skip_spaces(std::size_t& p) const {
        while (p < layout_.size() && layout_[p] == ' ') ++p;
    }

    int number(std::size_t& p) const {
        if (p >= layout_.size() || !is_digit(layout_[p])) bad_layout(p);
        int v = 0;
        while (p < layout_.size() && is_digit(layout_[p])) v = v * 10 + (layout_[p++] - '0');
        return v;
    }

    // Elements from p to the end of the layout or, inside a group, to its
    // closing parenthesis (p is left after it). A move to the right joins
    // the literal or field after it as its advance; one before a line end
    // or at the end of the layout moves nothing that is written, and goes.
    void elements(std::size_t& p, bool in_group) {
        int moving = -1;  // the last element when it is a skip
        for (;;) {
            skip_spaces(p);
            if (p >= layout_.size()) {
                if (in_group) bad_layout(p);
                if (moving >= 0) out_.count = moving;
                return;
            }
            const char c = layout_[p];
            if (c == ')') {
                if (!in_group) bad_layout(p);
                ++p;
                return;
            }
            if (c == ',') {
                ++p;
                continue;
            }
            if (c == '/') {
                ++p;
                if (moving >= 0) out_.count = moving;
                moving = -1;
                add(LayoutElement::line_end);
                continue;
            }
            int count = 1;
            if (is_digit(c)) {
                count = number(p);
                skip_spaces(p);
                if (p + 1 < layout_.size() && layout_[p] == 'x' && (layout_[p + 1] == ' ' || layout_[p + 1] == '(')) {
                    ++p;
                    skip_spaces(p);
                    if (p >= layout_.size() || layout_[p] != '(') bad_layout(p);
                    ++p;
                    moving = -1;
                    const int at = out_.count;
                    add(LayoutElement::group).repeat = count;
                    elements(p, true);
                    if (!full_) out_.elements[at].end = out_.count;
                    continue;
                }
            }
            one_element(p).repeat = count;
            if (full_) continue;
            const int at = out_.count - 1;
            LayoutElement& e = out_.elements[at];
            if (e.kind == LayoutElement::skip) {
                const int span = columns(static_cast<long long>(e.width) * e.repeat);
                if (moving >= 0) {
                    LayoutElement& earlier = out_.elements[moving];
                    earlier.width = columns(static_cast<long long>(earlier.width) + span);
                    out_.count = at;
                } else {
                    e.width = span;
                    e.repeat = 1;
                    moving = at;
                }
            } else if (moving >= 0) {
                e.advance = out_.elements[moving].width;
                out_.elements[moving] = e;
                out_.count = at;
                moving = -1;
            }
        }
    }

    void measure_single_line() {
        long long width = 0;
        long long items = 0;
        for (int k = 0; k < out_.count; ++k) {
            const LayoutElement& e = out_.elements[k];
            long long each = 0;
            switch (e.kind) {
                case LayoutElement::literal: each = e.text_length; break;
                case LayoutElement::text:
                    if (e.width < 0) return;
                    each = e.width;
                    break;
                case LayoutElement::integer:
                case LayoutElement::fixed:
                case LayoutElement::exponent: each = e.width; break;
                default: return;  // a skip left at the end, a line end or a group
            }
            if (e.kind != LayoutElement::literal) items += e.repeat;
            width += e.advance + each * e.repeat;
            if (width > record_line_capacity) return;
        }
        out_.line_width = static_cast<int>(width);
        out_.field_items = static_cast<int>(items);
    }

    // A move of more columns than any line holds stays beyond the line.
    static int columns(long long n) { return n < (1 << 20) ? static_cast<int>(n) : (1 << 20); }

    LayoutElement& one_element(std::size_t& p) {
        const char c = layout_[p];
        if (c == '"') {
            const std::size_t close = layout_.find('"', p + 1);
            if (close == std::string_view::npos) bad_layout(p);
            LayoutElement& e = add(LayoutElement::literal);
            e.text_at = static_cast<std::uint32_t>(p + 1);
            e.text_length = static_cast<std::uint32_t>(close - p - 1);
            p = close + 1;
            return e;
        }
        if (layout_.substr(p, 4) == "skip") {
            p += 4;
            skip_spaces(p);
            const int n = number(p);
            LayoutElement& e = add(LayoutElement::skip);
            e.width = n;
            return e;
        }
        ++p;
        switch (c) {
            case 'A': {
                const int w = p < layout_.size() && is_digit(layout_[p]) ? number(p) : -1;
                LayoutElement& e = add(LayoutElement::text);
                e.width = w;
                return e;
            }
            case 'I': {
                const int w = number(p);
                int m = 0;
                if (p < layout_.size() && layout_[p] == '.') {
                    ++p;
                    m = number(p);
                }
                LayoutElement& e = add(LayoutElement::integer);
                e.width = w;
                e.digits = m;
                return e;
            }
            case 'F':
            case 'E': {
                const int w = number(p);
                if (p >= layout_.size() || layout_[p] != '.') bad_layout(p);
                ++p;
                const int d = number(p);
                LayoutElement& e = add(c == 'F' ? LayoutElement::fixed : LayoutElement::exponent);
                e.width = w;
                e.digits = d;
                return e;
            }
            default:
                bad_layout(p - 1);
        }
    }
};

// Layouts already translated, keyed by their text (a copy is kept, so a
// layout built in a reused buffer is never mistaken for another). Every part
// starts out zero, so the table costs nothing until a layout is stored.
class LayoutTable {
public:
    CompiledLayout find(std::string_view layout) {
        const std::size_t start = hash(layout) % slots;
        for (std::size_t probe = 0; probe < slots; ++probe) {
            Entry& e = entries_[(start + probe) % slots];
            if (e.layout == nullptr) {
                if (text_used_ + layout.size() > text_capacity) break;
                const int room = static_cast<int>(pool_size - pool_used_);
                if (!LayoutCompiler(layout, pool_ + pool_used_, room).compile(e.compiled)) break;
                pool_used_ += static_cast<std::size_t>(e.compiled.count);
                std::memcpy(text_ + text_used_, layout.data(), layout.size());
                e.layout = text_ + text_used_;
                e.length = layout.size();
                e.source = layout.data();
                text_used_ += layout.size();
                return e.compiled;
            }
            if (e.length != layout.size()) continue;
            if (e.source == layout.data() && constant_text(layout.data())) return e.compiled;
            if (same_text(e.layout, layout.data(), layout.size())) return e.compiled;
        }
        // The table is full: translate every time.
        CompiledLayout scratch;
        LayoutCompiler(layout, scratch_, max_layout_elements).compile(scratch);
        return scratch;
    }

private:
    static constexpr std::size_t slots = 512;
    static constexpr std::size_t text_capacity = 1 << 16;
    static constexpr std::size_t pool_size = 1 << 14;
    struct Entry {
        const char* layout = nullptr;
        std::size_t length = 0;
        const char* source = nullptr;  // where the layout was found first
        CompiledLayout compiled;
    };
    Entry entries_[slots] = {};
    char text_[text_capacity] = {};
    std::size_t text_used_ = 0;
    LayoutElement pool_[pool_size] = {};
    std::size_t pool_used_ = 0;
    LayoutElement scratch_[max_layout_elements] = {};
    // The read-only segment of this library that holds its constant texts,
    // found at the first look: a layout there never changes, so the same
    // address and length are the same layout.
    bool range_known_ = false;
    std::uintptr_t constant_begin_ = 0;
    std::uintptr_t constant_end_ = 0;

    bool constant_text(const char* p) {
        if (!range_known_) find_constant_range();
        const auto a = reinterpret_cast<std::uintptr_t>(p);
        return a >= constant_begin_ && a < constant_end_;
    }

    void find_constant_range() {
        range_known_ = true;
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void* data) -> int {
                auto* table = static_cast<LayoutTable*>(data);
                const auto probe = reinterpret_cast<std::uintptr_t>(constant_probe);
                for (int k = 0; k < info->dlpi_phnum; ++k) {
                    const ElfW(Phdr)& h = info->dlpi_phdr[k];
                    if (h.p_type != PT_LOAD || (h.p_flags & PF_W) != 0) continue;
                    const std::uintptr_t begin = info->dlpi_addr + h.p_vaddr;
                    if (probe >= begin && probe < begin + h.p_memsz) {
                        table->constant_begin_ = begin;
                        table->constant_end_ = begin + h.p_memsz;
                        return 1;
                    }
                }
                return 0;
            },
            this);
    }
    static constexpr char constant_probe[] = "skip 1, F7.2";

    // Whether n characters agree, eight at a time: a layout is confirmed
    // for every record, and most are a few dozen characters long.
    // The last eight are compared at n - 8, overlapping those before.
    static bool same_text(const char* a, const char* b, std::size_t n) {
        if (n < 8) {
            for (std::size_t k = 0; k < n; ++k)
                if (a[k] != b[k]) return false;
            return true;
        }
        for (std::size_t k = 0; k + 8 < n; k += 8)
            if (eight_at(a + k) != eight_at(b + k)) return false;
        return eight_at(a + n - 8) == eight_at(b + n - 8);
    }
    static std::uint64_t eight_at(const char* p) {
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        return x;
    }

    // Layouts are nearly always literals, so their address and length find
    // the slot; the stored copy confirms the text.
    static std::size_t hash(std::string_view t) {
        const auto address = reinterpret_cast<std::uintptr_t>(t.data());
        return static_cast<std::size_t>((address >> 3) * 0x9E3779B97F4A7C15ULL >> 40) ^ t.size();
    }
};

constinit LayoutTable layout_table;

constexpr int line_capacity = record_line_capacity;
constexpr int max_group_depth = 32;

// The console's line in progress, kept blank beyond what has been written,
// so that moves to the right and field paddings cost nothing. `dirty` is
// how far a line (perhaps one left unfinished by a failure) reached;
// `blank` how far the buffer has been blanked since the process began.
// Every part starts out zero, so the buffer costs nothing until lines are
// written. The lines of files are laid down in their units' buffers.
struct LineBuffer {
    char text[line_capacity + 2];
    int dirty;
    int blank;
};
constinit LineBuffer console_line = {};

LineSpace console_space() {
    LineBuffer& line = console_line;
    if (line.dirty > 0) std::memset(line.text, ' ', static_cast<std::size_t>(line.dirty));
    line.dirty = 0;
    return {line.text, line_capacity + 2, line.blank};
}

void console_line_finished(int n, int blank) {
    LineBuffer& line = console_line;
    line.dirty = n;  // in case the write ends the process
    line.blank = blank;
    std::fwrite(line.text, 1, static_cast<std::size_t>(n), stdout);
    std::fflush(stdout);
    std::memset(line.text, ' ', static_cast<std::size_t>(n));
    line.dirty = 0;
}

[[noreturn]] void line_too_long(std::string_view layout) {
    std::fprintf(stderr, "pileaxial: record line too long: %.*s\n", static_cast<int>(layout.size()), layout.data());
    std::abort();
}

// The number of an item for a numeric field; a text item counts as zero.
double real_of(const RecordItem& it) {
    if (it.kind == RecordItem::real) return it.d;
    return it.kind == RecordItem::integer ? static_cast<double>(it.i) : 0.0;
}

// The text of an item for a text field, never without an address (a
// number, or an empty view, gives the empty text), so that copying none of
// it is well defined.
std::string_view text_of(const RecordItem& it) {
    if (it.kind == RecordItem::text && it.t.data() != nullptr) return it.t;
    return std::string_view("", 0);
}

std::int64_t integer_of(const RecordItem& it) {
    if (it.kind == RecordItem::integer) return it.i;
    return it.kind == RecordItem::real ? truncate_to_int(it.d) : 0;
}

// Writes a record of one line whose layout measured its width and whose
// fields all have their items, into the buffer of a file: the room for the
// whole line is made once, and the fields are laid down one after another.
void write_single_line(int unit, std::string_view layout, const CompiledLayout& c, const RecordItem* item) {
    LineSpace space = line_space(unit);
    const int n = c.line_width + 2;
    if (n > space.room) space = more_line_space(unit, 0, space.blank, n);
    char* const text = space.text;
    int blank = space.blank;
    if (n > blank) {  // blanks for many lines at once
        const int ahead = n + 4096 < space.room ? n + 4096 : space.room;
        std::memset(text + blank, ' ', static_cast<std::size_t>(ahead - blank));
        blank = ahead;
    }
    char* at = text;
    for (int k = 0; k < c.count; ++k) {
        const LayoutElement& e = c.elements[k];
        at += e.advance;
        const int w = e.width;
        switch (e.kind) {
            case LayoutElement::literal:
                for (int r = 0; r < e.repeat; ++r) {
                    std::memcpy(at, layout.data() + e.text_at, e.text_length);
                    at += e.text_length;
                }
                break;
            case LayoutElement::text:
                for (int r = 0; r < e.repeat; ++r, ++item, at += w) {
                    const std::string_view t = text_of(*item);
                    const int length = static_cast<int>(t.size());
                    if (length >= w)
                        std::memcpy(at, t.data(), static_cast<std::size_t>(w));
                    else
                        right_align(at, t.data(), length, w, true);
                }
                break;
            case LayoutElement::integer:
                for (int r = 0; r < e.repeat; ++r, ++item, at += w)
                    integer_field(at, integer_of(*item), w, e.digits, true);
                break;
            case LayoutElement::fixed:
                for (int r = 0; r < e.repeat; ++r, ++item, at += w) fixed_field(at, real_of(*item), w, e.digits, true);
                break;
            case LayoutElement::exponent:
                for (int r = 0; r < e.repeat; ++r, ++item, at += w)
                    exponent_field(at, real_of(*item), w, e.digits, true);
                break;
            default: break;
        }
    }
    text[n - 2] = '\r';
    text[n - 1] = '\n';
    line_finished(unit, n, blank);
}

// Writes the lines of one record, straight into the buffer of the file
// (or the console's line). The write position, the line length and the
// next item are locals of this one loop (groups are walked with a small
// stack of their own), so that they stay in registers while the fields are
// laid down into the line.
void write_lines(int unit, std::string_view layout, const CompiledLayout& c, std::span<const RecordItem> items) {
    const bool console = unit == unit_console;
    if (c.line_width >= 0 && !console && items.size() >= static_cast<std::size_t>(c.field_items)) {
        write_single_line(unit, layout, c, items.data());
        return;
    }
    LineSpace space = console ? console_space() : line_space(unit);
    char* text = space.text;
    int room = space.room;
    int blank = space.blank;
    int pos = 0;
    int len = 0;
    std::size_t next = 0;
    const std::size_t item_count = items.size();

    // Columns [0, to) within the line's space, blank beyond what it wrote.
    auto reach = [&](int to) {
        if (to > room) {
            space = more_line_space(unit, len, blank, to);
            text = space.text;
            room = space.room;
            blank = space.blank;
        }
        if (to > blank) {  // blanks for many lines at once
            const int ahead = to + 4096 < room ? to + 4096 : room;
            std::memset(text + blank, ' ', static_cast<std::size_t>(ahead - blank));
            blank = ahead;
        }
    };
    // Columns [pos, pos + width) for the next element.
    auto place = [&](int width) -> char* {
        if (pos + width > line_capacity) line_too_long(layout);
        reach(pos + width);
        char* at = text + pos;
        pos += width;
        len = pos;
        return at;
    };
    // Ends the line in progress; `more` when another line of the record
    // follows.
    auto end_line = [&](bool more) {
        reach(len + 2);
        text[len] = '\r';
        text[len + 1] = '\n';
        const int n = len + 2;
        if (console) {
            console_line_finished(n, blank);
        } else {
            line_finished(unit, n, blank);
            if (more) {
                space = line_space(unit);
                text = space.text;
                room = space.room;
                blank = space.blank;
            }
        }
        pos = 0;
        len = 0;
    };

    // A field takes one item per repeat; false at the first repeat without
    // an item, which ends the record.
    auto each_item = [&](const LayoutElement& e, auto&& write_field) {
        pos += e.advance;
        for (int r = 0; r < e.repeat; ++r) {
            if (next == item_count) return false;
            write_field(items[next++]);
        }
        return true;
    };

    struct Group {
        int first;  // its first element
        int end;    // after its last element
        int left;   // passes still to make, this one included
        int outer_end;
    };
    Group groups[max_group_depth];
    int depth = 0;
    int k = 0;
    int end = c.count;
    for (;;) {
        if (k == end) {
            if (depth == 0) break;
            Group& g = groups[depth - 1];
            if (--g.left > 0) {
                k = g.first;
                continue;
            }
            k = g.end;
            end = g.outer_end;
            --depth;
            continue;
        }
        const LayoutElement& e = c.elements[k];
        switch (e.kind) {
            case LayoutElement::group:
                if (e.repeat <= 0 || e.end == k + 1) {
                    k = e.end;
                    continue;
                }
                if (depth == max_group_depth) line_too_long(layout);
                groups[depth++] = Group{k + 1, e.end, e.repeat, end};
                end = e.end;
                ++k;
                continue;
            case LayoutElement::literal:
                pos += e.advance;
                for (int r = 0; r < e.repeat; ++r)
                    std::memcpy(place(static_cast<int>(e.text_length)), layout.data() + e.text_at, e.text_length);
                break;
            case LayoutElement::skip:
                pos += e.width * e.repeat;
                break;
            case LayoutElement::line_end:
                for (int r = 0; r < e.repeat; ++r) end_line(true);
                break;
            case LayoutElement::text:
                if (!each_item(e, [&](const RecordItem& it) {
                        const std::string_view t = text_of(it);
                        const int w = e.width;
                        const int length = static_cast<int>(t.size());
                        if (w < 0) {
                            std::memcpy(place(length), t.data(), t.size());
                        } else if (length >= w) {
                            std::memcpy(place(w), t.data(), static_cast<std::size_t>(w));
                        } else {
                            right_align(place(w), t.data(), length, w, true);
                        }
                    }))
                    goto stop;
                break;
            case LayoutElement::integer:
                if (!each_item(e, [&](const RecordItem& it) {
                        integer_field(place(e.width), integer_of(it), e.width, e.digits, true);
                    }))
                    goto stop;
                break;
            case LayoutElement::fixed:
                if (!each_item(e, [&](const RecordItem& it) {
                        fixed_field(place(e.width), real_of(it), e.width, e.digits, true);
                    }))
                    goto stop;
                break;
            case LayoutElement::exponent:
                if (!each_item(e, [&](const RecordItem& it) {
                        exponent_field(place(e.width), real_of(it), e.width, e.digits, true);
                    }))
                    goto stop;
                break;
        }
        ++k;
    }
stop:
    end_line(false);
}

}  // namespace

void write_record(int unit, std::string_view layout, std::initializer_list<RecordItem> items) {
    write_record(unit, layout, std::span<const RecordItem>(items.begin(), items.size()));
}

void write_record(int unit, std::string_view layout, std::span<const RecordItem> items) {
    const CompiledLayout compiled = layout_table.find(layout);
    write_lines(unit, layout, compiled, items);
}

void write_free_form_integers(int unit, std::initializer_list<std::int64_t> values) {
    write_free_form_integers(unit, std::span<const std::int64_t>(values.begin(), values.size()));
}

void write_free_form_integers(int unit, std::span<const std::int64_t> values) {
    // The system's count records hold a few integers; a longer list takes
    // its items from the heap.
    constexpr std::size_t few = 16;
    static constexpr std::string_view layout = "1000000000 I12";
    if (values.size() <= few) {
        RecordItem items[few] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        for (std::size_t k = 0; k < values.size(); ++k) items[k] = RecordItem(static_cast<long long>(values[k]));
        write_record(unit, layout, std::span<const RecordItem>(items, values.size()));
        return;
    }
    std::vector<RecordItem> items;
    items.reserve(values.size());
    for (std::int64_t v : values) items.emplace_back(static_cast<long long>(v));
    write_record(unit, layout, std::span<const RecordItem>(items.data(), items.size()));
}

}  // namespace pileaxial
