// The real reader behind the inspection, kept apart so that tests with a scripted reader link without it.
#include "inspection/Inspection.h"

namespace kodra {

const MatroskaReaderCalls& realMatroskaReader() {
    return linkedMatroskaReader();
}

InspectionResult inspectMatroska(const std::string& path8bit, const NumberSeparators& separators, PathStyle style,
                                 CuePoints cuePoints) {
    return inspectMatroska(path8bit, separators, style, realMatroskaReader(), cuePoints);
}

}  // namespace kodra
