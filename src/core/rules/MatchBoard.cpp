#include "core/rules/MatchBoard.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace Tessal::GameCore {

namespace {

constexpr int kPad = 2;
constexpr uint8_t kColors = 6;
constexpr uint8_t kUniversal = 6;
constexpr uint8_t kNothing = 7;

// Bit planes, each one mask per row (bits by column) and one per column (bits by row).
constexpr int kMatchPlane = 0;    // + colour: active contents that match the colour (universal too)
constexpr int kExactPlane = 6;    // + colour: active swappable chips of exactly that colour
constexpr int kSpecialPlane = 12; // active swappable chips that are universal or may mix
constexpr int kSwapPlane = 13;    // active swappable chips
constexpr int kPlanes = 14;

uint8_t CodeOf(ItemColor c) {
    if (ItemColorUtils::IsPhysicalColor(c)) {
        const auto v = static_cast<int32_t>(c);
        return v < kColors ? static_cast<uint8_t>(v) : kNothing;
    }
    return ItemColorUtils::IsUniversalColor(c) ? kUniversal : kNothing;
}

// Content of class `live` matches the physical colour `c`.
constexpr bool Matches(uint8_t live, uint8_t c) {
    return live == c || live == kUniversal;
}

// Straight sides in the order Right, Top, Left, Bottom; the diagonal after each one
// counter-clockwise (top-right, top-left, bottom-left, bottom-right).
constexpr std::array<std::pair<int, int>, 4> kStraight{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
constexpr std::array<std::pair<int, int>, 4> kDiagonal{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};

inline int RunUp(uint64_t bits, int from) {
    return std::countr_one(bits >> (from + 1));
}
// `from` >= 1, and bit 0 is padding, so the shift stays below 64.
inline int RunDown(uint64_t bits, int from) {
    return std::countl_one(bits << (64 - from));
}

// Cells of line `l` that hold a match of colour c, bits by position, from the match masks of the
// lines around it: a line of three through the cell along or across the line, or a square.
inline uint64_t MatchedCells(const uint64_t* m, int l, bool squares) {
    const uint64_t own = m[l], up = m[l + 1], down = m[l - 1];
    uint64_t hit = (own << 1 & own << 2) | (own << 1 & own >> 1) | (own >> 1 & own >> 2);
    hit |= (down & m[l - 2]) | (down & up) | (up & m[l + 2]);
    if (squares)
        hit |= (own >> 1 & up >> 1 & up) | (up & up << 1 & own << 1) | (own << 1 & down << 1 & down) |
               (down & down >> 1 & own >> 1);
    return hit;
}

// Pairs (bit p, bit p + 1) of line `l` whose swap makes a match of colour c, from the match masks
// `m` of c and the cells `e` of exactly c. `taking`: the cell at p, taking c from p + 1, matches
// without p + 1; `giving`: the cell at p + 1, taking c from p, matches without p.
struct SwapHits {
    uint64_t taking = 0;
    uint64_t giving = 0;
};

inline void AddSwapHits(const uint64_t* m, const uint64_t* e, int l, bool squares, SwapHits& hits) {
    const uint64_t own = m[l], up = m[l + 1], down = m[l - 1];
    const uint64_t across = (down & m[l - 2]) | (down & up) | (up & m[l + 2]);
    uint64_t taker = (own << 1 & own << 2) | across; // at p, p + 1 left out
    uint64_t giver = (own >> 1 & own >> 2) | across; // at p + 1, p left out
    if (squares) {
        taker |= (up & up << 1 & own << 1) | (own << 1 & down << 1 & down);
        giver |= (own >> 1 & up >> 1 & up) | (down & down >> 1 & own >> 1);
    }
    const uint64_t exact = e[l];
    hits.taking |= taker & exact >> 1;
    hits.giving |= (giver & exact << 1) >> 1;
}
} // namespace

void MatchBoard::Reset(const area& bounds) {
    minX_ = bounds.left();
    minY_ = bounds.down();
    width_ = bounds.width() > 0 ? bounds.width() : 0;
    height_ = bounds.height() > 0 ? bounds.height() : 0;
    stride_ = width_ + 2 * kPad;
    rows_ = height_ + 2 * kPad;
    const size_t cells = static_cast<size_t>(stride_) * static_cast<size_t>(rows_);
    code_.assign(cells, kNothing);
    live_.assign(cells, kNothing);
    flags_.assign(cells, 0);
    kind_.assign(cells, 0);
    order_.clear();
    masks_ = width_ <= kMaskSide && height_ <= kMaskSide;
    rowMask_.assign(masks_ ? static_cast<size_t>(kPlanes) * static_cast<size_t>(rows_) : 0, 0);
    colMask_.assign(masks_ ? static_cast<size_t>(kPlanes) * static_cast<size_t>(stride_) : 0, 0);
    lineScratch_.assign(masks_ ? static_cast<size_t>(std::max(rows_, stride_)) : 0, 0);
    fromSide_.assign(lineScratch_.size(), 0);
    toSide_.assign(lineScratch_.size(), 0);
    colorCount_.fill(0);
    planes_.assign(masks_ ? cells : 0, 0);
    column_.assign(masks_ ? cells : 0, 0);
    row_.assign(masks_ ? cells : 0, 0);
    if (masks_)
        for (size_t i = 0; i < cells; ++i) {
            column_[i] = static_cast<uint8_t>(static_cast<int>(i) % stride_);
            row_[i] = static_cast<uint8_t>(static_cast<int>(i) / stride_);
        }
}

void MatchBoard::DisableMasks() {
    masks_ = false;
}

int MatchBoard::Index(int2 p) const {
    const int x = p.x - minX_;
    const int y = p.y - minY_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return (y + kPad) * stride_ + x + kPad;
}

int2 MatchBoard::Position(int cell) const {
    if (!column_.empty()) {
        const auto i = static_cast<size_t>(cell);
        return {column_[i] - kPad + minX_, row_[i] - kPad + minY_};
    }
    return {cell % stride_ - kPad + minX_, cell / stride_ - kPad + minY_};
}

int MatchBoard::Place(int2 p, const SlotState& state) {
    const int cell = Index(p);
    if (cell < 0) return -1;
    PlaceAt(cell, state);
    return cell;
}

void MatchBoard::PlaceAt(int cell, const SlotState& state) {
    const auto i = static_cast<size_t>(cell);
    flags_[i] = static_cast<uint8_t>(kExists | (state.active ? kActive : 0) | (state.chip ? kChip : 0));
    code_[i] = CodeOf(state.color);
    kind_[i] = state.kind;
    Refresh(cell);
}

ItemColor MatchBoard::Color(int cell) const {
    const uint8_t c = code_[static_cast<size_t>(cell)];
    if (c < kColors) return static_cast<ItemColor>(c);
    return c == kUniversal ? ItemColor::Universal : ItemColor::Uncolored;
}

bool MatchBoard::IsMixPair(uint16_t a, uint16_t b) const {
    if (a == 0 || b == 0) return false;
    for (const auto& [first, second] : mixPairs_)
        if ((first == a && second == b) || (first == b && second == a)) return true;
    return false;
}

// The planes a cell is in, as bits (plane k: bit k).
static uint32_t PlanesOf(uint8_t live, bool swappable, bool kind) {
    uint32_t planes = 0;
    if (live == kUniversal) {
        planes |= (1u << kColors) - 1; // matches every colour
    } else if (live < kColors) {
        planes |= 1u << (kMatchPlane + live);
        if (swappable) planes |= 1u << (kExactPlane + live);
    }
    if (swappable && (live == kUniversal || kind)) planes |= 1u << kSpecialPlane;
    if (swappable) planes |= 1u << kSwapPlane;
    return planes;
}

void MatchBoard::Refresh(int cell) {
    const auto i = static_cast<size_t>(cell);
    const uint8_t before = live_[i];
    const uint8_t live = (flags_[i] & kActive) ? code_[i] : kNothing;
    live_[i] = live;
    if (before < kColors) --colorCount_[before];
    if (live < kColors) ++colorCount_[live];
    if (rowMask_.empty()) return;
    const bool swappable = (flags_[i] & (kActive | kChip)) == (kActive | kChip);
    const uint32_t planes = PlanesOf(live, swappable, kind_[i] != 0);
    // Only the planes that changed are touched: a field read again mostly changes nothing.
    uint32_t changed = planes ^ planes_[i];
    planes_[i] = static_cast<uint16_t>(planes);
    if (!changed) return;
    const uint64_t columnBit = uint64_t{1} << column_[i];
    const uint64_t rowBit = uint64_t{1} << row_[i];
    while (changed) {
        const int plane = std::countr_zero(changed);
        changed &= changed - 1;
        rowMask_[static_cast<size_t>(plane * rows_ + row_[i])] ^= columnBit;
        colMask_[static_cast<size_t>(plane * stride_ + column_[i])] ^= rowBit;
    }
}

inline MatchBoard::Shape MatchBoard::ShapeOf(int cell, uint8_t c, int excluded) const {
    return masks_ ? MaskShape(cell, c, excluded) : WalkShape(cell, c, excluded);
}

inline MatchBoard::Shape MatchBoard::MaskShape(int cell, uint8_t c, int excluded) const {
    const int px = column_[static_cast<size_t>(cell)];
    const int py = row_[static_cast<size_t>(cell)];
    const uint64_t* rows = &rowMask_[static_cast<size_t>(c * rows_)];
    uint64_t below = rows[py - 1], own = rows[py], above = rows[py + 1];
    uint64_t col = colMask_[static_cast<size_t>(c * stride_ + px)];
    if (excluded >= 0) {
        const int ex = column_[static_cast<size_t>(excluded)];
        const int ey = row_[static_cast<size_t>(excluded)];
        if (ey == py) {
            own &= ~(uint64_t{1} << ex);
        } else {
            (ey > py ? above : below) &= ~(uint64_t{1} << px);
            col &= ~(uint64_t{1} << ey);
        }
    }
    Shape s;
    s.right = static_cast<uint8_t>(RunUp(own, px));
    s.left = static_cast<uint8_t>(RunDown(own, px));
    s.top = static_cast<uint8_t>(RunUp(col, py));
    s.bottom = static_cast<uint8_t>(RunDown(col, py));
    if (squares_) {
        const unsigned a = static_cast<unsigned>(above >> (px - 1)) & 7u;
        const unsigned m = static_cast<unsigned>(own >> (px - 1)) & 7u;
        const unsigned d = static_cast<unsigned>(below >> (px - 1)) & 7u;
        s.squares = static_cast<uint8_t>(((m >> 2) & (a >> 2) & (a >> 1) & 1u) |
                                         (((a >> 1) & a & m & 1u) << 1) | ((m & d & (d >> 1) & 1u) << 2) |
                                         (((d >> 1) & (d >> 2) & (m >> 2) & 1u) << 3));
    }
    return s;
}

MatchBoard::Shape MatchBoard::WalkShape(int cell, uint8_t c, int excluded) const {
    const auto matches = [&](int n) { return n != excluded && Matches(live_[static_cast<size_t>(n)], c); };
    uint8_t runs[4];
    for (size_t k = 0; k < 4; ++k) {
        const int step = kStraight[k].first + kStraight[k].second * stride_;
        int run = 0;
        for (int n = cell + step; matches(n); n += step)
            ++run;
        // Runs longer than a byte are cut; no field is that large.
        runs[k] = static_cast<uint8_t>(std::min(run, 255));
    }
    Shape s;
    s.right = runs[0];
    s.top = runs[1];
    s.left = runs[2];
    s.bottom = runs[3];
    if (squares_)
        for (size_t k = 0; k < 4; ++k) {
            const auto [ax, ay] = kStraight[k];
            const auto [dx, dy] = kDiagonal[k];
            const auto [bx, by] = kStraight[(k + 1) % 4];
            if (matches(cell + ax + ay * stride_) && matches(cell + dx + dy * stride_) &&
                matches(cell + bx + by * stride_))
                s.squares = static_cast<uint8_t>(s.squares | (1u << k));
        }
    return s;
}

// Which straight neighbours the listed lines already hold (bits Right, Top, Left, Bottom).
static unsigned LinedNeighbours(int right, int top, int left, int bottom) {
    unsigned listed = 0;
    if (right + left > 1) listed |= (right > 0 ? 1u : 0u) | (left > 0 ? 4u : 0u);
    if (top + bottom > 1) listed |= (top > 0 ? 2u : 0u) | (bottom > 0 ? 8u : 0u);
    return listed;
}

int MatchBoard::Count(const Shape& s) {
    const int h = s.right + s.left, v = s.top + s.bottom;
    int count = 1 + (h > 1 ? h : 0) + (v > 1 ? v : 0);
    if (s.squares) {
        // Square k holds straight neighbours k and k + 1 and one diagonal of its own.
        unsigned straight = 0;
        for (unsigned k = 0; k < 4; ++k)
            if (s.squares & (1u << k)) straight |= (1u << k) | (1u << ((k + 1) % 4));
        straight &= ~LinedNeighbours(s.right, s.top, s.left, s.bottom);
        count += std::popcount(s.squares) + std::popcount(straight);
    }
    return count;
}

// Own cell; the horizontal line (right, then left) when it holds three; the vertical one (top,
// then bottom) likewise; then each matching square's three cells, every cell listed once.
void MatchBoard::Emit(int cell, uint8_t c, const Shape& s, int count, std::vector<uint32_t>& cells,
                      BoardSolution& out) const {
    const size_t first = cells.size();
    if (cells.capacity() < first + static_cast<size_t>(count))
        cells.reserve(2 * (first + static_cast<size_t>(count)));
    cells.push_back(static_cast<uint32_t>(cell));
    out.horizontal = s.right + s.left > 1;
    out.vertical = s.top + s.bottom > 1;
    out.square = s.squares != 0;
    const auto run = [&](int step, int length) {
        for (int k = 1; k <= length; ++k)
            cells.push_back(static_cast<uint32_t>(cell + step * k));
    };
    if (out.horizontal) {
        run(1, s.right);
        run(-1, s.left);
    }
    if (out.vertical) {
        run(stride_, s.top);
        run(-stride_, s.bottom);
    }
    if (s.squares) {
        unsigned listed = LinedNeighbours(s.right, s.top, s.left, s.bottom);
        const auto straight = [&](size_t k) {
            if (listed & (1u << k)) return;
            listed |= 1u << k;
            cells.push_back(static_cast<uint32_t>(cell + kStraight[k].first + kStraight[k].second * stride_));
        };
        for (size_t k = 0; k < 4; ++k) {
            if (!(s.squares & (1u << k))) continue;
            straight(k);
            cells.push_back(static_cast<uint32_t>(cell + kDiagonal[k].first + kDiagonal[k].second * stride_));
            straight((k + 1) % 4);
        }
    }
    out.first = static_cast<uint32_t>(first);
    out.count = count;
    out.potential = count;
    out.color = static_cast<ItemColor>(c);
    const int2 p = Position(cell);
    out.x = p.x;
    out.y = p.y;
}

bool MatchBoard::Analyse(int cell, SolutionList& out) {
    const uint8_t c = code_[static_cast<size_t>(cell)];
    if (c == kNothing) return false;
    if (c == kUniversal) return AnalyseUniversal(cell, out);
    const Shape shape = ShapeOf(cell, c, -1);
    if (!shape.Any()) return false;
    Emit(cell, c, shape, Count(shape), out.cells, out.items.emplace_back());
    return true;
}

// A universal chip takes, in turn, the colour of each straight neighbour that has a real one (an
// inactive neighbour too); the largest of the matches wins, the first among equals.
bool MatchBoard::AnalyseUniversal(int cell, SolutionList& out) {
    int best = -1;
    uint8_t bestColor = kNothing;
    Shape bestShape;
    for (const auto& [dx, dy] : kStraight) {
        const uint8_t nc = code_[static_cast<size_t>(Step(cell, dx, dy))];
        if (nc >= kColors) continue;
        const Shape shape = ShapeOf(cell, nc, -1);
        if (!shape.Any()) continue;
        const int count = Count(shape);
        if (count > best) {
            best = count;
            bestColor = nc;
            bestShape = shape;
        }
    }
    if (best < 0) return false;
    Emit(cell, bestColor, bestShape, best, out.cells, out.items.emplace_back());
    return true;
}

// Cells of each row that may start a solution: those on a match of their own colour, and every
// universal cell (it tries its neighbours' colours).
void MatchBoard::MarkSolutionCells() {
    const uint64_t* planes = rowMask_.data();
    for (int l = kPad; l < kPad + height_; ++l) {
        uint64_t universal = ~uint64_t{0};
        for (int c = 0; c < kColors; ++c)
            universal &= planes[(kMatchPlane + c) * rows_ + l];
        uint64_t marked = universal;
        for (int c = 0; c < kColors; ++c) {
            if (colorCount_[static_cast<size_t>(c)] == 0) continue;
            const uint64_t* m = planes + (kMatchPlane + c) * rows_;
            marked |= m[l] & ~universal & MatchedCells(m, l, squares_);
        }
        lineScratch_[static_cast<size_t>(l)] = marked;
    }
}

void MatchBoard::FindSolutions(SolutionList& out) {
    out.clear();
    if (!masks_) {
        for (int cell : order_)
            Analyse(cell, out);
        return;
    }
    MarkSolutionCells();
    for (int cell : order_) {
        const auto i = static_cast<size_t>(cell);
        if ((lineScratch_[row_[i]] >> column_[i]) & 1u) Analyse(cell, out);
    }
}

bool MatchBoard::AnySolution() {
    scratch_.clear();
    if (!masks_) {
        for (int cell : order_)
            if (Analyse(cell, scratch_)) return true;
        return false;
    }
    MarkSolutionCells();
    for (int cell : order_) {
        const auto i = static_cast<size_t>(cell);
        if ((lineScratch_[row_[i]] >> column_[i]) & 1u) {
            if (code_[i] != kUniversal || Analyse(cell, scratch_)) return true;
        }
    }
    return false;
}

void MatchBoard::Swap(int a, int b) {
    constexpr uint8_t kSwappable = kExists | kActive | kChip;
    const auto i = static_cast<size_t>(a), j = static_cast<size_t>(b);
    if ((flags_[i] & kSwappable) != kSwappable || (flags_[j] & kSwappable) != kSwappable) return;
    std::swap(code_[i], code_[j]);
    std::swap(kind_[i], kind_[j]);
    Refresh(a);
    Refresh(b);
}

void MatchBoard::AddMix(int s, int n, MoveList& out) const {
    BoardMove m;
    m.from = s;
    m.to = n;
    m.potencial = 1000;
    m.mix = true;
    m.hasSolution = true;
    m.solution.first = static_cast<uint32_t>(out.cells.size());
    m.solution.count = 2;
    m.solution.potential = 2;
    const int2 p = Position(s);
    m.solution.x = p.x;
    m.solution.y = p.y;
    out.cells.push_back(static_cast<uint32_t>(s));
    out.cells.push_back(static_cast<uint32_t>(n));
    out.items.push_back(m);
}

void MatchBoard::AddUniversalMove(int s, int n, MoveList& out) {
    Swap(s, n);
    pair_.clear();
    const bool atFrom = Analyse(s, pair_);
    const bool atTo = Analyse(n, pair_);
    Swap(s, n);
    if (!atFrom && !atTo) return;
    BoardMove m;
    m.from = s;
    m.to = n;
    for (const BoardSolution& found : pair_.items)
        m.potencial += found.potential;
    // The stronger of the two; the one at `to` among equals.
    const BoardSolution& chosen =
        pair_.items.size() == 2 && pair_.items[0].potential > pair_.items[1].potential ? pair_.items[0]
                                                                                       : pair_.items.back();
    const auto cells = pair_.Contents(chosen);
    m.hasSolution = true;
    m.solution = chosen;
    m.solution.first = static_cast<uint32_t>(out.cells.size());
    out.cells.insert(out.cells.end(), cells.begin(), cells.end());
    out.items.push_back(m);
}

void MatchBoard::AddMove(int s, int n, unsigned sides, MoveList& out) {
    const auto i = static_cast<size_t>(s), j = static_cast<size_t>(n);
    if (kind_[i] && kind_[j] && IsMixPair(kind_[i], kind_[j])) {
        AddMix(s, n, out);
        return;
    }
    const uint8_t cs = code_[i], cn = code_[j];
    // Equal colours change nothing; two contents that match nothing make nothing either.
    if (cs == cn) return;
    if (cs == kUniversal || cn == kUniversal) {
        AddUniversalMove(s, n, out);
        return;
    }
    // After the swap s holds n's colour and n holds s's, which (a different real colour, or none)
    // never matches n's: n counts as not matching, and the other way round.
    Shape atFrom, atTo;
    const bool fromMatches = (sides & kFromSide) && cn < kColors && (atFrom = ShapeOf(s, cn, n)).Any();
    const bool toMatches = (sides & kToSide) && cs < kColors && (atTo = ShapeOf(n, cs, s)).Any();
    if (!fromMatches && !toMatches) return;
    const int fromCount = fromMatches ? Count(atFrom) : 0;
    const int toCount = toMatches ? Count(atTo) : 0;
    BoardMove& m = out.items.emplace_back();
    m.from = s;
    m.to = n;
    m.potencial = fromCount + toCount;
    m.hasSolution = true;
    // The stronger of the two; the one at `to` among equals.
    if (fromCount > toCount) {
        Emit(s, cn, atFrom, fromCount, out.cells, m.solution);
    } else {
        Emit(n, cs, atTo, toCount, out.cells, m.solution);
    }
}

// Which sides of the pairs of line `l` (bit p: the pair p, p + 1) make a match when swapped; pairs
// with a special chip are tried on both sides. Pairs with no bit set are certainly no move.
void MatchBoard::PairsToTry(const uint64_t* planes, int lines, int l) {
    SwapHits hits;
    for (int c = 0; c < kColors; ++c)
        if (colorCount_[static_cast<size_t>(c)] != 0)
            AddSwapHits(planes + (kMatchPlane + c) * lines, planes + (kExactPlane + c) * lines, l, squares_,
                        hits);
    const uint64_t special = planes[kSpecialPlane * lines + l];
    const uint64_t swappable = planes[kSwapPlane * lines + l];
    const uint64_t pairs = swappable & swappable >> 1;
    const uint64_t both = (special | special >> 1) & pairs;
    fromSide_[static_cast<size_t>(l)] = (hits.taking & pairs) | both;
    toSide_[static_cast<size_t>(l)] = (hits.giving & pairs) | both;
}

void MatchBoard::FindMoves(MoveList& out) {
    constexpr uint8_t kSwappable = kExists | kActive | kChip;
    out.clear();
    if (!masks_) {
        for (int step : {1, stride_})
            for (int s : order_) {
                const int n = s + step;
                if ((flags_[static_cast<size_t>(s)] & kSwappable) == kSwappable &&
                    (flags_[static_cast<size_t>(n)] & kSwappable) == kSwappable)
                    AddMove(s, n, kFromSide | kToSide, out);
            }
        return;
    }
    const auto visit = [&](int lineCount, const uint64_t* planes, int lines, int step, bool byRow) {
        for (int l = kPad; l < kPad + lineCount; ++l)
            PairsToTry(planes, lines, l);
        for (int s : order_) {
            const auto i = static_cast<size_t>(s);
            const size_t line = byRow ? row_[i] : column_[i];
            const unsigned bit = byRow ? column_[i] : row_[i];
            const unsigned sides = static_cast<unsigned>((fromSide_[line] >> bit) & 1u) * kFromSide |
                                   static_cast<unsigned>((toSide_[line] >> bit) & 1u) * kToSide;
            if (sides) AddMove(s, s + step, sides, out);
        }
    };
    // Towards the right: the pairs of each row; then upwards: the pairs of each column.
    visit(height_, rowMask_.data(), rows_, 1, true);
    visit(width_, colMask_.data(), stride_, stride_, false);
}

} // namespace Tessal::GameCore
