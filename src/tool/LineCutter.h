#pragma once
// Cuts the byte stream of a tool run into the pieces the line handler receives.
//
// The cutter is fed every read of the run in order and carries the line being assembled from one
// read to the next:
//   - a byte 0 is dropped;
//   - CR or LF ends the line; a CR directly followed by LF ends one line only, also when the CR is
//     the last byte of one read and the LF the first byte of the next;
//   - a line keeps at most its first kMostLineBytes bytes; the rest of a longer line is dropped up to
//     its end, so a tool that never ends its line costs no more than that, however much it prints;
//   - at a line end the assembled text (empty or not, without its line end) is an entire line;
//   - after a read that added to the unfinished line, that line is handed out as a beginning of line
//     and stays the line being assembled; a read that added nothing to it (it only continued a line
//     past its cap, or held only bytes 0) hands it out no more;
//   - at the end of the run an unfinished line is handed out once more as a beginning of line.
#include <cstddef>
#include <string>
#include <vector>

enum TOutputType { otEntireLine = 0, otBeginningOfLine = 1 };

namespace kodra {

class LineCutter {
public:
    static constexpr std::size_t kMostLineBytes = 64 * 1024;

    // Processes one read: appends the lines it completes to lines, in output order. True when the read
    // added to the unfinished line, partial(), which is then to be handed out as a beginning of line.
    bool feed(const char* data, std::size_t size, std::vector<std::string>& lines);
    bool feed(const std::string& data, std::vector<std::string>& lines) {
        return feed(data.data(), data.size(), lines);
    }
    // The line being assembled (never holds a line end or a byte 0, never more than kMostLineBytes).
    const std::string& partial() const { return m_line; }
    // The end of the run: the unfinished line (possibly empty); the cutter starts over empty.
    std::string finish();

private:
    std::string m_line;
    bool m_afterCR = false;  // the last line end was a CR: a LF next belongs to it
};

}  // namespace kodra
