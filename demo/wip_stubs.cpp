#include "demo/parts.h"
namespace demo {
bool makeSounds(GameFiles&, std::string&) { return true; }
bool makeVideos(GameFiles&, std::string&) { return true; }
bool makeFonts(GameFiles&, std::string&) { return true; }
}
