// Windows virtual-key codes that the game reads, and their names for scripts and help texts.
#pragma once
#include <string_view>

namespace platform {

enum VirtualKey : int {
  VkBack = 0x08, VkTab = 0x09, VkReturn = 0x0D, VkShift = 0x10, VkControl = 0x11, VkMenu = 0x12,
  VkPause = 0x13, VkEscape = 0x1B, VkSpace = 0x20, VkPrior = 0x21, VkNext = 0x22, VkEnd = 0x23,
  VkHome = 0x24, VkLeft = 0x25, VkUp = 0x26, VkRight = 0x27, VkDown = 0x28, VkInsert = 0x2D,
  VkDelete = 0x2E, VkNumpad0 = 0x60, VkMultiply = 0x6A, VkAdd = 0x6B, VkSubtract = 0x6D,
  VkDecimal = 0x6E, VkDivide = 0x6F, VkF1 = 0x70,
};

// The code for a name ("ESCAPE", "ctrl", "A", "F12", "0x43", "67"), or -1 when unknown.
int virtualKeyFromName(std::string_view name);

}  // namespace platform
