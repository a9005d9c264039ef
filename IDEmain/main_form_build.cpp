// The Run menu's commands: compiling, building, running and halting the
// user's program. Their menu items and buttons, with their enabled states,
// are in place; the commands do not run the GNAT tools yet, so each one
// leaves everything as it is.
#include "IDEmain/main_form.h"

namespace idemain {

void TMainForm::RunProgramMenuClick() {}
void TMainForm::BuildProgramMenuClick() {}
void TMainForm::CompileFileMenuClick() {}
void TMainForm::FullRebuildMenuClick() {}
void TMainForm::HaltProgramMenuClick() {}

}  // namespace idemain
