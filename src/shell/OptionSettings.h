#pragma once
// The extraction choices in the settings file, section [OUTPUT]: one reader and one writer for every key.
//   names=TEMPLATE   data=format|raw|fullraw   files_at_once=0..8 (0: automatic)
//   timestamps=0|1   cues=0|1                  chapters=simple|xml
// A key that is missing or holds no value of its kind reads as the default.
#include "content/ExtractOptions.h"
#include "shell/IniFile.h"

namespace kodra {

ExtractOptions readExtractOptions(const IniFile& ini);
void writeExtractOptions(IniFile& ini, const ExtractOptions& options);

}  // namespace kodra
