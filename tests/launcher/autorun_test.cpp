// The autorun program end to end: a disc folder, a configuration folder and a drive folder per
// case, with shell scripts standing for the game and the installer that record how they started.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

#include "support/capture.h"
#include "support/process.h"

using testing_support::TempDir;

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

struct Launch {
  TempDir disc, config, drive, records;

  Launch() {
    // Programs the launcher starts and leaves behind become ours, so run() can wait for them.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  }

  void autorunInf(const std::string& app, const std::string& install) {
    disc.write("AutoRun.Inf", "[autorun]\r\nopen=autorun\r\nApp=" + app + "\r\nInstall=" + install + "\r\n");
  }
  void gameIni(const std::string& name, const std::string& path) {
    config.write("zorvat/" + name, "[INSTALL]\r\npath=" + path + "\r\n");
  }
  // A script at dir/relative that records its folder, its own path and its arguments under tag.
  std::string stand_in(const TempDir& dir, const std::string& relative, const std::string& tag) {
    std::string file = records.path() + "/" + tag;
    // The record path is pasted between single quotes in the script, so it must not contain one.
    // The redirection creates the file as soon as the script runs, and pwd -P prints the folder
    // with symbolic links resolved.
    std::string path =
        dir.write(relative, "#!/bin/sh\n{ pwd -P; printf '%s\\n' \"$0\" \"$@\"; } > '" + file + "'\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }
  // The recorded lines (folder, program, arguments...), or nothing when tag never started.
  std::optional<Lines> record(const std::string& tag) const {
    std::ifstream in(records.path() + "/" + tag);
    if (!in) return std::nullopt;
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  bool nothingStarted() const { return fs::is_empty(records.path()); }

  // Runs autorun in the disc folder and waits for it and every program it started; returns its
  // exit code.
  int run(const std::vector<std::string>& args = {}) {
    // These two come from the case, and inherited values are dropped below, for other drive
    // letters too. With duplicate names it would be unclear which one the program reads.
    Lines env = {"XDG_CONFIG_HOME=" + config.path(), "ZORVAT_DRIVE_C=" + drive.path()};
    for (char** e = environ; *e; ++e) {
      std::string_view v = *e;
      if (!v.starts_with("XDG_CONFIG_HOME=") && !v.starts_with("ZORVAT_DRIVE_")) env.emplace_back(v);
    }
    std::string program = ZORVAT_BUILD_DIR "/autorun";
    std::vector<char*> argv = {program.data()}, envp;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Take the pointers only once env is complete: adding a string later could move the others and
    // leave envp pointing at freed memory.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(disc.path().c_str()) == 0) ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Programs left behind by autorun are reparented to this process, so waiting for any child
    // collects them too. The loop retries after an interrupted call and ends when waitpid fails
    // because no child is left.
    while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// The scripts record pwd -P, so an expected folder needs its symbolic links resolved as well.
// Throws if the folder does not exist.
std::string canonical(const std::string& path) {
  return fs::canonical(path).string();
}

TEST(Autorun, StartsTheInstalledGameFromItsOwnFolder) {
  struct Case {
    const char *app, *iniName, *gameFile;
    std::string path;    // the INI's "Path"; "@" stands for the drive folder's host path
    std::string folder;  // the game's folder below the drive folder
  } cases[] = {
      {"ZORVAT.EXE", "ZORVAT.INI", "ZORVAT.EXE", "C:\\Games\\Zorvat", "Games/Zorvat"},
      {"zorvat.exe", "Zorvat.ini", "Zorvat.Exe", "c:\\GAMES\\zorvat\\", "Games/Zorvat"},
      {"ZORVAT", "zorvat.INI", "zorvat", "C:/Games/Zorvat/", "Games/Zorvat"},
      {"GAME.V2.EXE", "GAME.V2.INI", "GAME.V2.EXE", "C:\\", ""},
      {"ZORVAT.EXE", "ZORVAT.INI", "ZORVAT.EXE", "@/Jeux/Zorvat", "Jeux/Zorvat"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.path);
    Launch l;
    std::string path = c.path[0] == '@' ? l.drive.path() + c.path.substr(1) : c.path;
    std::string folder = l.drive.path() + (c.folder.empty() ? "" : "/" + c.folder);
    l.autorunInf(c.app, "SETUP.EXE");
    l.gameIni(c.iniName, path);
    std::string game = l.stand_in(l.drive, (c.folder.empty() ? "" : c.folder + "/") + c.gameFile, "game");
    l.stand_in(l.disc, "SETUP.EXE", "installer");
    EXPECT_EQ(l.run(), 18);
    // Exactly two lines: the game gets no arguments, and its path has the spelling found on disk,
    // not that of the INI file.
    EXPECT_EQ(l.record("game"), (Lines{canonical(folder), game}));
    EXPECT_FALSE(l.record("installer"));
  }
}

TEST(Autorun, StartsTheInstallerWhenTheGameIsNotInstalled) {
  std::string deep = std::string(90, 'a') + "/" + std::string(90, 'b') + "/" + std::string(70, 'c');
  struct Case {
    const char* name;
    std::optional<std::string> path;  // nothing: no INI file
    std::string gameFolder;           // below the drive folder; empty: no game program
  } cases[] = {
      {"no INI file", std::nullopt, ""},
      {"empty Path", "", "Games"},
      {"game folder deleted", "C:\\Games\\Zorvat", ""},
      {"Path and App too long", "C:\\" + deep, deep},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Launch l;
    l.autorunInf("ZORVAT.EXE", "Setup\\SETUP.EXE");
    if (c.path) l.gameIni("ZORVAT.INI", *c.path);
    if (!c.gameFolder.empty()) l.stand_in(l.drive, c.gameFolder + "/ZORVAT.EXE", "game");
    std::string installer = l.stand_in(l.disc, "SETUP/setup.exe", "installer");
    EXPECT_EQ(l.run(), 18);
    EXPECT_FALSE(l.record("game"));
    EXPECT_EQ(l.record("installer"), (Lines{canonical(l.disc.path()), installer}));
  }
}

TEST(Autorun, StartsTheInstallCommandLineWithoutAShell) {
  struct Case {
    const char* install;
    Lines args;
  } cases[] = {
      {R"("Setup Disk\Setup.exe" /lang FR "two words" a\"b)", {"/lang", "FR", "two words", "a\"b"}},
      {R"(Setup Disk\Setup.exe)", {}},  // the whole value names the file
      {R"(".\setup disk\SETUP.EXE" ; touch pwned $(touch pwned) `touch pwned` > out)",
       {";", "touch", "pwned", "$(touch", "pwned)", "`touch", "pwned`", ">", "out"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.install);
    Launch l;
    l.autorunInf("ZORVAT.EXE", c.install);
    std::string installer = l.stand_in(l.disc, "Setup Disk/Setup.exe", "installer");
    EXPECT_EQ(l.run(), 18);
    Lines expected = {canonical(l.disc.path()), installer};
    expected.insert(expected.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(l.record("installer"), expected);
    // A shell would run touch and open the redirection in the disc folder, the installer's working
    // folder, so either file appearing there would show that one was involved.
    EXPECT_FALSE(fs::exists(l.disc.path() + "/pwned"));
    EXPECT_FALSE(fs::exists(l.disc.path() + "/out"));
  }
}

TEST(Autorun, TheLockFileStopsTheGameOnlyWhileAnotherProcessHoldsIt) {
  enum Hold { Unlocked, Flock, SharedFlock, FcntlLock, OnTheDisc };
  struct Case {
    const char* name;
    Hold hold;
    bool started;
  } cases[] = {
      {"lock file not held", Unlocked, true},
      {"flock held", Flock, false},
      {"shared flock held", SharedFlock, false},
      {"fcntl lock held", FcntlLock, false},
      {"held lock in the disc folder", OnTheDisc, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Launch l;
    l.autorunInf("Zorvat.v2.exe", "SETUP.EXE");
    l.gameIni("ZORVAT.V2.INI", "C:\\Zorvat");
    std::string game = l.stand_in(l.drive, "Zorvat/ZORVAT.V2.EXE", "game");
    l.stand_in(l.disc, "SETUP.EXE", "installer");
    const TempDir& lockDir = c.hold == OnTheDisc ? l.disc : l.drive;
    std::string lock = lockDir.write(c.hold == OnTheDisc ? "ZORVAT.V2.LCK" : "Zorvat/ZORVAT.V2.LCK", "");
    // O_CLOEXEC matters because a flock belongs to the open file, which fork shares: without it
    // autorun would inherit the descriptor and hold the lock itself. The fcntl write lock needs
    // write access.
    int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    if (c.hold == Flock || c.hold == OnTheDisc) {
      ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    }
    // A shared lock conflicts only with an exclusive request, so this case fails if the program
    // merely tries for a shared one.
    if (c.hold == SharedFlock) {
      ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    }
    if (c.hold == FcntlLock) {
      // The zeroed start and length cover the file to its end, however long, so the empty file can
      // be locked too.
      struct flock lk = {};
      lk.l_type = F_WRLCK;
      lk.l_whence = SEEK_SET;
      ASSERT_EQ(::fcntl(fd, F_SETLK, &lk), 0);
    }
    EXPECT_EQ(l.run(), 18);
    ::close(fd);
    if (c.started)
      EXPECT_EQ(l.record("game"), (Lines{canonical(l.drive.path() + "/Zorvat"), game}));
    else
      EXPECT_TRUE(l.nothingStarted());
  }
}

TEST(Autorun, StartsNothingWithoutAutorunInfOrItsInstaller) {
  Launch missingInf;
  // Without autorun.inf App is empty, and an empty name plus .INI gives this file; its presence
  // must not lead to a start.
  missingInf.gameIni(".INI", "C:\\");
  missingInf.stand_in(missingInf.disc, "SETUP.EXE", "installer");
  EXPECT_EQ(missingInf.run(), 18);
  EXPECT_TRUE(missingInf.nothingStarted());

  Launch missingInstaller;
  missingInstaller.autorunInf("ZORVAT.EXE", "SETUP.EXE /q");
  EXPECT_EQ(missingInstaller.run(), 18);
  EXPECT_TRUE(missingInstaller.nothingStarted());

  // Folders where the two files are expected read as files without the keys.
  Launch folders;
  fs::create_directories(folders.disc.path() + "/autorun.inf");
  EXPECT_EQ(folders.run(), 18);
  fs::remove(folders.disc.path() + "/autorun.inf");
  folders.autorunInf("ZORVAT.EXE", "SETUP.EXE");
  fs::create_directories(folders.config.path() + "/zorvat/ZORVAT.INI");
  folders.stand_in(folders.disc, "SETUP.EXE", "installer");
  EXPECT_EQ(folders.run(), 18);
  EXPECT_TRUE(folders.record("installer").has_value());
}

TEST(Autorun, HelpExplainsItselfAndStartsNothing) {
  Launch l;
  l.autorunInf("ZORVAT.EXE", "SETUP.EXE");
  l.stand_in(l.disc, "SETUP.EXE", "installer");
  // The folder is a working disc, so ignoring --help would start the installer and leave a record.
  auto run = testing_support::runCommand("cd '" + l.disc.path() + "' && " ZORVAT_BUILD_DIR "/autorun --help");
  EXPECT_EQ(run.code, 0);
  const std::string& text = run.out;
  EXPECT_NE(text.find("autorun.inf"), std::string::npos);
  EXPECT_NE(text.find("exit code 18"), std::string::npos);
  EXPECT_TRUE(l.nothingStarted());
}

}  // namespace
