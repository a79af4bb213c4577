// Level checker: reads level documents the way the game does and reports, per level, its size,
// colours, slot count, rule and contents. Exits 1 when a level cannot be read or cannot start (or, with
// --strict, when it has any warning); the message names the file and the reason.

#include "BoardAnalysis.h"

#include "core/base/ItemColor.h"
#include "core/content/PrototypeData.h"
#include "core/contents/Wall.h"
#include "core/level/LevelDesign.h"
#include "core/level/LevelFormatError.h"
#include "core/level/LevelXml.h"
#include "engine/Resources.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using namespace Tessal::GameCore;

namespace {

// The two flags do not change which findings are collected, only which of them make a level fail
// and how unknown names are labelled.
struct Options {
    bool strict = false;
    bool requirePrototypes = false;
    // When unset, names are not checked and InspectRule judges chips by their own names instead of
    // their declared kinds.
    std::optional<fs::path> prototypes;
    std::vector<fs::path> inputs;
};

// The rules a level can name, and how the player moves under each.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kRules{{
    {"MatchThreeSwapRule", "swap"},
    {"MatchClickRule", "tap"},
    {"MatchChainRule", "path"},
}};

// Kinds of chips that only the tap rule sets off: under another rule they sit on the field for good.
constexpr std::array<std::string_view, 2> kTapOnlyKinds{"GrayBomb", "CrossGrayBomb"};

// Returns nullopt for a name outside the table, which callers use as the test for an unknown rule.
// An empty name is unknown here too, so callers deal with the default rule first. The returned
// view points at a literal and stays valid.
std::optional<std::string_view> RuleMove(std::string_view rule) {
    for (const auto& [name, move] : kRules)
        if (name == rule) return move;
    return std::nullopt;
}

// The three lists differ in what they do to the exit status: errors fail the level, warnings do so
// only with --strict, and unknown names only with --require-prototypes.
struct Findings {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<std::string> unknownNames;
};

void Usage() {
    std::fputs("usage: levelcheck [--strict] [--prototypes DIR [--require-prototypes]] LEVEL.xml|DIR...\n"
               "       levelcheck moves ... LEVEL.xml|BOARDS.txt...  (the possible moves; moves --help)\n"
               "  Reads each level document (every *.xml of a directory) and reports its size,\n"
               "  colours, slot count and contents.\n"
               "  --strict              warnings fail the check too\n"
               "  --prototypes DIR      prototype documents to check the level's names against\n"
               "  --require-prototypes  a name no document declares fails the check\n"
               "Exit status: 0 all levels good, 1 a level is unreadable or unplayable, 2 bad usage.\n",
               stderr);
}

// The names the prototype documents declare, with their kinds; nothing when there are none to
// check against.
using Declared = std::map<std::string, std::string>;
// An empty map is not the same as nullopt: with nullopt the name check is skipped, while with an
// empty map each name a level uses is reported as undeclared.
std::optional<Declared> DeclaredNames(const fs::path& dir, Findings& out) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    Declared names;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".xml") continue;
        auto text = engine::ReadFile(entry.path());
        if (!text) continue;
        try {
            for (const auto& p : ParsePrototypeDocument(*text, entry.path().string()).prototypes)
                names.emplace(p->name, p->kind);
        } catch (const std::exception& e) {
            // One document that cannot be parsed drops the whole set. With a partial set, names
            // declared only in the broken document would be reported as unknown.
            out.warnings.push_back(fmt::format("prototype names not checked: {}", e.what()));
            return std::nullopt;
        }
    }
    return names;
}

// Parses the text again to read an attribute of the root element straight from the document.
// pugixml hands out empty handles for what is missing, so an absent root, an absent attribute and
// an empty value all give an empty string. The value is copied before the document goes away.
std::string RootAttribute(const std::string& text, const char* name) {
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    return doc.document_element().attribute(name).value();
}

// A wall cell marks the edge it stands on by a true "v" (its left edge) or "h" (its bottom edge);
// one that marks none, or an edge without a slot on both sides, cuts nothing.
void InspectWalls(const LevelDesign& d, const std::map<std::pair<int, int>, const SlotSettings*>& at,
                  Findings& out) {
    for (const LevelExtensionInfo& e : d.extensions) {
        if (e.prefabName != "Wall") continue;
        for (const SlotExtension& cell : e.slotParameters) {
            // Tells a cell that marks nothing from one that marks a useless edge. It is set before
            // the edge is tested, so a badly placed mark gives only the warning about its edge.
            bool marked = false;
            for (const LevelParameter& p : cell.parameters) {
                const bool vertical = p.name == Wall::vertKey;
                // Skips parameters other than the two edge keys, and edge keys that are set to
                // false. A cell may mark both edges, and each is then tested on its own.
                if ((!vertical && p.name != Wall::horizKey) || !p.Bool()) continue;
                marked = true;
                // The slot across the marked edge: for a wall at (3, 2), the left edge borders (2,
                // 2) and the bottom edge borders (3, 1), as y grows upwards.
                const int2 other = cell.coord - (vertical ? int2{1, 0} : int2{0, 1});
                if (!at.count({cell.coord.x, cell.coord.y}) || !at.count({other.x, other.y}))
                    out.warnings.push_back(fmt::format("the wall at {} stands on no edge between two slots "
                                                       "(\"{}\" parts it from {})",
                                                       cell.coord.ToString(), p.name, other.ToString()));
            }
            if (!marked)
                out.warnings.push_back(fmt::format(
                    "the wall at {} marks no edge: it needs a <param> \"{}\" (its left edge) or \"{}\" "
                    "(its bottom edge) set to 1",
                    cell.coord.ToString(), Wall::vertKey, Wall::horizKey));
        }
    }
}

// Contents that cannot do what they are there for. An ingredient is collected only on an exit
// (an IngredientHolder) and only falls, so it needs one below it in its column, with slots all the
// way and no block between that would hold it up. A teleport leading to no slot removes itself.
void InspectContradictions(const LevelDesign& d, Findings& out) {
    // Finds slots by position, and InspectWalls uses it as well. The pointers lead into `d.slots`,
    // so the design must not change while the map is in use. For two slots at one position the
    // first is kept; Inspect reports the duplicate.
    std::map<std::pair<int, int>, const SlotSettings*> at;
    for (const SlotSettings& s : d.slots)
        at.emplace(std::pair{s.position.x, s.position.y}, &s);
    // Walks down the column from the ingredient's own slot to y = 0. From (2, 5), a holder at (2,
    // 0) is reached if (2, 4) to (2, 1) all exist without blocks; a hole at (2, 3) ends the walk
    // with false.
    const auto reachesExit = [&](int2 from) {
        for (int y = from.y; y >= 0; --y) {
            auto found = at.find({from.x, y});
            if (found == at.end()) return false;
            const SlotSettings& s = *found->second;
            // Tested before the block, so a slot holding both a block and an exit counts as
            // reached.
            if (s.HasContent("IngredientHolder")) return true;
            // A block in the starting slot is ignored; only blocks on the way down count.
            if (y != from.y && s.block()) return false;
        }
        return false;
    };
    for (const SlotSettings& s : d.slots) {
        if (s.HasContent("IngredientChip") && !reachesExit(s.position))
            out.errors.push_back(
                fmt::format("the ingredient at {} can reach no exit: no IngredientHolder below "
                            "it in its column without a hole or a block between",
                            s.position.ToString()));
        if (const SlotContent* gate = s.GetSlotContent("Teleport")) {
            const LevelParameter* target = gate->Find("target");
            // Without a target the slot's own position stands in, so `to` is always valid; a
            // teleport that names its own slot is reported in the same way as one without a
            // target.
            const int2 to = target ? target->Coordinate : s.position;
            if (!target || !at.count({to.x, to.y}) || to == s.position)
                out.warnings.push_back(fmt::format(
                    "the teleport at {} leads to no other slot: the game removes it", s.position.ToString()));
        }
    }
    // Runs last because it needs the finished position map.
    InspectWalls(d, at, out);
}

// What the game would trip over when it plays the level, beyond reading it.
// A level names one of the three rules; contents that only the tap rule sets off belong in its levels.
void InspectRule(const LevelDesign& d, const std::string& text, const std::optional<Declared>& declared,
                 Findings& out) {
    // Read from the text because an empty result must be told apart from a named rule: no name
    // means the default, which passes this test and still has its chips checked.
    const std::string rule = RootAttribute(text, "type");
    if (!rule.empty() && !RuleMove(rule)) {
        out.warnings.push_back(fmt::format("rule \"{}\" is none of MatchThreeSwapRule, MatchClickRule and "
                                           "MatchChainRule: the game plays the level by its first rule",
                                           rule));
        // With an unknown rule the chip check below is left out, so the level gets this one
        // warning instead of one more for each tap-only chip.
        return;
    }
    if (rule == "MatchClickRule") return;
    for (const SlotSettings& s : d.slots)
        for (const SlotContent& c : s.content) {
            // The declared kind takes precedence over the chip's name, so a prototype called
            // something else but of kind "GrayBomb" is still caught. Without prototypes, or for an
            // undeclared name, the name itself is compared.
            std::string kind = c.name;
            if (declared)
                if (auto found = declared->find(c.name); found != declared->end()) kind = found->second;
            if (std::find(kTapOnlyKinds.begin(), kTapOnlyKinds.end(), kind) != kTapOnlyKinds.end())
                out.warnings.push_back(
                    fmt::format("{} at {} goes off only when tapped, under MatchClickRule; "
                                "this level plays by {}",
                                c.name, s.position.ToString(), rule.empty() ? "(default)" : rule));
        }
}

// Only adds to `out` and never stops at a first problem, so one run shows all that is found in a
// level. `text` must be the document `d` was parsed from, since the rule and bonus names are read
// from it.
void Inspect(const LevelDesign& d, const std::string& text, const std::optional<Declared>& declared,
             Findings& out) {
    // The reader itself refuses colour counts, sizes, tall heights, moves and slots the game cannot
    // play; these are what the editor would not make.
    if (d.width() < LevelDesign::minSize || d.width() > LevelDesign::maxSize ||
        d.height() < LevelDesign::minSize || d.height() > LevelDesign::maxSize)
        out.warnings.push_back(fmt::format("size {} is outside {}..{} slots a side", d.fieldSize.ToString(),
                                           LevelDesign::minSize, LevelDesign::maxSize));
    if (d.movesCount <= 0)
        out.warnings.push_back(
            fmt::format("moves {}: the level is lost before the first move", d.movesCount));

    std::set<std::pair<int, int>> seen;
    std::map<int, const SlotSettings*> topOfColumn;
    for (const SlotSettings& s : d.slots) {
        // insert reports false in `second` when the position is already there, so the second and
        // any later slot at a position each give an error.
        if (!seen.insert({s.position.x, s.position.y}).second)
            out.errors.push_back(fmt::format("two slots at {}", s.position.ToString()));
        // A column seen for the first time gets a null pointer, which the next line replaces;
        // after the loop each entry therefore points at the column's highest slot.
        auto& top = topOfColumn[s.position.x];
        if (!top || top->position.y < s.position.y) top = &s;
        for (const SlotContent& c : s.content)
            if (const LevelParameter* p = c.Find("color"); p &&
                                                           ItemColorUtils::IsPhysicalColor(p->ItemColor) &&
                                                           static_cast<int>(p->ItemColor) >= d.colorCount)
                out.warnings.push_back(
                    fmt::format("{} at {} has colour {} of a {}-colour level: it shows as Red", c.name,
                                s.position.ToString(), static_cast<int>(p->ItemColor), d.colorCount));
    }
    // Only columns with at least one slot appear here, so an empty column gives no warning. Either
    // generator will do, but it must be on the top slot; one lower down does not count.
    for (const auto& [x, top] : topOfColumn)
        if (!top->HasContent("SlotGenerator") && !top->HasContent("SlotGeneratorExtended"))
            out.warnings.push_back(
                fmt::format("column {} has no generator on its top slot {}: it never refills", x,
                            top->position.ToString()));

    InspectContradictions(d, out);
    InspectRule(d, text, declared, out);

    // The checks above work without prototypes; from here on there must be names to compare with.
    if (!declared) return;
    // A set, so a name used in many slots is reported once, and in alphabetical order.
    std::set<std::string> names;
    for (const char* attribute : {"type", "bonus"})
        if (std::string name = RootAttribute(text, attribute); !name.empty()) names.insert(name);
    for (const SlotSettings& s : d.slots)
        for (const SlotContent& c : s.content)
            names.insert(c.name);
    for (const BigObjectSettings& b : *d.bigObjects)
        names.insert(b.content.name);
    for (const LevelExtensionInfo& e : d.extensions)
        names.insert(e.prefabName);
    for (const std::string& name : names)
        if (!declared->count(name))
            out.unknownNames.push_back(
                fmt::format("\"{}\" is no declared prototype: the game skips it", name));
}

// Builds the summary for standard output, and works for levels with errors too. Contents are
// counted by name and listed alphabetically, for example "GrayBomb 2, SimpleChip 40".
std::string Describe(const LevelDesign& d, const std::string& text) {
    std::map<std::string, int> contents;
    for (const SlotSettings& s : d.slots)
        for (const SlotContent& c : s.content)
            ++contents[c.name];
    for (const BigObjectSettings& b : *d.bigObjects)
        ++contents[b.content.name + " (big)"];
    std::string list;
    for (const auto& [name, count] : contents)
        list += fmt::format("{}{} {}", list.empty() ? "" : ", ", name, count);
    const std::string rule = RootAttribute(text, "type");
    // An empty rule is looked up as the swap rule, so such a level reads "rule (default) (swap)";
    // a name outside the table reads "(unknown)".
    const std::optional<std::string_view> move = RuleMove(rule.empty() ? "MatchThreeSwapRule" : rule);
    return fmt::format("level {}, {} x {}{}, {} colours, {} slots, rule {}{}\n  contents: {}", d.number,
                       d.width(), d.height(), d.deep ? fmt::format(" (tall: {} rows)", d.deepHeight) : "",
                       d.colorCount, d.slots.size(), rule.empty() ? "(default)" : rule,
                       move ? fmt::format(" ({})", *move) : std::string(" (unknown)"),
                       list.empty() ? "none" : list);
}

// False means the usage should be shown: for a help request, an unknown option, or no input at
// all. --prototypes as the last argument has no value, so it falls through to the dash test and is
// refused as well.
bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--strict") {
            options.strict = true;
        } else if (arg == "--require-prototypes") {
            options.requirePrototypes = true;
        } else if (arg == "--prototypes" && i + 1 < argc) {
            options.prototypes = argv[++i];
        } else if (arg == "--help" || arg == "-h" || (arg.size() > 1 && arg[0] == '-')) {
            return false;
        } else {
            options.inputs.emplace_back(arg);
        }
    }
    return !options.inputs.empty();
}

// Expands directories one level deep and keeps the inputs in the order given. Adds to `failures`
// for a directory without levels, so that a mistyped or empty folder does not pass as a successful
// check.
std::vector<fs::path> LevelFiles(const std::vector<fs::path>& inputs, int& failures) {
    std::vector<fs::path> files;
    for (const fs::path& input : inputs) {
        std::error_code ec;
        if (fs::is_directory(input, ec)) {
            std::vector<fs::path> found;
            for (const auto& entry : fs::directory_iterator(input, ec))
                if (entry.is_regular_file(ec) && entry.path().extension() == ".xml")
                    found.push_back(entry.path());
            // Directory iteration has no defined order; sorting keeps the report the same from run
            // to run.
            std::sort(found.begin(), found.end());
            if (found.empty()) {
                std::fprintf(stderr, "%s: no level files (*.xml) in this directory\n", input.c_str());
                ++failures;
            }
            files.insert(files.end(), found.begin(), found.end());
        } else {
            // Passed on without a test of existence or extension; main reports it if it cannot be
            // read.
            files.push_back(input);
        }
    }
    return files;
}

} // namespace

int main(int argc, char** argv) {
    // Shifts the arguments by one so that "moves" takes the place of the program name, as
    // BoardAnalysisCommand starts reading at index 1.
    if (argc > 1 && std::string(argv[1]) == "moves") return BoardAnalysisCommand(argc - 1, argv + 1);
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        Usage();
        return 2;
    }
    // Kept apart from the findings of the levels, so a problem with the prototypes is printed once
    // and is not charged to any level.
    Findings prototypeFindings;
    std::optional<Declared> declared;
    if (options.prototypes) {
        declared = DeclaredNames(*options.prototypes, prototypeFindings);
        for (const std::string& w : prototypeFindings.warnings)
            std::fprintf(stderr, "warning: %s\n", w.c_str());
    }

    // Declared before the loop because LevelFiles adds the directories without levels to the same
    // count.
    int failures = 0;
    for (const fs::path& file : LevelFiles(options.inputs, failures)) {
        const std::string name = file.string();
        auto text = engine::ReadFile(file);
        if (!text) {
            std::fprintf(stderr, "%s: cannot be read from disk\n", name.c_str());
            ++failures;
            continue;
        }
        LevelDesign design;
        try {
            design = LevelDesign::Parse(*text, name);
        } catch (const LevelFormatError& e) {
            // The message is printed without the file name in front, because Parse was given the
            // name for its own messages.
            std::fprintf(stderr, "%s\n", e.what());
            ++failures;
            continue;
        }
        Findings findings;
        Inspect(design, *text, declared, findings);
        // The summary goes to standard output and the findings to standard error, so either can be
        // redirected without the other.
        std::printf("%s: %s\n", name.c_str(), Describe(design, *text).c_str());
        for (const std::string& e : findings.errors)
            std::fprintf(stderr, "%s: error: %s\n", name.c_str(), e.c_str());
        for (const std::string& w : findings.warnings)
            std::fprintf(stderr, "%s: warning: %s\n", name.c_str(), w.c_str());
        for (const std::string& n : findings.unknownNames)
            std::fprintf(stderr, "%s: %s: %s\n", name.c_str(), options.requirePrototypes ? "error" : "note",
                         n.c_str());
        // A level counts as one failure however many findings it has, so the total below is a
        // number of inputs and not of problems.
        if (!findings.errors.empty() || (options.strict && !findings.warnings.empty()) ||
            (options.requirePrototypes && !findings.unknownNames.empty()))
            ++failures;
    }
    if (failures > 0) std::fprintf(stderr, "levelcheck: %d level file(s) failed\n", failures);
    return failures > 0 ? 1 : 0;
}
