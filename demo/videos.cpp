// The demo's videos: the studio's sign ("logo"), the flight over the river to the temple with the
// game's title ("r1"), both at start-up, and the walk from the court to the quay ("chemin"),
// played by a zone; each with its sound track.
#include "demo/dmath.h"
#include "demo/painting.h"
#include "demo/parts.h"
#include "demo/synth.h"
#include "demo/world.h"
#include "video/hnm_writer.h"

namespace demo {

namespace {

constexpr int kFps = video::videoFramesPerSecond;
const video::VideoOptions kOptions = [] {
  video::VideoOptions o;
  o.quality = 60;
  return o;
}();

// A small render grown to the full screen (a softer picture, four times quicker).
Image renderFrame(const Scene& s, Vec eye, double yaw, double pitch) {
  return renderView(s, eye, yaw, pitch, 70, 320, 240, 1).upscale2();
}

double ease(double t) { return t * t * (3 - 2 * t); }

void fade(Image& img, double k) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.set(x, y, img.at(x, y) * k);
}

std::vector<int16_t> soundTrack(double seconds, const std::function<void(Track&)>& mix) {
  Track t(seconds);
  mix(t);
  return t.clip(0.8);
}

std::vector<uint8_t> logoVideo() {
  const int frames = 3 * kFps;
  video::VideoWriter w(kOptions, soundTrack(3.2, [](Track& t) {
    t.add(0, chime(3.0), 0.6);
    std::vector<double> swell(size_t(3.0 * kRate));
    for (size_t i = 0; i < swell.size(); ++i) {
      double x = i / double(kRate);
      swell[i] = (sineAt(x * 73.4) + 0.5 * sineAt(x * 110.0)) * clamp01(x / 1.5) * clamp01((3.0 - x) / 0.6);
    }
    t.add(0, swell, 0.5);
  }));
  for (int f = 0; f < frames; ++f) {
    double t = f / double(frames - 1);
    Image img(640, 480);
    verticalGradient(img, 0, 480, rgb(8, 10, 24), rgb(40, 26, 18));
    // A sun disc rising over a line of horizon, its rays, the name.
    double rise = ease(clamp01(t * 1.6));
    double cy = 300 - 90 * rise;
    for (int k = 0; k < 16; ++k) {
      double a = k * kTwoPi / 16 + t * 0.4;
      strokeLine(img, 320 + 70 * dcos(a), cy + 70 * dsin(a), 320 + 170 * dcos(a), cy + 170 * dsin(a), 3,
                 rgb(236, 196, 96), 0.25 * rise);
    }
    fillEllipse(img, 320, cy, 62, 62, rgb(240, 170, 60), rise, 8);
    fillEllipse(img, 320, cy, 48, 48, rgb(255, 220, 120), rise);
    fillRect(img, 0, 300, 640, 480, rgb(20, 14, 10));
    strokeLine(img, 60, 300, 580, 300, 2, rgb(236, 196, 96), 0.8);
    double name = clamp01((t - 0.35) * 3);
    drawText(img, Face::SerifBold, 56, 320, 390, "ZORVAT", rgb(236, 196, 96), 1, name);
    drawText(img, Face::Serif, 20, 320, 430, "présente", rgb(220, 210, 190), 1, clamp01((t - 0.6) * 4));
    if (t > 0.85) fade(img, 1 - (t - 0.85) / 0.15);
    w.addFrame(toRgb565(img).data());
  }
  return w.finish();
}

std::vector<uint8_t> openingVideo() {
  const double seconds = 5;
  const int frames = int(seconds * kFps);
  video::VideoWriter w(kOptions, soundTrack(seconds + 0.3, [&](Track& t) {
    t.add(0, wind(seconds + 0.2, 3), 0.6);
    std::vector<int16_t> m = musicPiece(4, seconds, 44);
    std::vector<double> music(m.begin(), m.end());
    for (double& v : music) v /= 32767;
    t.add(0, music, 0.9);
  }));
  Scene s = buildWorld({});
  for (int f = 0; f < frames; ++f) {
    // Rising slowly in the court before the pylon, the gate's light below.
    double t = ease(f / double(frames - 1));
    Vec eye = {mix(1.5, 0, t), mix(1.7, 8.5, t), mix(8, 6, t)};
    double yaw = mix(186, 180, t) * kPi / 180, pitch = mix(10, -12, t) * kPi / 180;
    Image img = renderFrame(s, eye, yaw, pitch);
    double title = clamp01((f / double(frames) - 0.55) * 4);
    if (title > 0) {
      shadeRect(img, 0, 40, 640, 150, rgb(0, 0, 0), 0.35 * title);
      drawText(img, Face::SerifBold, 50, 320, 110, "La Lampe du Scribe", rgb(236, 196, 96), 1, title);
    }
    if (f < 8) fade(img, f / 8.0);
    w.addFrame(toRgb565(img).data());
  }
  return w.finish();
}

// The walk to the quay. Its middle frame has no sound (a step's pause); the file outgrows the
// player's 512 KiB ring, so frames wrap around it.
std::vector<uint8_t> walkVideo() {
  const double seconds = 5.5;
  const int frames = int(seconds * kFps);
  video::VideoOptions o = kOptions;
  o.quality = 70;
  o.keyframeInterval = 15;
  video::VideoWriter w(o, soundTrack(seconds + 0.3, [&](Track& t) {
    t.add(0, footsteps(seconds, 0.42, 9), 0.9);
    t.add(0, wind(seconds + 0.2, 10), 0.35);
  }));
  Scene s = buildWorld({});
  for (int f = 0; f < frames; ++f) {
    double t = f / double(frames - 1);
    double x = mix(-7, -34, ease(t));
    Vec eye = {x, 1.65 + 0.04 * dsin(t * 38), 0.4 * dsin(t * 4)};
    double yaw = (270 + 6 * dsin(t * 5)) * kPi / 180;
    Image img = renderFrame(s, eye, yaw, -2 * kPi / 180);
    w.addFrame(toRgb565(img).data(), f != frames / 2);
  }
  return w.finish();
}

}  // namespace

bool makeLogoVideo(GameFiles& files, std::string&) {
  files.add("HNM/logo.hns", logoVideo());
  return true;
}

bool makeOpeningVideo(GameFiles& files, std::string&) {
  files.add("HNM/r1.hns", openingVideo());
  return true;
}

bool makeWalkVideo(GameFiles& files, std::string& error) {
  std::vector<uint8_t> walk = walkVideo();
  if (walk.size() <= 524288) {
    error = "the walk to the quay came out at " + std::to_string(walk.size()) + " bytes, not more than the ring's 524,288";
    return false;
  }
  files.add("HNM/chemin.hns", std::move(walk));
  return true;
}

}  // namespace demo
