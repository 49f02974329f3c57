// The real reader behind the inspection, kept apart so that tests with a scripted reader link without it.
#include "inspection/Inspection.h"

namespace kodra {

const MatroskaReaderCalls& realMatroskaReader() {
    static const MatroskaReaderCalls calls{mtrOpenRead,   mtrGetSegmentProperty, mtrGetTrackProperty,
                                           mtrGetAttachment, mtrGetAttachmentProperty, mtrGetChapter,
                                           mtrClose};
    return calls;
}

InspectionResult inspectMatroska(const std::string& path8bit, const NumberSeparators& separators, PathStyle style) {
    return inspectMatroska(path8bit, separators, style, realMatroskaReader());
}

}  // namespace kodra
