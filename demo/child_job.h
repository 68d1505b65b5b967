// Work done in a child process while the caller goes on: the video encoder keeps its state in
// the program's globals, so videos are encoded side by side in processes of their own.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace demo {

class ChildJob {
 public:
  // Runs work in a child process (or at once, here, when no process can be made). The work
  // gives bytes, or false with a message.
  using Work = std::function<bool(std::vector<uint8_t>& out, std::string& error)>;
  explicit ChildJob(const Work& work);
  ~ChildJob();
  ChildJob(const ChildJob&) = delete;
  ChildJob& operator=(const ChildJob&) = delete;
  // Waits for the child and gives what its work gave.
  bool result(std::vector<uint8_t>& out, std::string& error);

 private:
  pid_t pid_ = -1;
  int pipe_ = -1;
  bool inlineOk_ = false;
  std::vector<uint8_t> inlineOut_;
  std::string inlineError_;
};

}  // namespace demo
