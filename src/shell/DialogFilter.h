#pragma once
// File dialog filters: the program's filters are written "label|patterns|label|patterns..." with
// patterns separated by ';' (blanks allowed). Qt takes its patterns from the parentheses of each entry,
// so every entry becomes "label-without-its-parentheses (pattern pattern ...)".
#include <string>
#include <vector>

namespace kodra {

std::vector<std::string> toQtFilters(const std::string& filter);

}  // namespace kodra
