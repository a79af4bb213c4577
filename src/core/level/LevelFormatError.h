#pragma once

#include <stdexcept>
#include <string>

namespace Tessal::GameCore {

// A level or saved-session document that cannot be read. It names the element ("Level/slots/slot[3]")
// and the problem; the catalogue adds the file, so a designer can find the fault from the log alone.
class LevelFormatError : public std::runtime_error {
public:
    LevelFormatError(std::string element, std::string problem);
    // The same fault, located in a file.
    LevelFormatError InFile(const std::string& file) const;

    const std::string& file() const { return file_; }
    const std::string& element() const { return element_; }
    const std::string& problem() const { return problem_; }

private:
    LevelFormatError(std::string file, std::string element, std::string problem);

    std::string file_;
    std::string element_;
    std::string problem_;
};

} // namespace Tessal::GameCore
