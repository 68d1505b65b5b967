// Test helpers: catch the process end as an exception, record message boxes and trace lines, and
// make temporary folders. Header-only, shared by every test program.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/diagnostics.h"

namespace testing_support {

// Thrown instead of ending the process.
struct ProcessExit {
  int code;
};

struct Box {
  std::string caption, text;
  bool okCancel;
};

// Installs a dialog backend that records boxes and trace lines (answering OK, or Cancel when
// cancel is set) and turns exitProcess into a ProcessExit exception. Restores on destruction.
class Capture : public platform::DialogBackend {
 public:
  Capture() {
    saved_ = platform::backend();
    platform::Backend b = saved_;
    b.dialogs = this;
    platform::installBackend(b);
    platform::setExitHandler([](int code) { throw ProcessExit{code}; });
  }
  ~Capture() override {
    platform::installBackend(saved_);
    platform::setExitHandler(nullptr);
  }
  bool messageBox(const std::string& caption, const std::string& text, bool okCancel) override {
    boxes.push_back({caption, text, okCancel});
    return !cancel;
  }
  void trace(const std::string& line) override { lines.push_back(line); }

  std::vector<Box> boxes;
  std::vector<std::string> lines;
  bool cancel = false;

 private:
  platform::Backend saved_;
};

// A fresh empty folder below the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "zorvat-test-XXXXXX").string();
    path_ = ::mkdtemp(templ.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  // Writes a file below the folder (making its folders) and returns its full path.
  std::string write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path p = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

 private:
  std::string path_;
};

}  // namespace testing_support
