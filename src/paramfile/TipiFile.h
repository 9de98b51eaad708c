#pragma once
// The three kinds of parameter file, in one table: where each lives, how its names end, which
// separator its lines use, which catalog describes it and how its path is built.
#include "catalog/Catalogo.h"

#include <cstdint>
#include <span>
#include <string>

// Machine (.MAC under "MAC\"), post-processor (.TXT) and personalisation (.INI) files, in the
// order "Tutti" restores them.
enum class FileParametri { Macchina, PostProcessor, Personalizzazioni };

struct FileKindInfo {
    FileParametri kind;
    const char* folder;    // under PercorsoBase: "MAC\" or empty
    const char* extension; // as EstensioneFile gives it
    const char* separator; // "|" or "="
    void (*fillCatalog)(Catalogo&);
    int16_t entries;    // entries of the catalog, entry 0 not counted
    bool sortedCatalog; // the catalog is sorted by name when a grid opens the file
};

const FileKindInfo& fileKind(FileParametri kind);
std::span<const FileKindInfo> fileKinds();

// The kind's catalog as a grid opens it: filled, and sorted by name when the kind says so. Made
// once; an opening copies it, since loading a file writes the file's comments into the entries.
const Catalogo& gridCatalog(FileParametri kind);

// The part of a file name after its first point (the whole name without one), with every
// character above code 96 lowered by 32: Punz1.mac gives MAC, a.b.ini gives B.INI.
std::string EstensioneFile(const std::string& nome);

// The separator of a file named so: "=" for a name ending in INI (any case), "|" for any other.
std::string separatorOfName(const std::string& name);

// The post-processor file a machine file names under TXTPOST-PROCESSOR: the value as written,
// with ".TXT" added when it holds no point.
std::string filePostProcessor(const std::string& valore);

// The machine file of a machine, relative to PercorsoBase: "MAC\" + machine + ".MAC".
std::string machineFile(const std::string& machine);
