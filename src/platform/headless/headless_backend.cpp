// The headless backend's devices.
#include "platform/headless/headless_backend.h"

#include <cstdio>

#include "graphics/png_file.h"
#include "platform/diagnostics.h"
#include "platform/sound_mixer.h"

namespace headless {

HeadlessBackend::HeadlessBackend(Options options) : options_(std::move(options)) {
  if (!options_.outDir.empty()) traceFile_ = std::fopen((options_.outDir + "/trace.txt").c_str(), "w");
  takeDueEvents();
}

HeadlessBackend::~HeadlessBackend() {
  if (traceFile_) std::fclose(traceFile_);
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
  if (options_.capture.count(frame_) && !surface_.empty() && !options_.outDir.empty()) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%05d.png", frame_);
    std::string error;
    auto image = graphics::imageFromPixels(surface_.data(), width_, height_, width_, options_.depth);
    if (!graphics::writePng(options_.outDir + name, image, error)) trace("capture failed: " + error);
  }
  advanceTo(now_ + kFramePeriod);
  lastFrameAt_ = now_;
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
  while (nextScript_ < script.size() && script[nextScript_].frame <= frame_) {
    const ScriptEvent& e = script[nextScript_++];
    using W = platform::WindowEvent;
    switch (e.kind) {
      case ScriptEvent::Move:
        motionX_ += e.a, motionY_ += e.b, mouseX_ += e.a, mouseY_ += e.b;
        break;
      case ScriptEvent::ButtonDown:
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
  now_ = target;
  if (!mixer_) return;
  uint64_t due = now_ * kAudioRate / kCounterFrequency;
  if (due > audioFrames_) mixer_->mix(nullptr, static_cast<size_t>(due - audioFrames_), kAudioRate);
  audioFrames_ = due;
}

bool HeadlessBackend::openAudio(platform::SoundMixer& mixer, int& deviceRate) {
  mixer_ = &mixer;
  audioFrames_ = now_ * kAudioRate / kCounterFrequency;
  deviceRate = kAudioRate;
  return true;
}

void HeadlessBackend::closeAudio() { mixer_ = nullptr; }

bool HeadlessBackend::messageBox(const std::string& caption, const std::string& text, bool okCancel) {
  bool cancel = okCancel && cancels_ > 0;
  if (cancel) --cancels_;
  trace("box [" + caption + "] " + text + (okCancel ? (cancel ? " -> Cancel" : " -> OK") : ""));
  return !cancel;
}

void HeadlessBackend::trace(const std::string& line) {
  std::string out = std::to_string(frame_) + " " + line + "\n";
  if (traceFile_) {
    std::fputs(out.c_str(), traceFile_);
    std::fflush(traceFile_);
  }
  if (options_.echo) std::fputs(out.c_str(), stderr);
}

}  // namespace headless
