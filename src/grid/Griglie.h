#pragma once
// The two grids of advanced configuration, the parameter grid and the table grid, with the cell
// operations that the loaders, the writer and the value editor share.
#include "common/FileSystem.h"
#include "grid/Griglia.h"

#include <optional>
#include <string>

struct StatoApplicazione;

class Griglie {
public:
    // The catalog in stato decides which rows of the parameter grid are italic.
    explicit Griglie(const StatoApplicazione& stato) : stato_(stato) {}

    Griglia GrigliaParametri;
    Griglia GrigliaTabella;

    Griglia& scelta(bool tabella) { return tabella ? GrigliaTabella : GrigliaParametri; }

    // Sets the cell's text (adding rows and columns as needed) and makes it current. In the
    // parameter grid the cell is italic exactly when its row's entry is a table or block.
    void ScriviCella(int riga, int colonna, const std::string& testo, bool tabella);
    // The cell's text; the cell becomes current.
    std::string LeggiCella(int riga, int colonna, bool tabella);
    // Every cell of rows 1 onward of the parameter grid empty and not bold.
    void PulisciGriglia();

    // The file a grid shows, as it was when read: its save refuses when someone else changed it
    // since, and the program's own saves renew it for both grids.
    struct FileLetto {
        std::string path; // as resolved by the file layer
        files::Fingerprint fingerprint;
    };
    std::optional<FileLetto>& fileLetto(bool tabella) {
        return tabella ? fileTabella_ : fileParametri_;
    }
    void letto(bool tabella, const std::string& path, const files::Fingerprint& fingerprint);
    // After a save of path, each grid that shows it takes the file as written.
    void salvato(const std::string& path, const files::Fingerprint& fingerprint);

    // The origins (loaded line numbers) of the table grid's block begin and end rows; 0 when the
    // table grid shows no block line of that kind.
    int origineInizio = 0;
    int origineFine = 0;
    // Whether a row of the table grid is the begin or the end row of the block it shows (the
    // single row of a block the file lacks is its begin row).
    enum class RigaBlocco { Interna, Inizio, Fine };
    RigaBlocco rigaDiBlocco(int riga) const;

private:
    bool isMultiLine(int riga) const;

    const StatoApplicazione& stato_;
    std::optional<FileLetto> fileParametri_;
    std::optional<FileLetto> fileTabella_;
};
