// Output files written on every core for the commands that write many (frames, sprite sheets),
// and the PNG compression that --compress asks for.
#pragma once
#include <functional>
#include <mutex>
#include <string>

#include "graphics/png_file.h"
#include "platform/work_pool.h"
#include "tools/command.h"

namespace tool {

// Jobs that each write one file, run several at once in the order added. After a failure the
// jobs not yet started are skipped; finish() reports the failure that comes first in that order.
// What a job writes must not depend on the others, so the files do not depend on the threads.
class FileWriters {
 public:
  // job gives false with a message on failure.
  void add(std::function<bool(std::string& error)> job);
  // Waits for every job; false with the first failure's message.
  bool finish(std::string& error);

 private:
  platform::WorkQueue queue_;
  std::mutex mutex_;
  long added_ = 0;
  long failedAt_ = -1;  // the order of the first job that failed
  std::string error_;
};

// --compress: small PNG files, slowly; otherwise fast ones.
graphics::PngCompression pngCompression(const Args& args);

}  // namespace tool
