// The one reset of the scripting subsystem.
#include "script/reset.h"

#include "script/definitions.h"
#include "script/dialogue.h"
#include "script/interpreter.h"
#include "script/location_script.h"

namespace script {

void resetScripting() {
  resetDefinitions();
  resetLocationScript();
  resetInterpreter();
  resetDialogue();
}

}  // namespace script
