#pragma once
// The system folder, where INI files named without a folder live (the sibling programs of the
// suite keep theirs there). Chosen with --system-dir, else $VANTOR_SYSTEM_DIR, else the Windows
// folder on Windows and a folder "vantor" in the user's configuration folder elsewhere, created
// when missing.
#include <string>

// Without final separator.
std::string CartellaSistema();
// Overrides the choice for the rest of the run (an empty text goes back to the default).
void setSystemFolder(const std::string& folder);
