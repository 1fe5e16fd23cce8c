// The processor count a batch sizes its threads by, from cgroup trees laid out as the kernel
// shows them.
#include "platform/cpu_count.h"

#include <gtest/gtest.h>
#include <sched.h>

#include "support/temp_dir.h"

namespace tavrosine {
namespace {

using testing::TempDir;

// A cgroup2 mountinfo line. Its fourth field "/" is the mount's root, its fifth field
// "/sys/fs/cgroup" is the mount point, and the type follows the "-" separator.
constexpr const char* kV2Mount =
    "30 25 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n";
// Two cgroup v1 hierarchies. The cpu controller shares one mount with cpuacct, as the super
// options "cpu,cpuacct" show.
constexpr const char* kV1Mounts =
    "33 32 0:30 / /sys/fs/cgroup/cpu,cpuacct rw - cgroup cgroup rw,cpu,cpuacct\n"
    "36 32 0:33 / /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n";

// Each case builds a fake root holding proc/self/mountinfo, proc/self/cgroup and the cgroup
// control files. The expected result is the quota divided by the period, rounded up, with 0
// meaning no limit. For example, 250000 over 100000 is 2.5, which gives 3. Where both a cgroup and
// its ancestor have limits, the smaller one wins.
TEST(CgroupCpuLimit, ReadsTheQuotaOfTheProcessesCgroupAndItsAncestors) {
  struct Case {
    const char* name;
    std::string mountinfo;
    std::string proc_cgroup;
    std::vector<std::pair<std::string, std::string>> files;  // below the fake root
    int expected;
  } cases[] = {
      {"v2 without a limit",
       kV2Mount,
       "0::/job\n",
       {{"sys/fs/cgroup/job/cpu.max", "max 100000\n"}},
       0},
      {"v2 quota of one and a half processors rounds up",
       kV2Mount,
       "0::/job\n",
       {{"sys/fs/cgroup/job/cpu.max", "150000 100000\n"}},
       2},
      {"v2 limit on an ancestor holds below it",
       kV2Mount,
       "0::/slice/job\n",
       {{"sys/fs/cgroup/slice/cpu.max", "100000 100000\n"},
        {"sys/fs/cgroup/slice/job/cpu.max", "max 100000\n"}},
       1},
      {"the tightest of several wins",
       kV2Mount,
       "0::/slice/job\n",
       {{"sys/fs/cgroup/slice/cpu.max", "300000 100000\n"},
        {"sys/fs/cgroup/slice/job/cpu.max", "200000 100000\n"}},
       2},
      {"v1 cfs quota, controllers mounted together",
       kV1Mounts,
       "4:memory:/docker/abc\n3:cpu,cpuacct:/docker/abc\n",
       {{"sys/fs/cgroup/cpu,cpuacct/docker/abc/cpu.cfs_quota_us", "400000\n"},
        {"sys/fs/cgroup/cpu,cpuacct/docker/abc/cpu.cfs_period_us", "100000\n"}},
       4},
      {"v1 quota -1 is no limit",
       kV1Mounts,
       "3:cpu,cpuacct:/\n",
       {{"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_quota_us", "-1\n"},
        {"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_period_us", "100000\n"}},
       0},
      // Inside a container the mount's root is the container's own cgroup.
      {"mount root is the process's cgroup",
       "30 25 0:26 /docker/abc /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n",
       "0::/docker/abc\n",
       {{"sys/fs/cgroup/cpu.max", "250000 100000\n"}},
       3},
      {"no cgroup file system at all", "21 1 8:1 / / rw - ext4 /dev/sda1 rw\n", "0::/\n", {}, 0},
  };
  for (const Case& c : cases) {
    // A fresh folder per case keeps one case's files from answering another case's lookups.
    TempDir root;
    root.Write("proc/self/mountinfo", c.mountinfo);
    root.Write("proc/self/cgroup", c.proc_cgroup);
    for (const auto& [path, text] : c.files) root.Write(path, text);
    std::string folder = root.Folder();
    // Folder() ends with a separator, and the root is passed without it.
    folder.pop_back();
    EXPECT_EQ(CgroupCpuLimit(folder), c.expected) << c.name;
  }
}

// Only the bounds are checked, since the machine's real cgroup limit is not under the test's
// control. The count must be at least 1 and at most the CPUs in this thread's affinity mask.
TEST(UsableCpuCount, NeverMoreThanTheAffinityAllows) {
  cpu_set_t allowed;
  // A pid of 0 asks for the calling thread's mask.
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  EXPECT_GE(UsableCpuCount(), 1);
  EXPECT_LE(UsableCpuCount(), CPU_COUNT(&allowed));
}

}  // namespace
}  // namespace tavrosine
