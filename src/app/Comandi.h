#pragma once
// Binds the main window's commands to the windows and procedures that carry them out: the
// parameter grid in advanced configuration, the guided machine form otherwise, the geometry
// rules, the time-calculation mode and the resets of the sibling programs' settings.
class BaseForm;

void collegaComandi(BaseForm& form);
