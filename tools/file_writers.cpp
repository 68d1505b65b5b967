// Output files written on the work queue.
#include "tools/file_writers.h"

namespace tool {

// Queues each job with its place in the order added; finish waits for the queue before it reads,
// without the lock, the failure the jobs recorded.
void FileWriters::add(std::function<bool(std::string& error)> job) {
  long order = added_++;
  queue_.add([this, order, job = std::move(job)] {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (failedAt_ >= 0) return;
    }
    std::string error;
    if (job(error)) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // A later job can fail sooner: after job 5, a failure of job 3 replaces its message.
    if (failedAt_ < 0 || order < failedAt_) failedAt_ = order, error_ = error;
  });
}

bool FileWriters::finish(std::string& error) {
  queue_.wait();
  if (failedAt_ < 0) return true;
  error = error_;
  return false;
}

graphics::PngCompression pngCompression(const Args& args) {
  return args.flag("compress") ? graphics::PngCompression::Small : graphics::PngCompression::Fast;
}

}  // namespace tool
