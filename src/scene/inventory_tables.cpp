// The tables built into the program: each object's document or picture, the object pictures and
// the clue pictures.
#include "scene/interface.h"

namespace scene {

namespace {

// Looks up what the view button opens for a held object, and names the places shown as object and
// clue pictures. Information of 0x8000 or more carries a picture index in its low part: object 30
// gives 0x8005, and objectPicture(5) is the sixth name, "ALL\\CODE".
struct ObjectEntry {
  uint32_t object, information;
};
constexpr ObjectEntry kObjectInformation[] = {
    {11, 363},    {14, 333},    {15, 3810}, {20, 366},    {23, 0x8000}, {24, 366}, {25, 0x8001},
    {26, 0x8002}, {27, 331},    {28, 332},  {29, 204},    {30, 0x8005}, {35, 333}, {36, 388},
    {37, 389},    {38, 0x8003}, {39, 387},  {40, 0x8006}, {41, 332},    {42, 387}, {48, 0x8004},
    {50, 3811},   {51, 352},    {52, 3814}, {55, 331},
};

// The 0x8000 + k entries above index this order, so moving a name changes what objects show.
const char* const kObjectPictures[] = {"ALL\\HYPOS",    "ALL\\LETTRE", "ALL\\LISTE_NO", "ALL\\OSTRAC_V",
                                       "ALL\\OSTRAC_R", "ALL\\CODE",   "ALL\\D89PAPY"};

const char* const kCluePictures[kClueCount] = {
    "ALL\\S03CART", "ALL\\S06DJED", "ALL\\S06TIT",  "ALL\\S08DJAT",  "ALL\\S40TRUIE", "ALL\\S44PTAH",
    "ALL\\D63CHEV", "ALL\\A21HERI", "ALL\\N03CHAT", "ALL\\N07SENET", "ALL\\RIEN",     "ALL\\RIEN",
    "ALL\\RIEN",    "ALL\\RIEN",    "ALL\\RIEN",    "ALL\\RIEN",
};

}  // namespace

uint32_t objectInformation(uint32_t object) {
  for (const ObjectEntry& e : kObjectInformation)
    if (e.object == object) return e.information;
  return 0;
}

const char* objectPicture(uint32_t k) {
  // Past the table the answer is an empty string, not null, so viewButton can hand it to strcmp.
  return k < sizeof kObjectPictures / sizeof *kObjectPictures ? kObjectPictures[k] : "";
}

const char* cluePicture(uint32_t k) {
  return k < kClueCount ? kCluePictures[k] : "";
}

}  // namespace scene
