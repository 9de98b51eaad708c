#pragma once
// The procedures between the parameter-file layer and the user: they read and replace parameter
// files for the windows and turn the layer's results into the messages the user sees.
#include "common/Result.h"
#include "paramfile/ParamFile.h"

#include <cstdint>
#include <string>
#include <vector>

class Dialoghi;

// "Non esiste il file ..." (title "File non trovato"), the file named relative to percorsoBase.
void MessaggioFileMancante(const std::string& file, const std::string& percorsoBase,
                           Dialoghi& dialoghi);

// The value indice (1 = first) of the first line of file that begins with nome (exact case).
// "Parametro inesistente" when no line does; empty when the file is empty or unreadable.
// A missing file also shows "Non esiste il file ..." naming it relative to percorsoBase.
std::string LeggiParametro(const std::string& file, const std::string& nome, int16_t indice,
                           const std::string& percorsoBase, Dialoghi& dialoghi);

// Reads a parameter file for a window. A missing file (or a name that is no file) shows
// "Non esiste il file ..."; any other failure shows the reason ("File Error"). Either way the
// result is a failure whose message has been shown.
Result<ParamFile> leggiPerFinestra(const std::string& path, const std::string& percorsoBase,
                                   Dialoghi& dialoghi, const std::string& separatore = {});

// Replaces the document's file by these lines. A read-only file that the user may make writable
// is first announced ("Il file è sola lettura, ...", title "Attention") and made writable; when
// the write then fails, the file is left as it was, read-only mark included. Nothing else is
// shown: the caller tells the user about a failure. Gives what the file is after the write.
Result<files::Fingerprint> sostituisciConAvviso(const ParamFile& file,
                                                const std::vector<std::string>& lines,
                                                Dialoghi& dialoghi);
// The same with the file's new bytes already rendered (ParamFile::render).
Result<files::Fingerprint> sostituisciConAvviso(const ParamFile& file, const std::string& content,
                                                Dialoghi& dialoghi);

// The failure of a save whose file is no longer the one the window read.
Status modificatoDaAltri(const std::string& path);
