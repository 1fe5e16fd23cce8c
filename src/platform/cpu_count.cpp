#include "platform/cpu_count.h"

#include <sched.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

namespace tavrosine {
namespace {

std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t end = text.find(separator); end != std::string_view::npos;
       end = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

bool ListHas(std::string_view comma_list, std::string_view item) {
  const std::vector<std::string> items = Split(comma_list, ',');
  return std::ranges::find(items, item) != items.end();
}

// Whole processors for `quota` microseconds of CPU time per `period`; 0 when unlimited.
int WholeCpus(long long quota, long long period) {
  if (quota <= 0 || period <= 0) return 0;
  return static_cast<int>(std::max(1LL, (quota + period - 1) / period));
}

// One cgroup hierarchy the controller is mounted in: where, and which of its cgroups is the
// process's.
struct Hierarchy {
  bool v2 = false;
  std::string mount_point;  // as the process sees it
  std::string mount_root;   // the cgroup shown at the mount point
};

std::vector<Hierarchy> CpuHierarchies(const std::string& mountinfo) {
  std::vector<Hierarchy> found;
  std::istringstream lines(mountinfo);
  for (std::string line; std::getline(lines, line);) {
    // id parent major:minor root mount-point options [optional...] - type source super-options
    const size_t dash = line.find(" - ");
    if (dash == std::string::npos) continue;
    std::istringstream before(line.substr(0, dash));
    std::istringstream after(line.substr(dash + 3));
    std::string id, parent, device, root, mount_point, type, source, options;
    before >> id >> parent >> device >> root >> mount_point;
    after >> type >> source >> options;
    if (type == "cgroup2") {
      found.push_back({true, mount_point, root});
    } else if (type == "cgroup" && ListHas(options, "cpu")) {
      found.push_back({false, mount_point, root});
    }
  }
  return found;
}

// The process's cgroup in a hierarchy, from /proc/self/cgroup.
std::optional<std::string> CgroupPath(const std::string& proc_cgroup, bool v2) {
  std::istringstream lines(proc_cgroup);
  for (std::string line; std::getline(lines, line);) {
    const size_t first = line.find(':');
    const size_t second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string_view controllers =
        std::string_view(line).substr(first + 1, second - first - 1);
    const bool matches =
        v2 ? line.substr(0, first) == "0" && controllers.empty() : ListHas(controllers, "cpu");
    if (matches) return line.substr(second + 1);
  }
  return std::nullopt;
}

// The quota set on one cgroup folder; 0 when none.
int FolderLimit(const std::string& folder, bool v2) {
  if (v2) {
    const std::optional<std::string> max = ReadText(folder + "/cpu.max");
    if (!max) return 0;
    std::istringstream fields(*max);
    std::string quota;
    long long period = 0;
    fields >> quota >> period;
    if (quota == "max" || quota.empty()) return 0;
    try {
      return WholeCpus(std::stoll(quota), period);
    } catch (const std::exception&) {
      return 0;
    }
  }
  const std::optional<std::string> quota = ReadText(folder + "/cpu.cfs_quota_us");
  const std::optional<std::string> period = ReadText(folder + "/cpu.cfs_period_us");
  if (!quota || !period) return 0;
  try {
    return WholeCpus(std::stoll(*quota), std::stoll(*period));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

int CgroupCpuLimit(const std::string& root) {
  const std::optional<std::string> mountinfo = ReadText(root + "/proc/self/mountinfo");
  const std::optional<std::string> proc_cgroup = ReadText(root + "/proc/self/cgroup");
  if (!mountinfo || !proc_cgroup) return 0;
  int limit = 0;
  for (const Hierarchy& hierarchy : CpuHierarchies(*mountinfo)) {
    const std::optional<std::string> path = CgroupPath(*proc_cgroup, hierarchy.v2);
    if (!path) continue;
    // Below the mount's own root only the rest of the path is a folder; a cgroup namespace
    // shows the process's cgroup as the root itself.
    std::string relative = *path;
    if (hierarchy.mount_root != "/" && relative.starts_with(hierarchy.mount_root)) {
      relative.erase(0, hierarchy.mount_root.size());
    }
    while (!relative.empty() && relative.back() == '/') relative.pop_back();
    // A limit set on any ancestor holds for everything below it.
    for (;;) {
      const int here = FolderLimit(root + hierarchy.mount_point + relative, hierarchy.v2);
      if (here > 0) limit = limit == 0 ? here : std::min(limit, here);
      if (relative.empty()) break;
      relative.erase(relative.rfind('/'));
    }
  }
  return limit;
}

int UsableCpuCount() {
  int count = 0;
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) count = CPU_COUNT(&allowed);
  if (count <= 0) count = static_cast<int>(std::thread::hardware_concurrency());
  const int quota = CgroupCpuLimit();
  if (quota > 0) count = std::min(count, quota);
  return std::max(1, count);
}

}  // namespace tavrosine
