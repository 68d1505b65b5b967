// Where things stand on the demo's flat screens (maps, the niche), shared by the pictures that
// paint them and the scripts whose zones point at them; screen pixels, 640 x 480.
#pragma once

namespace demo {

struct ScreenBox {
  int x, y, w, h;
};

// The maps: the quay by the river (west), the temple's court (centre), the village (north-east).
constexpr ScreenBox kMapQuay{88, 186, 110, 92};
constexpr ScreenBox kMapCourt{318, 150, 136, 136};
constexpr ScreenBox kMapVillage{478, 40, 140, 100};

// The niche of the sanctuary: the seal on its cushion, the chest, the way back.
constexpr ScreenBox kNicheSeal{286, 262, 72, 46};
constexpr ScreenBox kNicheCushion{270, 280, 104, 36};
constexpr ScreenBox kNicheChest{170, 330, 300, 110};
constexpr ScreenBox kNicheBack{0, 448, 639, 31};

// Senet remarks, by number (the board game names them).
constexpr const char* kSenetRemarks[13] = {"mpa4504", "mpa4505", "mpa4506", "mpa4507", "mpa4508",
                                           "mpa4509", "mpa4510", "mpa4511", "mpa4512", "mca4591",
                                           "mcb4592", "mcc4593", "mcd4594"};

}  // namespace demo
