/*
 * Names carry the id of the process that made them, so a later run can read the id back and remove
 * what a process no longer alive left behind.
 */
#include "tool/JobDisk.h"

#include "common/TextUtil.h"

namespace kodra {

std::string ownName(const std::string& prefix, int64_t processId, const std::string& tag) {
    return prefix + std::to_string(processId) + "-" + tag;
}

int64_t processIdInName(const std::string& name, const std::string& prefix) {
    if (!startsWith(name, prefix)) return 0;
    int64_t id = 0;
    std::size_t at = prefix.size();
    // The bound keeps id * 10 within 64 bits; a longer run of digits stops here on a digit instead
    // of the "-", and so gives 0.
    for (; at < name.size() && name[at] >= '0' && name[at] <= '9' && id < (int64_t{1} << 40); ++at)
        id = id * 10 + (name[at] - '0');
    return at > prefix.size() && at < name.size() && name[at] == '-' ? id : 0;
}

void removeLeftovers(JobDisk& disk, const std::string& folder, const std::string& prefix, int64_t ownProcessId) {
    for (const std::string& name : disk.namesIn(folder)) {
        const int64_t id = processIdInName(name, prefix);
        if (id > 0 && id != ownProcessId && !disk.processAlive(id)) disk.removeTree(folder + name);
    }
}

}  // namespace kodra
