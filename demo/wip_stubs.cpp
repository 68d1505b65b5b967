#include "demo/parts.h"
namespace demo {
bool makePictures(GameFiles&, std::string&) { return true; }
bool makeSprites(GameFiles&, std::string&) { return true; }
bool makeSounds(GameFiles&, std::string&) { return true; }
bool makeVideos(GameFiles&, std::string&) { return true; }
bool makeFonts(GameFiles&, std::string&) { return true; }
}
