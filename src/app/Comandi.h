#pragma once
// Binds the main window's configuration commands to the windows that carry them out: the
// parameter grid in advanced configuration, the guided machine form otherwise.
class BaseForm;

void collegaComandi(BaseForm& form);
