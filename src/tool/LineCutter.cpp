#include "tool/LineCutter.h"

#include <algorithm>

namespace kodra {

bool LineCutter::feed(const char* data, std::size_t size, std::vector<std::string>& lines) {
    const char* const end = data + size;
    const char* p = data;
    bool added = false;
    while (p != end) {
        // Copy the run of ordinary bytes up to the next special byte in one go, so that a long
        // line costs no more than its bytes.
        const char* stop = p;
        while (stop != end && *stop != '\r' && *stop != '\n' && *stop != '\0') ++stop;
        if (stop != p) {
            const std::size_t kept = std::min(static_cast<std::size_t>(stop - p), kMostLineBytes - m_line.size());
            m_line.append(p, kept);
            added = added || kept > 0;
            m_afterCR = false;
        }
        if (stop == end) break;
        const char c = *stop;
        p = stop + 1;
        // A dropped byte 0 is invisible: CR, 0, LF is still one line end.
        if (c == '\0') continue;
        if (c == '\n' && m_afterCR) {
            m_afterCR = false;
            continue;
        }
        lines.push_back(std::move(m_line));
        m_line.clear();
        m_afterCR = c == '\r';
        added = false;
    }
    return added;
}

std::string LineCutter::finish() {
    std::string rest = std::move(m_line);
    m_line.clear();
    m_afterCR = false;
    return rest;
}

}  // namespace kodra
