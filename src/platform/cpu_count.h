#pragma once

#include <string>

namespace tavrosine {

// The processors this process may really use: those its affinity mask allows (taskset,
// cpuset), lowered to a cgroup's CPU quota when one is set (a container's --cpus). At least 1.
int UsableCpuCount();

// The CPU quota of the cgroup this process runs in, or of the tightest of its ancestors, in
// whole processors rounded up (a quota of 1.5 processors gives 2); 0 when none is set. Reads
// cgroup v2's cpu.max and v1's cpu.cfs_quota_us, finding both through /proc/self/mountinfo and
// /proc/self/cgroup. `root` is put before every path read, so a test can lay out a tree.
int CgroupCpuLimit(const std::string& root = "");

}  // namespace tavrosine
