#pragma once
// The changes a grid window makes, as commands of its undo stack: a row written by the value
// editor or put back to its value at opening, a row inserted, a row removed. Each command holds
// the rows it needs whole (texts, marks, origin), so that undoing gives back the very row.
#include <QUndoCommand>
#include <functional>
#include <string>
#include <vector>

class Griglia;

// One row of a grid as it stands: texts, bold and italic marks of every column, and its origin.
struct RigaGriglia {
    std::vector<std::string> testi;
    std::vector<bool> grassetto;
    std::vector<bool> corsivo;
    int origine = 0;

    static RigaGriglia di(const Griglia& grid, int riga);
    // Puts the row into row riga of the grid, which must exist.
    void metti(Griglia& grid, int riga) const;
};

// Called after a command was done or undone, with the grid row to make current.
using DopoComando = std::function<void(int riga)>;

// Row riga goes from prima to dopo. With giaFatto the change has been made already: the first
// redo (QUndoStack::push) leaves the row as it is.
class ComandoRiga : public QUndoCommand {
public:
    ComandoRiga(Griglia& grid, int riga, RigaGriglia prima, RigaGriglia dopo, bool giaFatto,
                const QString& testo, DopoComando dopoComando);
    void undo() override;
    void redo() override;

private:
    Griglia& grid_;
    int riga_;
    RigaGriglia prima_;
    RigaGriglia dopo_;
    bool saltaRedo_;
    DopoComando dopoComando_;
};

// Row riga was inserted (inserita) or removed with its content; done already when pushed.
class ComandoStrutturale : public QUndoCommand {
public:
    enum class Tipo { Inserita, Rimossa };
    ComandoStrutturale(Griglia& grid, Tipo tipo, int riga, RigaGriglia contenuto,
                       const QString& testo, DopoComando dopoComando);
    void undo() override;
    void redo() override;

private:
    void inserisci();
    void rimuovi();

    Griglia& grid_;
    Tipo tipo_;
    int riga_;
    RigaGriglia contenuto_;
    bool saltaRedo_ = true;
    DopoComando dopoComando_;
};
