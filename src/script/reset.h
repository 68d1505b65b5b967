// The one reset of the scripting subsystem: tables, script, interpreter and dialogue state.
#pragma once

namespace script {

void resetScripting();

}  // namespace script
