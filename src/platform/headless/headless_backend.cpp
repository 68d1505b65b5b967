// The headless backend's devices.
#include "platform/headless/headless_backend.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "graphics/png_file.h"
#include "platform/diagnostics.h"
#include "platform/sound_mixer.h"

namespace headless {

// Runs every device from one virtual microsecond clock. Flips, counter reads and waits move it
// through advanceTo, which fires due timers and mixes the sound owed up to that moment. A new
// frame, begun by a flip or by a full period spent waiting, releases the script entries due by
// then into the event queue, motion totals, held buttons and pending Cancels, then checks the
// frame limit. Mixed samples gather in memory until flushSound appends them to the WAV file.
HeadlessBackend::HeadlessBackend(Options options) : options_(std::move(options)) {
  auto open = [&](const std::string& path, const char* mode) {
    FILE* f = std::fopen(path.c_str(), mode);
    if (!f && startError_.empty()) startError_ = path + ": cannot create the file: " + std::strerror(errno);
    return f;
  };
  if (!options_.outDir.empty()) traceFile_ = open(options_.outDir + "/trace.txt", "w");
  if (!options_.soundPath.empty()) soundFile_ = open(options_.soundPath, "wb+");
  // Entries for frame 0 are ready before the first flip.
  takeDueEvents();
}

HeadlessBackend::~HeadlessBackend() {
  if (traceFile_) std::fclose(traceFile_);
  flushSound();
  if (soundFile_) std::fclose(soundFile_);
}

platform::Backend HeadlessBackend::all() { return {this, this, this, this, this}; }

bool HeadlessBackend::openDisplay(int width, int height, int bpp, uint32_t& redMask) {
  if (width <= 0 || height <= 0 || bpp != 16) return false;
  width_ = width;
  height_ = height;
  surface_.assign(static_cast<size_t>(width) * height, 0);
  redMask = options_.depth == 15 ? 0x7C00 : 0xF800;
  return true;
}

void HeadlessBackend::closeDisplay() {
  surface_.clear();
  width_ = height_ = 0;
}

uint16_t* HeadlessBackend::backSurface() { return surface_.empty() ? nullptr : surface_.data(); }

void HeadlessBackend::flip() {
  ++frame_;
  // The count has already gone up, so the first flip is frame 1 in the capture set.
  if (options_.capture.count(frame_) && !surface_.empty() && !options_.outDir.empty()) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%05d.png", frame_);
    std::string error;
    auto image = graphics::imageFromPixels(surface_.data(), width_, height_, width_, options_.depth);
    if (!graphics::writePng(options_.outDir + name, image, error)) trace("capture failed: " + error);
  }
  advanceTo(now_ + kFramePeriod);
  // waitUntil measures from here, so the period just passed is not counted as a second frame.
  lastFrameAt_ = now_;
  flushSound();
  frameBegun();
}

void HeadlessBackend::frameBegun() {
  takeDueEvents();
  if (options_.frameLimit > 0 && frame_ >= options_.frameLimit) {
    trace("frames done");
    platform::exitProcess(0);
  }
}

void HeadlessBackend::takeDueEvents() {
  auto& script = options_.script;
  // Entries are taken strictly in list order: one with a later frame number holds back those
  // behind it, so the script must be sorted by frame.
  while (nextScript_ < script.size() && script[nextScript_].frame <= frame_) {
    const ScriptEvent& e = script[nextScript_++];
    using W = platform::WindowEvent;
    switch (e.kind) {
      case ScriptEvent::Move:
        // Two separate totals, because takeMotion and takeMouseMotion each reset only their own.
        motionX_ += e.a, motionY_ += e.b, mouseX_ += e.a, mouseY_ += e.b;
        break;
      case ScriptEvent::ButtonDown:
        // The held state changes at once, while the matching event waits in the queue until it is
        // taken.
        held_ |= 1u << e.a;
        queue_.push_back({W::ButtonDown, e.a});
        break;
      case ScriptEvent::ButtonUp:
        held_ &= ~(1u << e.a);
        queue_.push_back({W::ButtonUp, e.a});
        break;
      case ScriptEvent::KeyDown: queue_.push_back({W::KeyDown, e.a}); break;
      case ScriptEvent::KeyUp: queue_.push_back({W::KeyUp, e.a}); break;
      case ScriptEvent::Cancel: ++cancels_; break;
      case ScriptEvent::Minimise: queue_.push_back({W::Minimise, 0}); break;
      case ScriptEvent::Restore: queue_.push_back({W::Activate, 0}); break;
      case ScriptEvent::Close: queue_.push_back({W::Close, 0}); break;
    }
  }
}

bool HeadlessBackend::nextEvent(platform::WindowEvent& event) {
  if (queue_.empty()) return false;
  event = queue_.front();
  queue_.pop_front();
  // The window state follows the event when the game takes it, not when the script releases it.
  if (event.kind == platform::WindowEvent::Minimise) minimised_ = true;
  if (event.kind == platform::WindowEvent::Activate) minimised_ = false;
  return true;
}

void HeadlessBackend::takeMotion(int& dx, int& dy) {
  dx = motionX_, dy = motionY_;
  motionX_ = motionY_ = 0;
}

void HeadlessBackend::takeMouseMotion(int& dx, int& dy) {
  dx = mouseX_, dy = mouseY_;
  mouseX_ = mouseY_ = 0;
}

uint64_t HeadlessBackend::counter() {
  // Reading moves time on by 10 ticks, so a loop that only polls the clock still comes to its end.
  advanceTo(now_ + kReadStep);
  return now_;
}

uint32_t HeadlessBackend::tickCount() { return static_cast<uint32_t>(counter() / (kCounterFrequency / 1000)); }

void HeadlessBackend::waitUntil(uint64_t target) {
  if (target > now_) advanceTo(target);
  // Waiting without presenting still lets frames go by, so scripted input reaches a waiting game.
  while (now_ - lastFrameAt_ >= kFramePeriod) {
    ++frame_;
    lastFrameAt_ += kFramePeriod;
    frameBegun();
  }
}

void HeadlessBackend::advanceTo(uint64_t target) {
  // Timers fire at their own moments on the way, in the order they are due; a callback that reads
  // the clock moves it on without firing timers again from inside.
  while (!firing_) {
    Timer* next = nullptr;
    for (auto& t : timers_)
      if (t.due <= target && (!next || t.due < next->due)) next = &t;
    if (!next) break;
    // A timer may already be overdue after a callback moved the clock on; time never steps back to
    // its due moment.
    now_ = next->due > now_ ? next->due : now_;
    // Set before the callback runs, since the callback may start or stop timers and so leave this
    // pointer invalid.
    next->due += next->period;
    catchUpAudio();
    firing_ = true;
    next->callback(next->user);
    firing_ = false;
  }
  if (target > now_) now_ = target;
  catchUpAudio();
}

void HeadlessBackend::catchUpAudio() {
  if (!mixer_) return;
  // Worked out from the total time so that rounding never adds up: 16,667 ticks give 367 frames,
  // 33,334 give 735, so the second step mixes 368.
  uint64_t due = now_ * kAudioRate / kCounterFrequency;
  if (due > audioFrames_) {
    size_t frames = static_cast<size_t>(due - audioFrames_);
    if (soundFile_) {
      size_t at = soundPending_.size();
      // Two samples per frame, left and right; mix writes into the part just added.
      soundPending_.resize(at + frames * 2, 0);
      mixer_->mix(soundPending_.data() + at, frames, kAudioRate);
    } else {
      mixer_->mix(nullptr, frames, kAudioRate);
    }
  }
  audioFrames_ = due;
}

namespace {
void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
}  // namespace

void HeadlessBackend::flushSound() {
  // The samples so far, then a header that counts them, so the file is whole at any moment.
  if (!soundFile_) return;
  std::vector<uint8_t> bytes(soundPending_.size() * 2);
  for (size_t i = 0; i < soundPending_.size(); ++i) {
    bytes[i * 2] = static_cast<uint8_t>(soundPending_[i] & 0xFF);
    // The cast to unsigned keeps the sign out of the shift; low byte first is the order WAV needs.
    bytes[i * 2 + 1] = static_cast<uint8_t>(static_cast<uint16_t>(soundPending_[i]) >> 8);
  }
  soundPending_.clear();
  std::fseek(soundFile_, 0, SEEK_END);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), soundFile_);
  soundBytes_ += static_cast<uint32_t>(bytes.size());
  uint8_t header[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                        1,   0,   2,   0,   0, 0, 0, 0, 0,   0,   0,   0,   4,   0,   16,  0,   'd', 'a', 't', 'a'};
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 gives 36, plus the
  // samples.
  put32(header + 4, 36 + soundBytes_);
  put32(header + 24, kAudioRate);
  // Bytes per second: 2 channels of 2 bytes make 4 per frame, so 88,200.
  put32(header + 28, kAudioRate * 4);
  put32(header + 40, soundBytes_);
  std::fseek(soundFile_, 0, SEEK_SET);
  std::fwrite(header, 1, sizeof header, soundFile_);
  std::fflush(soundFile_);
}

int HeadlessBackend::startTimer(uint32_t periodMs, void (*callback)(void*), void* user) {
  // A millisecond is 1,000 ticks, so a 10 ms timer has a period of 10,000. The period must not be
  // 0, or advanceTo would never get past the timer.
  uint64_t period = static_cast<uint64_t>(periodMs) * (kCounterFrequency / 1000);
  timers_.push_back({nextTimerId_, period, now_ + period, callback, user});
  return nextTimerId_++;
}

void HeadlessBackend::stopTimer(int id) {
  std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

bool HeadlessBackend::openAudio(platform::SoundMixer& mixer, int& deviceRate) {
  mixer_ = &mixer;
  // Puts the header into the new file before any sample is mixed. Without it the first samples
  // would start at offset 0 and the header would overwrite them.
  if (soundFile_) flushSound();
  // Sound is owed only from this moment; the time before opening is not mixed.
  audioFrames_ = now_ * kAudioRate / kCounterFrequency;
  deviceRate = kAudioRate;
  return true;
}

void HeadlessBackend::closeAudio() {
  flushSound();
  mixer_ = nullptr;
}

bool HeadlessBackend::messageBox(const std::string& caption, const std::string& text, bool okCancel) {
  // One scripted Cancel answers one OK/Cancel box; a single-button box leaves it for later.
  bool cancel = okCancel && cancels_ > 0;
  if (cancel) --cancels_;
  std::string line = "box [" + caption + "] " + text + (okCancel ? (cancel ? " -> Cancel" : " -> OK") : "");
  trace(line);
  if (!options_.echo) std::fprintf(stderr, "zorvat-headless: %s\n", line.c_str());
  return !cancel;
}

void HeadlessBackend::trace(const std::string& line) {
  // exitProcess ends without running the destructor, so the last samples must be written here.
  if (line.rfind("exit ", 0) == 0) flushSound();  // the process ends next
  std::string out = std::to_string(frame_) + " " + line + "\n";
  if (traceFile_) {
    std::fputs(out.c_str(), traceFile_);
    std::fflush(traceFile_);
  }
  if (options_.echo) std::fputs(out.c_str(), stderr);
}

}  // namespace headless
