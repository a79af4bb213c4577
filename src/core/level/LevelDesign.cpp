/*
 * Converts a level record to XML and back, and compares records. Parse is the way in for text: it
 * builds the document, lets Deserialize fill the record, then adds the source name and, if asked,
 * the notes. Deserialize checks ranges and positions while reading, so an unfit level is refused
 * with an error that names the element before a field is built from it. Rules are translated to
 * and from names through LevelHooks.
 */
#include "core/level/LevelDesign.h"

#include "core/content/CompleteBonus.h"
#include "core/content/Content.h"
#include "core/level/LevelHooks.h"
#include "core/level/LevelNotes.h"
#include "core/level/LevelXml.h"

#include <fmt/format.h>

namespace Tessal::GameCore {

namespace {

// Compares contents, not pointers, and takes null for an empty list: null equals a vector without
// items but not one holding an item.
template <class T>
bool SameItems(const std::shared_ptr<std::vector<T>>& a, const std::shared_ptr<std::vector<T>>& b) {
    if (a == b) return true;
    if (!a || !b) return (!a || a->empty()) && (!b || b->empty());
    return *a == *b;
}

template <class T> std::string PrefabName(const engine::Ref<T>& prefab) {
    return prefab ? prefab->name() : std::string();
}

template <class T> engine::Ref<T> PrefabByName(const std::string& name) {
    // Counterpart of PrefabName, which writes an empty reference as empty text; stopping here
    // turns that text back into an empty reference without a lookup.
    if (name.empty()) return {};
    return Content::GetPrefab<T>(name);
}

// The numbers a level document may hold. Beyond them a level is refused when it is read: they
// would build a field that takes gigabytes, coordinates that overflow, a window that never
// settles or a move counter that runs past the integers.
int RequireInRange(pugi::xml_node element, const char* name, int value, int low, int high,
                   const char* meaning) {
    // Both bounds are allowed values. The value is returned so that a check can wrap a read in one
    // expression.
    if (value < low || value > high)
        throw LevelXml::Error(element, fmt::format("attribute \"{}\": {} is outside {}..{} {}", name, value,
                                                   low, high, meaning));
    return value;
}

void RequireInField(pugi::xml_node element, const char* name, int2 at, const GameCore::area& field) {
    if (!field.IsItInclude(at))
        throw LevelXml::Error(element,
                              fmt::format("attribute \"{}\": {} lies outside the field of {} x {} slots",
                                          name, at.ToString(), field.width(), field.height()));
}

} // namespace

// Finds or creates: an unknown name is appended as a new parameter, so even a lookup can change
// the level. The reference points into a vector, and a later call that appends may invalidate it.
LevelParameter& LevelDesign::Item(std::string_view name) {
    for (LevelParameter& p : *parameters)
        if (p.name == name) return p;
    return parameters->emplace_back(std::string(name));
}

pugi::xml_document LevelDesign::Serialize(std::string_view rootName) const {
    pugi::xml_document document;
    // The name is copied into a string first because a string_view need not end in the zero that
    // c_str guarantees.
    Serialize(document.append_child(std::string(rootName).c_str()));
    return document;
}

void LevelDesign::Serialize(pugi::xml_node into) const {
    // If the hook is not installed the type is written as empty text, which Deserialize reads as
    // no rule given.
    const auto ruleName = LevelHooks::installed.ruleName;
    LevelXml::WriteText(into, "type", ruleName ? ruleName(type) : std::string());
    LevelXml::WriteText(into, "bonus", PrefabName(bonus));
    LevelXml::WriteInt(into, "number", number);
    LevelXml::WriteText(into, "deep", deep ? "1" : "0");
    LevelXml::WriteInt(into, "deepHeight", deepHeight);
    LevelXml::WriteInt(into, "color", colorCount);
    LevelXml::WriteInt2(into, "size", fieldSize);
    LevelXml::WriteInt(into, "star1", firstStarScore);
    LevelXml::WriteInt(into, "star2", secondStarScore);
    LevelXml::WriteInt(into, "star3", thirdStarScore);
    LevelXml::WriteInt(into, "moves", movesCount);
    LevelXml::WriteText(into, "path", path);
    LevelXml::WriteText(into, "physic", chipPhysic);

    // Lists are written in their own order and read back in document order; the comparison in
    // operator== depends on that order.
    pugi::xml_node parametersNode = into.append_child("parameters");
    for (const LevelParameter& p : *parameters)
        p.Serialize(parametersNode.append_child("param"));
    pugi::xml_node extensionsNode = into.append_child("extensions");
    for (const LevelExtensionInfo& e : extensions)
        e.Serialize(extensionsNode.append_child("exten"));
    pugi::xml_node slotsNode = into.append_child("slots");
    for (const SlotSettings& s : slots)
        s.Serialize(slotsNode.append_child("slot"));
    pugi::xml_node bigNode = into.append_child("bigObjects");
    for (const BigObjectSettings& b : *bigObjects)
        b.Serialize(bigNode.append_child("bigObject"));
}

LevelDesign LevelDesign::Deserialize(pugi::xml_node element) {
    using namespace LevelXml;
    LevelDesign d;
    // With an empty name or no hook, the type keeps the default of a new record.
    if (const std::string rule = ReadText(element, "type"); !rule.empty() && LevelHooks::installed.rulePrefab)
        d.type = LevelHooks::installed.rulePrefab(rule);
    d.bonus = PrefabByName<CompleteBonus>(ReadText(element, "bonus"));
    d.number = ReadInt(element, "number");
    // Only the exact text "1" counts as deep; "true" or an absent attribute reads as false.
    d.deep = ReadText(element, "deep") == "1";
    d.deepHeight = ReadInt(element, "deepHeight");
    // The upper bound follows the table of physical colours, so a longer table admits more colours
    // without a change here.
    d.colorCount = RequireInRange(element, "color", ReadInt(element, "color"), 1,
                                  static_cast<int>(ItemColorUtils::physiscalColors.size()), "colours");
    // The size is read and checked before it is used: the depth check takes its low bound from it,
    // and the position checks below rely on the area.
    d.fieldSize = ReadInt2(element, "size");
    RequireInRange(element, "size", d.fieldSize.x, 1, maxSize, "slots wide");
    RequireInRange(element, "size", d.fieldSize.y, 1, maxSize, "slots high");
    // A depth below the level's own height is refused, but only on a deep level; otherwise the
    // number is kept unchecked.
    if (d.deep)
        RequireInRange(element, "deepHeight", d.deepHeight, d.height(), maxDeepHeight,
                       "rows of a tall level");
    d.firstStarScore = ReadInt(element, "star1");
    d.secondStarScore = ReadInt(element, "star2");
    d.thirdStarScore = ReadInt(element, "star3");
    d.movesCount = RequireInRange(element, "moves", ReadInt(element, "moves"), 0, maxMoves, "moves");
    d.path = ReadText(element, "path");
    // An absent attribute keeps the record's default physics, while one that is present but empty
    // replaces it.
    if (pugi::xml_attribute physic = element.attribute("physic")) d.chipPhysic = physic.value();

    const GameCore::area field = d.area();
    for (pugi::xml_node p : RequireChild(element, "parameters").children("param"))
        d.parameters->push_back(LevelParameter::Deserialize(p));
    for (pugi::xml_node e : RequireChild(element, "extensions").children("exten")) {
        // Slot coordinates are checked ahead of building the extension, so one outside the field
        // refuses the level even if no extension comes of the element.
        for (pugi::xml_node s : e.children("slot"))
            RequireInField(s, "coord", ReadInt2(s, "coord"), field);
        // An element that yields no info is left out, and reading goes on with the next.
        if (auto info = LevelExtensionInfo::CteateAndDeserialize(e)) d.extensions.push_back(std::move(*info));
    }
    pugi::xml_node slots = RequireChild(element, "slots");
    for (pugi::xml_node s : slots.children("slot")) {
        d.slots.push_back(SlotSettings::Deserialize(s));
        RequireInField(s, "position", d.slots.back().position, field);
    }
    // The section may be present and still hold nothing, so emptiness is tested apart from the
    // required child.
    if (d.slots.empty()) throw Error(slots, "the level has no slot");
    // This section may be absent, unlike the three above, which are taken through RequireChild.
    // The check covers the anchor position, not the other slots the object spans.
    if (pugi::xml_node big = element.child("bigObjects"))
        for (pugi::xml_node b : big.children("bigObject")) {
            d.bigObjects->push_back(BigObjectSettings::Deserialize(b));
            RequireInField(b, "position", d.bigObjects->back().position, field);
        }
    return d;
}

std::string LevelDesign::ToText(std::string_view rootName) const {
    return LevelXml::ToText(Serialize(rootName));
}

LevelDesign LevelDesign::Parse(std::string_view text, const std::string& source,
                               std::vector<std::string>* notes) {
    try {
        // Nodes are handles into this document, so it has to live until both Deserialize and
        // LevelNotes are done.
        pugi::xml_document document = LevelXml::ParseDocument(text);
        LevelDesign d = Deserialize(document.document_element());
        d.source = source;
        if (notes)
            for (std::string& line : LevelNotes(d, document.document_element()))
                notes->push_back(std::move(line));
        return d;
    } catch (const LevelFormatError& e) {
        // Adds the file name, which the code below does not know. Other exceptions pass through
        // unchanged, and LevelAssistant::Loading names the file for those.
        throw e.InFile(source);
    }
}

// The source is left out, so the same level read from two files compares equal. Goals count here
// although Serialize does not write them.
bool LevelDesign::operator==(const LevelDesign& o) const {
    return type == o.type && bonus == o.bonus && chipPhysic == o.chipPhysic && number == o.number &&
           deep == o.deep && deepHeight == o.deepHeight && colorCount == o.colorCount &&
           firstStarScore == o.firstStarScore && secondStarScore == o.secondStarScore &&
           thirdStarScore == o.thirdStarScore && SameItems(parameters, o.parameters) &&
           SameItems(goals, o.goals) && extensions == o.extensions && movesCount == o.movesCount &&
           slots == o.slots && SameItems(bigObjects, o.bigObjects) && fieldSize == o.fieldSize &&
           path == o.path;
}

} // namespace Tessal::GameCore
