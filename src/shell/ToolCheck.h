#pragma once
// What the tool says of itself when asked for its version (mkvextract --version): its first line, such as
// "mkvextract v74.0.0 ('You Oughta Know') 64-bit".
#include <string>

namespace kodra {

// That first line when the output is mkvextract's answer; empty when it isn't (another program, none).
std::string toolVersionLine(const std::string& output);

}  // namespace kodra
