// `levelcheck moves`: the swap rule's view of a board. For each level document or text board it
// prints the board, the matches already on it, and every possible move with the match it makes,
// in the order the game finds them.

#include "BoardAnalysis.h"

#include "core/base/ItemColor.h"
#include "core/base/Project.h"
#include "core/content/Content.h"
#include "core/content/ILiveContent.h"
#include "core/kit/Kit.h"
#include "core/level/LevelDesign.h"
#include "core/level/LevelFormatError.h"
#include "core/rules/MatchBoard.h"
#include "core/rules/TextBoard.h"
#include "core/session/SessionInfo.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace Tessal::GameCore;

namespace {

// Filled by Parse and read-only afterwards, so the same settings apply to each input of one run.
// `bake` and `resources` matter only for level documents, because text boards never go through
// Baked.
struct Options {
    bool squares = true;
    // Choose the random colours as a game started with this seed would.
    std::optional<uint32_t> bake;
    // Where Baked finds the game's resources; when unset, it asks engine::Resources::Locate for
    // them.
    std::optional<fs::path> resources;
    // Pairs of special chips that mix: prototype names for levels, digits for text boards.
    std::vector<std::pair<std::string, std::string>> mixes;
    std::vector<fs::path> inputs;
};

// A board to analyse, with the names of its special chips (kind number -> name).
struct Subject {
    std::string title;
    TextBoard board;
    // Empty for text boards, whose digits are their own names. Analyse relies on this to decide
    // whether a --mix digit may stand for a kind.
    std::map<uint16_t, std::string> kinds;
    // Counts SimpleChips whose colour is still Unknown, so that Analyse can explain the `?` marks
    // in the picture.
    int unknownChips = 0;
};

void Usage() {
    std::fputs(
        "usage: levelcheck moves [--no-squares] [--mix A,B]... LEVEL.xml|BOARDS.txt...\n"
        "  Prints each board, the matches already on it and every possible move with the match\n"
        "  it makes, in the order the swap rule finds them (all moves to the right first, then\n"
        "  all moves upwards). A text file holds one board per block of lines (blank lines\n"
        "  between them): R G B Y P O colours, * universal, ? colour not chosen yet, ~ no colour,\n"
        "  1-9 special chips, # block, _ empty slot, . no slot; lower case: outside the window.\n"
        "  In a level, chips of random colour are shown as ? and match nothing.\n"
        "  --no-squares     2 x 2 squares are no match\n"
        "  --mix A,B        special chips A and B mix when swapped (names in levels, digits on boards)\n"
        "Exit status: 0 boards analysed, 1 a file cannot be read, 2 bad usage.\n",
        stderr);
}

// Returns false for an unknown option, a malformed value or a missing input, and the caller then
// prints the usage. An option that lacks its value fails the `i + 1 < argc` test and falls through
// to the branch that refuses leading dashes. A lone "-" counts as a file name.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-squares") {
            options.squares = false;
        } else if (arg == "--bake" && i + 1 < argc) {
            const std::string seed = argv[++i];
            uint32_t value = 0;
            auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
            // The whole text must be one number that fits 32 bits: "12x" stops before the end, an
            // empty text or "-1" is invalid, and 4294967296 is out of range.
            if (ec != std::errc() || end != seed.data() + seed.size()) return false;
            options.bake = value;
        } else if (arg == "--resources" && i + 1 < argc) {
            options.resources = argv[++i];
        } else if (arg == "--mix" && i + 1 < argc) {
            const std::string pair = argv[++i];
            const size_t comma = pair.find(',');
            // Both names must be non-empty, so "A,", ",B" and "A" are refused. Only the first
            // comma splits: "A,B,C" gives "A" and "B,C".
            if (comma == std::string::npos || comma == 0 || comma + 1 == pair.size()) return false;
            options.mixes.emplace_back(pair.substr(0, comma), pair.substr(comma + 1));
        } else if (arg.size() > 1 && arg[0] == '-') {
            return false;
        } else {
            options.inputs.emplace_back(arg);
        }
    }
    return !options.inputs.empty();
}

// The level's slots as the rule sees them when the level starts: its window is the bottom of the
// field; a block hides what lies under it.
Subject FromLevel(const LevelDesign& d, const std::string& file) {
    Subject s;
    s.title = fmt::format("{}: level {}, {} x {}", file, d.number, d.width(), d.height());
    const area whole = d.area();
    const area window = d.activeArea();
    s.board.width = whole.width();
    s.board.height = whole.height();
    std::map<std::string, uint16_t> kinds;
    for (const SlotSettings& slot : d.slots) {
        // Picture indexes its rows by position without a check, so a slot outside the field must
        // not get into the cells.
        if (!whole.IsItInclude(slot.position)) continue;
        TextBoard::Cell cell;
        cell.position = slot.position;
        // Slots above the window stay on the board but are inactive; Letter shows their coloured
        // chips in lower case.
        cell.active = window.IsItInclude(slot.position);
        if (slot.block()) {
            cell.block = true;
        } else if (const SlotContent* chip = slot.chip()) {
            cell.chip = true;
            const LevelParameter* color = chip->Find("color");
            // A chip without a "color" parameter is treated like one whose colour is not chosen
            // yet.
            const ItemColor c = color ? color->ItemColor : ItemColor::Unknown;
            if (chip->name == "SimpleChip") {
                cell.color = c;
                if (c == ItemColor::Unknown) ++s.unknownChips;
            } else {
                // Kinds are numbered from 1 in the order they first appear, since 0 means no
                // special chip. With two names known, a new one gets 3, while a repeated name
                // keeps its earlier number because try_emplace leaves an existing entry alone.
                auto [it, added] = kinds.try_emplace(chip->name, static_cast<uint16_t>(kinds.size() + 1));
                cell.kind = it->second;
                if (added) s.kinds[it->second] = chip->name;
            }
        }
        s.board.cells.push_back(cell);
    }
    return s;
}

// The level as the game starts it: its rule chooses the random colours.
LevelDesign Baked(const std::string& text, const std::string& file, const Options& options) {
    const fs::path resources = options.resources ? *options.resources : engine::Resources::Locate({});
    AssembleKit();
    engine::Engine game(engine::EngineConfig{*options.bake, resources, {}});
    game.world().CreateObject("Content").AddComponent<Content>();
    // The seed has to be in place before SessionInfo is built, because the colours are drawn from
    // there on. Seeds above 2147483647 wrap to negative ints, so distinct seeds stay distinct.
    Project::randomSeed = static_cast<int>(*options.bake);
    const LevelDesign level = LevelDesign::Parse(text, file);
    SessionInfo session(level);
    // The clone is taken before the rule is reset and the live contents are killed, so the
    // teardown works on the session's design and not on the returned one.
    LevelDesign out = session.design->Clone();
    session.rule.Reset();
    ILiveContent::KillEverything();
    return out;
}

// The tests go from strongest to weakest: a block hides a chip, and a kind number hides a colour.
// Kinds from 10 on share "x", since each slot has one character in the picture. A slot with none
// of these stays "_".
std::string Letter(const TextBoard::Cell& c) {
    static const std::string colors = "RGBYPO";
    std::string ch = "_";
    if (c.block) {
        ch = "#";
    } else if (c.kind) {
        ch = c.kind < 10 ? std::to_string(c.kind) : "x";
    } else if (c.chip) {
        // The colour's number is its index into "RGBYPO", so the bound of 6 keeps the lookup
        // inside that string. Only these letters have a lower-case form for slots outside the
        // window.
        if (ItemColorUtils::IsPhysicalColor(c.color) && static_cast<int>(c.color) < 6) {
            ch = colors.substr(static_cast<size_t>(c.color), 1);
            if (!c.active) ch[0] = static_cast<char>(ch[0] - 'A' + 'a');
        } else {
            ch = c.color == ItemColor::Universal ? "*" : c.color == ItemColor::Unknown ? "?" : "~";
        }
    }
    return ch;
}

// Every position starts as "." and is overwritten where a slot exists, so holes need no cells of
// their own.
std::string Picture(const TextBoard& b) {
    std::vector<std::string> rows(static_cast<size_t>(b.height),
                                  std::string(static_cast<size_t>(b.width), '.'));
    for (const TextBoard::Cell& c : b.cells)
        rows[static_cast<size_t>(b.height - 1 - c.position.y)][static_cast<size_t>(c.position.x)] =
            Letter(c)[0];
    std::string out;
    for (const std::string& r : rows)
        out += "    " + r + "\n";
    return out;
}

// `cells` holds board indices, not coordinates, and must come from the Contents call of the list
// that owns `s`. A match can carry several shape words at once, such as both horizontal and
// vertical.
std::string Describe(const MatchBoard& board, const BoardSolution& s, std::span<const uint32_t> cells) {
    std::string shape;
    if (s.horizontal) shape += " horizontal";
    if (s.vertical) shape += " vertical";
    if (s.square) shape += " square";
    std::string list;
    for (uint32_t c : cells)
        list += " " + board.Position(static_cast<int>(c)).ToString();
    return fmt::format("at {}: {} {}{},{}", int2{s.x, s.y}.ToString(), s.count,
                       ItemColorUtils::ToString(s.color), shape, list);
}

void Analyse(const Subject& subject, const Options& options) {
    MatchBoard board;
    subject.board.Fill(board, options.squares);
    std::vector<std::pair<uint16_t, uint16_t>> pairs;
    // Returns 0 for a name this board does not know. Digits are accepted only when the subject has
    // no named kinds: "3" is kind 3 on a text board, but in a level with special chips it has to
    // be a chip's name.
    const auto kindOf = [&](const std::string& name) -> uint16_t {
        for (const auto& [id, known] : subject.kinds)
            if (known == name) return id;
        if (subject.kinds.empty() && name.size() == 1 && name[0] >= '1' && name[0] <= '9')
            return static_cast<uint16_t>(name[0] - '0');
        return 0;
    };
    for (const auto& [a, b] : options.mixes)
        if (const uint16_t ka = kindOf(a), kb = kindOf(b); ka && kb) pairs.emplace_back(ka, kb);
    board.SetMixPairs(pairs);

    std::printf("%s\n%s", subject.title.c_str(), Picture(subject.board).c_str());
    for (const auto& [id, name] : subject.kinds)
        std::printf("  %s is %s\n",
                    Letter(TextBoard::Cell{{}, true, false, true, ItemColor::Uncolored, id}).c_str(),
                    name.c_str());
    if (subject.unknownChips > 0)
        std::printf("  %d chips of random colour (chosen when the level starts) match nothing here\n",
                    subject.unknownChips);

    SolutionList solutions;
    board.FindSolutions(solutions);
    std::printf("  matches on the board: %zu\n", solutions.size());
    for (const BoardSolution& s : solutions.items)
        std::printf("    %s\n", Describe(board, s, solutions.Contents(s)).c_str());

    MoveList moves;
    board.FindMoves(moves);
    std::printf("  moves: %zu\n", moves.size());
    for (const BoardMove& m : moves.items) {
        const int2 from = board.Position(m.from), to = board.Position(m.to);
        // A move goes either to the right or up, so comparing x is enough to tell which; an upward
        // move keeps its x.
        const char* way = to.x > from.x ? "right" : "up";
        // A mix is listed without a match, so its solution is not described.
        if (m.mix) {
            std::printf("    %s %s: mix, potencial %d\n", from.ToString().c_str(), way, m.potencial);
        } else {
            std::printf("    %s %s: potencial %d, makes %s\n", from.ToString().c_str(), way, m.potencial,
                        Describe(board, m.solution, moves.Contents(m.solution)).c_str());
        }
    }
}

} // namespace

// A file that fails is reported and counted, and the remaining ones are still analysed; the count
// only decides between exit status 0 and 1.
int BoardAnalysisCommand(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage();
        return 2;
    }
    int failures = 0;
    for (const fs::path& file : options.inputs) {
        const std::string name = file.string();
        const auto text = engine::ReadFile(file);
        if (!text) {
            std::fprintf(stderr, "%s: cannot be read from disk\n", name.c_str());
            ++failures;
            continue;
        }
        try {
            // The extension alone chooses the reader, and the comparison is case-sensitive:
            // anything but ".xml" is read as text boards.
            if (file.extension() == ".xml") {
                Analyse(
                    FromLevel(options.bake ? Baked(*text, name, options) : LevelDesign::Parse(*text, name),
                              name),
                    options);
                continue;
            }
            const std::vector<TextBoard> boards = TextBoard::ParseMany(*text);
            // Thrown into the handler below, so an empty file is reported and counted like one
            // that cannot be parsed.
            if (boards.empty()) throw std::invalid_argument("no board in the file");
            for (size_t i = 0; i < boards.size(); ++i)
                Analyse({fmt::format("{}: board {}, {} x {}", name, i + 1, boards[i].width, boards[i].height),
                         boards[i],
                         {},
                         0},
                        options);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
            ++failures;
        }
    }
    return failures > 0 ? 1 : 0;
}
