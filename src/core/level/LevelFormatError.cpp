/*
 * Builds the one-line message of a level format error and keeps its three parts apart, so that
 * InFile can compose it again with a file name.
 */
#include "core/level/LevelFormatError.h"

namespace Tessal::GameCore {

namespace {
// Empty parts vanish with their punctuation: "a.xml", "Level/slots", "bad" give "a.xml:
// <Level/slots>: bad".
std::string Compose(const std::string& file, const std::string& element, const std::string& problem) {
    std::string text;
    if (!file.empty()) text += file + ": ";
    if (!element.empty()) text += "<" + element + ">: ";
    return text + problem;
}
} // namespace

LevelFormatError::LevelFormatError(std::string element, std::string problem)
    : LevelFormatError({}, std::move(element), std::move(problem)) {}

// The base class is initialised first, so Compose reads the strings before they are moved into the
// members.
LevelFormatError::LevelFormatError(std::string file, std::string element, std::string problem)
    : std::runtime_error(Compose(file, element, problem)), file_(std::move(file)),
      element_(std::move(element)), problem_(std::move(problem)) {}

LevelFormatError LevelFormatError::InFile(const std::string& file) const {
    return LevelFormatError(file, element_, problem_);
}

} // namespace Tessal::GameCore
