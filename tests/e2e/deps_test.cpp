// scripts/deps with stand-ins for dpkg-query, apt-get and sudo: it waits while another install
// holds apt's lock instead of failing at once.
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "support/capture.h"
#include "support/process.h"

namespace {

TEST(Deps, WaitsForAptsLock) {
  testing_support::TempDir bin;
  auto script = [&](const std::string& name, const std::string& body) {
    std::string path = bin.write(name, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
  };
  script("dpkg-query", "exit 1\n");  // every package missing
  script("sudo", "exec \"$@\"\n");
  // The first call of each apt-get command finds the lock held, as during unattended upgrades.
  script("apt-get", "echo \"$@\" >> '" + bin.path() +
                        "/calls'\n"
                        "f='" +
                        bin.path() +
                        "/held-'\"$3\"\n"
                        "if [ ! -e \"$f\" ]; then touch \"$f\"; echo 'E: Could not get lock "
                        "/var/lib/dpkg/lock-frontend' >&2; "
                        "exit 100; fi\n");
  auto run =
      testing_support::runCommand("PATH='" + bin.path() + "':$PATH bash " ZORVAT_SOURCE_DIR "/scripts/deps");
  EXPECT_EQ(run.code, 0) << run.output();
  std::string calls = testing_support::readFileText(bin.path() + "/calls");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 4) << calls;
  EXPECT_NE(calls.find("-o DPkg::Lock::Timeout=300 update"), std::string::npos) << calls;
  EXPECT_NE(calls.find("-o DPkg::Lock::Timeout=300 install -y -q build-essential"), std::string::npos)
      << calls;
  EXPECT_NE(run.err.find("waiting"), std::string::npos) << run.err;
}

}  // namespace
