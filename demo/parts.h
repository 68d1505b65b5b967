// The parts of the demo generator, each filling its share of the game's files.
#pragma once
#include <string>

#include "demo/game_files.h"

namespace demo {

bool makeTexts(GameFiles& files, std::string& error);      // definitions, scripts, dialogues, encyclopedia, credits, help
bool makePictures(GameFiles& files, std::string& error);   // title, maps, backdrops, documents' pictures, flat places
bool makePanoramas(GameFiles& files, std::string& error);  // the three panorama places and their sprites
bool makeSprites(GameFiles& files, std::string& error);    // interface, Senet, characters' eyes and mouths
bool makeSounds(GameFiles& files, std::string& error);     // music, sound effects, voices and lip sync
bool makeLogoVideo(GameFiles& files, std::string& error);   // the opening videos
bool makeOpeningVideo(GameFiles& files, std::string& error);
bool makeWalkVideo(GameFiles& files, std::string& error);   // the walk to the quay, played by a zone
bool makeFonts(GameFiles& files, std::string& error);      // the eleven character fonts and the sprite fonts

}  // namespace demo
