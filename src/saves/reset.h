// The one reset of the saves subsystem: slot names, menus, options screen and option values.
#pragma once

namespace saves {

void resetSaves();

}  // namespace saves
