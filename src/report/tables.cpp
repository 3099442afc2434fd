/*
 * Prints one method's capacity table to the report and sends the same rows to the plot data file.
 * A fixed list gives each method its title box and pointers to the state arrays behind its
 * columns, so one routine serves them all. The head is assembled first from text fragments chosen
 * by loading and batter, then the row functions turn an output step into grid points and each row
 * is written twice. Several methods point at the same arrays, so a table must be written while
 * those arrays hold that method's results.
 */
#include "report/tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "textio/textio.h"

namespace pileaxial {

namespace {

using GridItem = Grid AnalysisState::*;

// The GENERAL table plots the user unit friction of segment j at grid
// point j (grid point j lies at the top of segment j), so a segment array
// stands where the other tables name a grid array; a grid point below the
// last segment (the tip of a battered pile or of a short profile) plots the
// last segment's value.
static_assert(std::is_same_v<Seg, Grid>);

// One capacity table: its title box (margin, asterisk line, title), the grid
// arrays of its three columns and of the fifth plot value, and the method
// code whose plug flag 2 marks the tip with "*" (0: never marked).
struct TableMember {
    std::string_view box;
    // Pointers to members of the state, not to data: they hold no values and are applied to the
    // state passed in, so the numbers are those present at the time of the call.
    GridItem skin;
    GridItem tip;
    GridItem total;
    GridItem fifth;
    // Doubles as the second index of plug_flag, which is why 0 has to be tested before any lookup.
    int plug_column;
};

using S = AnalysisState;

// By number in method order.
const TableMember table_members[9] = {
    {"skip 28, 22 \"*\" / skip 28, \"*  FED. HWY. METHOD  *\" / skip 28, 22 \"*\"",
     &S::grid_fhwa_cumulative_friction, &S::grid_fhwa_tip_resistance, &S::grid_fhwa_total_capacity,
     &S::grid_fhwa_unit_friction, code_fhwa},
    {"skip 28, 22 \"*\" / skip 28, \"* ARMY CORPS METHOD  *\" / skip 28, 22 \"*\"",
     &S::grid_cumulative_friction, &S::grid_usace_tip_resistance, &S::grid_usace_total_capacity,
     &S::grid_unit_friction, code_usace},
    {"skip 28, 22 \"*\" / skip 28, \"*  LAMBDA 2 METHOD   *\" / skip 28, 22 \"*\"",
     &S::grid_lambda_cumulative_friction, &S::grid_tip_resistance, &S::grid_lambda_total_capacity,
     &S::grid_lambda_unit_friction, code_lambda},
    {"skip 28, 22 \"*\" / skip 28, \"*  API RP-2A (2010)  *\" / skip 28, 22 \"*\"",
     &S::grid_cumulative_friction, &S::grid_tip_resistance, &S::grid_total_capacity,
     &S::grid_limited_unit_friction, code_api},
    {"skip 29, 18 \"*\" / skip 29, \"* GENERAL METHOD *\" / skip 29, 18 \"*\"",
     &S::grid_user_cumulative_friction, &S::grid_user_tip_resistance, &S::grid_user_total_capacity,
     &S::segment_user_unit_friction, 0},
    {"skip 10, 52 \"*\" / skip 10, \"*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *\" / skip 10, 52 \"*\"",
     &S::grid_cumulative_friction, &S::grid_tip_resistance, &S::grid_total_capacity,
     &S::grid_limited_unit_friction, code_ngi},
    {"skip 20, 35 \"*\" / skip 20, \"*  IMPERIAL COLLEGE (MTD) METHOD  *\" / skip 20, 35 \"*\"",
     &S::grid_cumulative_friction, &S::grid_tip_resistance, &S::grid_total_capacity,
     &S::grid_limited_unit_friction, code_icp},
    {"skip 20, 35 \"*\" / skip 20, \"*    FUGRO 2004 (FUGRO) METHOD    *\" / skip 20, 35 \"*\"",
     &S::grid_cumulative_friction, &S::grid_tip_resistance, &S::grid_total_capacity,
     &S::grid_limited_unit_friction, code_fugro},
    {"skip 13, 45 \"*\" / skip 13, \"*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *\" / skip 13, 45 \"*\"",
     &S::grid_cumulative_friction, &S::grid_tip_resistance, &S::grid_total_capacity,
     &S::grid_limited_unit_friction, code_uwa},
};

// Column heads: compression or tension, battered (five columns) or vertical
// (four columns).
constexpr std::string_view compression_battered_heads =
    "skip 10, \"PILE LENGTH      DEPTH      TOTAL SKIN       END       ULTIMATE\" / "
    "skip 10, \"BELOW GND.    BELOW GND.    FRICTION       BEARING     CAPACITY\"";
// Differs from the common battered heading only in BEARING standing one column further right.
constexpr std::string_view general_compression_battered_heads =
    "skip 10, \"PILE LENGTH      DEPTH      TOTAL SKIN       END       ULTIMATE\" / "
    "skip 10, \"BELOW GND.    BELOW GND.    FRICTION        BEARING    CAPACITY\"";
// There is no separate depth column, because without batter the length along the pile equals the
// depth.
constexpr std::string_view compression_vertical_heads =
    "skip 10, \"   PILE       TOTAL SKIN       END       ULTIMATE\" / "
    "skip 10, \"PENETRATION   FRICTION       BEARING     CAPACITY\"";
// Used for every method in tension, the general one included. The column headed SELF WEIGHT is
// still filled from the method's tip array.
constexpr std::string_view tension_battered_heads =
    "skip 10, \"PILE LENGTH      DEPTH      TOTAL SKIN       SELF      ULTIMATE\" / "
    "skip 10, \"BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY\"";
constexpr std::string_view tension_vertical_heads =
    "skip 10, \"   PILE       TOTAL SKIN       SELF      ULTIMATE\" / "
    "skip 10, \"PENETRATION   FRICTION        WEIGHT     CAPACITY\"";

// The number of A3 fields must match the labels passed with the layout: five here, four in the
// vertical line.
constexpr std::string_view battered_unit_line =
    "skip 10, skip 4, A3, skip 10, A3, skip 10, A3, skip 11, A3, skip 10, A3";
constexpr std::string_view vertical_unit_line = "skip 10, skip 4, A3, skip 10, A3, skip 11, A3, skip 10, A3";

constexpr std::string_view battered_row =
    "skip 11, F7.2, skip 6, F7.2, skip 6, F8.1, skip 6, F8.1, skip 4, F9.1";
// The asterisk uses one of the four blanks that follow the tip value in the plain row (1 + 3 = 4),
// so the capacity column stays aligned. A change of spacing in one row layout is needed in its
// marked twin too.
constexpr std::string_view battered_row_with_mark =
    "skip 11, F7.2, skip 6, F7.2, skip 6, F8.1, skip 6, F8.1, \"*\", skip 3, F9.1";
constexpr std::string_view vertical_row = "skip 11, F7.2, skip 6, F8.1, skip 6, F8.1, skip 4, F9.1";
constexpr std::string_view vertical_row_with_mark = "skip 11, F7.2, skip 6, F8.1, skip 6, F8.1, \"*\", skip 3, F9.1";

// Carries neither the plug mark nor the vertical depth, so the plot file has the same five columns
// for vertical and battered piles.
constexpr std::string_view capacity_row_record = "skip 2, F7.2, skip 2, F8.1, skip 2, F8.1, skip 2, F9.1, skip 2, F9.3";

// A layout text put together from fixed fragments, in place.
class LayoutText {
public:
    // Characters beyond the capacity are dropped without any sign, which would leave a layout cut
    // off in the middle; longer titles or headings need the capacity checked.
    void add(std::string_view fragment) {
        for (char ch : fragment) {
            if (length_ < capacity) text_[length_++] = ch;
        }
    }
    // Refers to the buffer inside this object, so it is valid only while the object lives and does
    // not grow with later additions.
    std::string_view view() const { return std::string_view(text_, static_cast<std::size_t>(length_)); }

private:
    static constexpr int capacity = 640;
    // Left uninitialised; only the first length_ characters are ever read.
    char text_[capacity];
    int length_ = 0;
};

void write_table_head(const AnalysisState& s, const TableMember& member, bool general, bool tension,
                      bool battered) {
    LayoutText layout;
    layout.add("/ / / ");
    layout.add(member.box);
    layout.add(" / / ");
    if (battered) {
        if (tension) {
            layout.add(tension_battered_heads);
        } else {
            layout.add(general ? general_compression_battered_heads : compression_battered_heads);
        }
        layout.add(" / ");
        layout.add(battered_unit_line);
        write_record(unit_report, layout.view(),
                     {s.label_length, s.label_length, s.label_force, s.label_force, s.label_force});
    } else {
        layout.add(tension ? tension_vertical_heads : compression_vertical_heads);
        layout.add(" / ");
        layout.add(vertical_unit_line);
        write_record(unit_report, layout.view(), {s.label_length, s.label_force, s.label_force, s.label_force});
    }
}

}  // namespace

int capacity_row_count(int grid_point_count, int output_step) {
    const std::int64_t m = grid_point_count;
    const std::int64_t k = std::max(output_step, 1);
    if (m < 1) return 0;
    // Counts the points 1, 1 + k, ... that do not pass m. With m = 12 and k = 3 this is 14 / 3 =
    // 4, for points 1, 4, 7 and 10.
    const std::int64_t q = (m - 1 + k) / k;
    // One more row is added when the last regular point falls short of m: 10 < 12 gives 5 rows,
    // while m = 10 ends exactly on point 10 and keeps 4.
    return static_cast<int>(1 + (q - 1) * k < m ? q + 1 : q);
}

int capacity_row_grid_point(int r, int grid_point_count, int output_step) {
    const std::int64_t k = std::max(output_step, 1);
    const std::int64_t j = 1 + (static_cast<std::int64_t>(r) - 1) * k;
    // The limit turns the extra row into the last grid point: row 5 with k = 3 and m = 12 gives
    // 13, cut to 12.
    return static_cast<int>(std::min<std::int64_t>(j, grid_point_count));
}

void write_capacity_table(AnalysisState& s, int member_number) {
    // Must come before the list is indexed, as the number is used directly as a position in it.
    if (member_number < 1 || member_number > 9) return;
    const TableMember& member = table_members[member_number - 1];
    const bool general = member_number == order_user;
    const bool tension = s.loading_type == 1;
    // An exact comparison: any nonzero angle, however small, selects the five-column layout.
    const bool battered = s.batter_angle != 0.0;

    write_table_head(s, member, general, tension, battered);

    // The angle is in radians. Grid depths are lengths along the pile, and this factor turns them
    // into vertical depths.
    const double batter_cosine = std::cos(s.batter_angle);
    // With no grid points this is 0, and the table consists of its head alone.
    const int rows = capacity_row_count(s.grid_point_count, s.output_step);
    for (int r = 1; r <= rows; ++r) {
        const int j = capacity_row_grid_point(r, s.grid_point_count, s.output_step);
        const double length = s.grid_depth(j);
        const double skin = (s.*member.skin)(j);
        const double tip = (s.*member.tip)(j);
        const double total = (s.*member.total)(j);
        // The zero test comes first, so plug_flag is never read with column 0.
        const bool marked = member.plug_column != 0 && s.plug_flag(j, member.plug_column) == 2;
        if (battered) {
            write_record(unit_report, marked ? battered_row_with_mark : battered_row,
                         {length, length * batter_cosine, skin, tip, total});
        } else {
            write_record(unit_report, marked ? vertical_row_with_mark : vertical_row, {length, skin, tip, total});
        }
        // Segment arrays can be shorter than the grid: with 10 segments, grid point 12 reads
        // segment 10. The lower limit keeps the index at 1 when there are no segments.
        const int fifth_index = general ? std::max(1, std::min(j, s.segment_count)) : j;
        write_record(unit_plot, capacity_row_record, {length, skin, tip, total, (s.*member.fifth)(fifth_index)});
    }
}

}  // namespace pileaxial
