// The option values, the configuration file's reading and writing, and their reset.
#include "saves/options.h"

#include <string>

#include "audio/sound_control.h"
#include "panorama/view_options.h"
#include "platform/diagnostics.h"
#include "saves/config_file.h"
#include "saves/game_files.h"

namespace saves {

// Moves the options between their globals and the configuration file, with OptionValues as the
// form in between. A missing or short file leaves the globals as they are, and a failed write is
// only traced. Reading also sets the music switch in audio, which is derived from the music option
// and not stored.
uint32_t subtitlesOption = 0;
uint32_t musicOption = 0;
uint32_t helpOption = 0;
int32_t transitionStyle = 1;

namespace {
std::string valuesText() {
  return std::to_string(panorama::viewSpeedOption) + " " + std::to_string(subtitlesOption) + " " +
         std::to_string(musicOption) + " " + std::to_string(helpOption);
}
}  // namespace

void readConfiguration() {
  std::vector<uint8_t> bytes;
  OptionValues values;
  // A longer file is accepted too: at most 21 bytes are read and the first 20 are used.
  if (!readGameFile(kConfigurationName, kConfigurationBytes, bytes) ||
      !parseConfiguration(bytes.data(), bytes.size(), values))
    return;
  panorama::viewSpeedOption = int32_t(values.viewSpeed);
  subtitlesOption = values.subtitles;
  musicOption = values.music;
  helpOption = values.help;
  // Inverts the option: 0 - 1 wraps to all ones, whose low bit is 1 (on), while 1 - 1 gives 0
  // (off).
  audio::musicEnabled = int32_t((musicOption - 1) & 1);
  platform::trace("config read " + valuesText());
}

void writeConfiguration() {
  OptionValues values;
  values.viewSpeed = uint32_t(panorama::viewSpeedOption);
  values.subtitles = subtitlesOption;
  values.music = musicOption;
  values.help = helpOption;
  std::string error;
  if (writeGameFile(kConfigurationName, configurationBytes(values), error))
    platform::trace("config write " + valuesText());
  else
    platform::trace("config write failed");
}

void resetOptions() {
  panorama::viewSpeedOption = 0;
  subtitlesOption = musicOption = helpOption = 0;
  transitionStyle = 1;
}

}  // namespace saves
