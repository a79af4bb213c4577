#pragma once

#include "core/level/LevelFormatError.h"

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace Tessal::GameCore {

struct int2;

// Reading and writing the attribute values of level and saved-session documents. Numbers are written
// and read the same way on every locale: a dot for decimals, no grouping.
namespace LevelXml {

// Where an element sits in its document, for messages: "Level/slots/slot[3]/c".
std::string ElementPath(pugi::xml_node element);
LevelFormatError Error(pugi::xml_node element, std::string problem);

pugi::xml_attribute RequireAttribute(pugi::xml_node element, const char* name);
pugi::xml_node RequireChild(pugi::xml_node element, const char* name);

// Decimal integer with an optional sign and surrounding blanks; nothing on anything else or overflow.
std::optional<int> ParseInt(std::string_view text);
// Decimal or exponent form with a dot ("0.5", "3", "1E+07", "-2.5e-3"), NaN and infinities.
std::optional<float> ParseFloat(std::string_view text);
// Up to 7 significant digits, shortest form: 3 -> "3", one half -> "0.5", 1e7 -> "1E+07".
std::string FormatFloat(float value);

int ReadInt(pugi::xml_node element, const char* name);
float ReadFloat(pugi::xml_node element, const char* name);
int2 ReadInt2(pugi::xml_node element, const char* name);
std::string ReadText(pugi::xml_node element, const char* name);

void WriteInt(pugi::xml_node element, const char* name, int value);
void WriteFloat(pugi::xml_node element, const char* name, float value);
void WriteInt2(pugi::xml_node element, const char* name, const int2& value);
void WriteText(pugi::xml_node element, const char* name, std::string_view value);

// Parses a whole document; a text that is no XML, or has no root element, fails naming the problem.
pugi::xml_document ParseDocument(std::string_view text);
// The document as text, indented, without the XML declaration.
std::string ToText(const pugi::xml_node& node);

} // namespace LevelXml

} // namespace Tessal::GameCore
