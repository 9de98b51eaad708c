/*
 * Helpers around the Dialoghi interface. They build a file filter from a name's extension, ask
 * whether to save changes, choose a file while restoring the current folder afterwards, choose a
 * folder without its trailing separators, and take the folder part of a path.
 */
#include "common/Dialoghi.h"

#include "common/FileSystem.h"
#include "common/Percorsi.h"
#include "common/Text.h"

// The extension is everything after the first dot: "M1.html" gives "File html (*.html)" with
// pattern "*.html", while "a.b.txt" gives "b.txt". An empty name becomes "*.*", which gives "*" as
// the extension.
FileFilter filterFor(const std::string& nome) {
    const std::string name = nome.empty() ? "*.*" : nome;
    const auto point = name.find('.');
    const std::string ext = point == std::string::npos ? std::string() : name.substr(point + 1);
    return {"File " + ext + " (*." + ext + ")", "*." + ext};
}

Answer askToSaveChanges(Dialoghi& dialoghi, const std::string& file) {
    return dialoghi.message("Ci sono modifiche non salvate in " + displayPath(file) + ". Salvarle?",
                            "", Buttons::YesNoCancel);
}

std::string ScegliFile(Dialoghi& dialoghi, const std::string& cartella, std::string& nome,
                       const std::string& titolo) {
    const std::string name = nome.empty() ? "*.*" : nome;
    const std::string current = files::currentFolder();
    const std::string start = cartella.empty() ? current : cartella;
    // The title is appended directly after "Apri", with no space added.
    const std::string chosen = dialoghi.openFile(start, filterFor(name), "Apri" + titolo, name);
    // The folder is restored even when the dialog was cancelled.
    files::changeFolder(current); // the dialog may have moved it
    const std::string path = trimBlanks(chosen);
    if (path.empty()) {
        nome.clear();
        return {};
    }
    const auto sep = path.find_last_of("\\/");
    // On success nome becomes the chosen file's last path component; on cancel it is cleared.
    nome = trimBlanks(sep == std::string::npos ? path : path.substr(sep + 1));
    return path;
}

std::string ScegliCartella(Dialoghi& dialoghi, const std::string& titolo) {
    std::string folder = TroncaAlNullo(dialoghi.chooseFolder(titolo, true));
    // A root ("/" or "C:\") keeps the separator that belongs to it.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\') &&
           !(folder.size() == 3 && folder[1] == ':'))
        folder.pop_back();
    return folder;
}

std::string SfogliaCartella(Dialoghi& dialoghi, const std::string& titolo) {
    return dialoghi.chooseFolder(titolo, false);
}

std::string CartellaDiFile(const std::string& percorso) {
    const auto sep = percorso.find_last_of("\\/");
    // The trailing separator is kept ("a/b.txt" gives "a/"), and a path with no separator gives an
    // empty string.
    return sep == std::string::npos ? std::string() : percorso.substr(0, sep + 1);
}
