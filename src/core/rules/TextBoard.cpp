/*
 * Turns board text into cells and back, and loads those cells into a search board. ParseMany
 * splits the text into lines, gathers neighbouring ones into a group and hands the group to
 * ParseRows, which reads it character by character through ReadCell. Text runs from the top down
 * while y grows upwards, so reading and writing both flip the rows. The rows are views into the
 * caller's text, but the finished boards hold only plain cells and do not depend on it.
 */
#include "core/rules/TextBoard.h"

#include "core/rules/MatchBoard.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace Tessal::GameCore {

namespace {

// The index of a letter is the numeric value of its ItemColor, in both directions: G at index 1 is
// read as colour 1 and written back as G. Reordering the letters or the enum alone would change
// the colours of existing boards.
constexpr std::string_view kColorLetters = "RGBYPO";

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // The end position itself is included, so empty text gives one empty line and a final line
    // break gives an empty line after it.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Text with Windows line ends would otherwise carry a carriage return into the last cell
        // of a row.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.push_back(line);
        start = end + 1;
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// False for '.', which has no slot.
bool ReadCell(char ch, TextBoard::Cell& cell) {
    if (ch == '.') return false;
    if (const size_t c = kColorLetters.find(ch); c != std::string_view::npos) {
        cell.chip = true;
        // Capitals were tried first, so a letter that matches only after raising its case is a
        // small one, marking an inactive slot.
        cell.color = static_cast<ItemColor>(c);
    } else if (const size_t l =
                   kColorLetters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
               l != std::string_view::npos) {
        cell.chip = true;
        cell.active = false;
        cell.color = static_cast<ItemColor>(l);
    } else if (ch == '*') {
        cell.chip = true;
        cell.color = ItemColor::Universal;
    } else if (ch == '?') {
        cell.chip = true;
        cell.color = ItemColor::Unknown;
    } else if (ch == '~') {
        cell.chip = true;
    } else if (ch >= '1' && ch <= '9') {
        cell.chip = true;
        // The digit is the kind itself: '7' gives kind 7. Zero is left out because it stands for a
        // plain chip.
        cell.kind = static_cast<uint16_t>(ch - '0');
    } else if (ch == '#') {
        cell.block = true;
    } else if (ch != '_') {
        // The message stays empty because ParseRows catches this and throws a new one that names
        // the character.
        throw std::invalid_argument("");
    }
    return true;
}

TextBoard ParseRows(const std::vector<std::string_view>& rows, size_t firstLine) {
    TextBoard board;
    board.height = static_cast<int>(rows.size());
    for (std::string_view r : rows)
        board.width = std::max(board.width, static_cast<int>(r.size()));
    // The outer loop runs over x, which gives the cells the column order that Fill later passes
    // on.
    for (int x = 0; x < board.width; ++x)
        for (int y = 0; y < board.height; ++y) {
            // With a height of 3, y = 0 reads row 2, the last line, and y = 2 reads row 0.
            const size_t row = static_cast<size_t>(board.height - 1 - y);
            const std::string_view line = rows[row];
            // Rows may differ in length: a short one is filled up with missing slots to the width
            // of the longest.
            const char ch = static_cast<size_t>(x) < line.size() ? line[static_cast<size_t>(x)] : '.';
            TextBoard::Cell cell;
            cell.position = {x, y};
            try {
                if (!ReadCell(ch, cell)) continue;
            } catch (const std::invalid_argument&) {
                throw std::invalid_argument(fmt::format("board line {}, column {}: unknown cell '{}'",
                                                        firstLine + row + 1, x + 1, ch));
            }
            board.cells.push_back(cell);
        }
    return board;
}

} // namespace

TextBoard TextBoard::Parse(std::string_view text) {
    auto boards = ParseMany(text);
    // Text without a board is refused as well as text with several, so front() below has an
    // element.
    if (boards.size() != 1)
        throw std::invalid_argument(fmt::format("expected one board, found {}", boards.size()));
    return std::move(boards.front());
}

std::vector<TextBoard> TextBoard::ParseMany(std::string_view text) {
    std::vector<TextBoard> out;
    std::vector<std::string_view> rows;
    size_t first = 0;
    const auto lines = Lines(text);
    // Does nothing without gathered rows, so several blank lines in a row do not produce empty
    // boards.
    const auto flush = [&] {
        if (!rows.empty()) out.push_back(ParseRows(rows, first));
        rows.clear();
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = Trim(lines[i]);
        // Skipped before the blank line test, so a comment between two rows does not split their
        // board.
        if (!line.empty() && line.front() == ';') continue;
        if (line.empty()) {
            flush();
            continue;
        }
        if (rows.empty()) first = i;
        rows.push_back(line);
    }
    // The last board needs no blank line after it.
    flush();
    return out;
}

// Replaces what the board held: Reset comes first, then the slots are placed. Inactive slots are
// placed too but stay out of the visiting order.
void TextBoard::Fill(MatchBoard& board, bool squares) const {
    board.Reset({int2::zero, {width, height}});
    board.SetSquares(squares);
    for (const Cell& c : cells) {
        MatchBoard::SlotState state;
        state.active = c.active;
        // A block wins over whatever the cell also holds: its slot gets no chip, no colour and
        // kind 0.
        state.chip = c.chip && !c.block;
        state.color = c.block ? ItemColor::Uncolored : c.color;
        state.kind = c.block ? 0 : c.kind;
        const int cell = board.Place(c.position, state);
        if (c.active) board.AddToOrder(cell);
    }
}

std::string TextBoard::ToString() const {
    // Starts with '.' everywhere, so positions without a cell come out as missing slots. Positions
    // must lie within width and height, as they index the rows directly.
    std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
    for (const Cell& c : cells) {
        char ch = '_';
        // The order decides what a mixed cell shows: a block hides a kind, and a kind hides a
        // colour.
        if (c.block) {
            ch = '#';
        } else if (c.kind) {
            ch = static_cast<char>('0' + c.kind);
        } else if (c.chip) {
            // The limit of 6 keeps the index inside the six letters; a chip whose colour has no
            // sign of its own is written as '~'.
            if (ItemColorUtils::IsPhysicalColor(c.color) && static_cast<int>(c.color) < 6) {
                ch = kColorLetters[static_cast<size_t>(c.color)];
                if (!c.active) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            } else if (c.color == ItemColor::Universal) {
                ch = '*';
            } else if (c.color == ItemColor::Unknown) {
                ch = '?';
            } else {
                ch = '~';
            }
        }
        rows[static_cast<size_t>(height - 1 - c.position.y)][static_cast<size_t>(c.position.x)] = ch;
    }
    std::string out;
    for (const std::string& r : rows)
        out += r + '\n';
    return out;
}

} // namespace Tessal::GameCore
