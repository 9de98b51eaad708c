#pragma once
// Puts the saved appearance of sibling programs of the suite back to their defaults: the window
// placement of the positioning program and the menu files of the installation folder.
#include "common/Result.h"

#include <functional>
#include <string>

// Section BASEFORM of DORSEN.INI (system folder): WindowState 2 (maximised), Top, Left, Height
// and Width empty, in one write; every other key and section stays.
Status AzzeraBaseForm();

// Deletes one file; the deletions below go through it (tests make it fail).
using EliminaFile = std::function<Status(const std::string& percorso)>;

// Deletes the geometry program's menu file "Brisel.mnu" of the folder when there is one.
// cartella ends with a separator. The error lists the file that could not be deleted.
Status ResettaMenuGeometria(const std::string& cartella, const EliminaFile& elimina = {});

// Deletes every "*.mnu" file of the folder whose name is not exactly "Brisel.mnu" (so the
// geometry program's file survives only when spelled so). The error lists every file that
// could not be deleted; the others are deleted all the same.
Status ResettaMenuTarvo(const std::string& cartella, const EliminaFile& elimina = {});
