#pragma once
// The rules of the path editor that do not depend on the window: how a text, folder or file is
// stored, and where the open-file dialog starts.
#include <string>

// The text as it is stored for an editor kind: a folder with its final separator (kind 4: "\",
// or "/" for a path written with "/"), any other kind without it; a root ("C:\", "/") keeps its
// own for folders and files; a free text loses a final "\".
std::string ValorePercorso(const std::string& testo, int tipoEditor);

// Where the open-file dialog of a file parameter starts, from the box's text.
struct PartenzaFile {
    std::string cartella;
    std::string nome; // initial name or pattern
};
// A text with a point and a folder opens in that folder on that name; with a point alone, in
// the installation folder on that name; without a point, in the installation folder on "*.*".
PartenzaFile PartenzaScegliFile(const std::string& testo, const std::string& percorsoBase);
