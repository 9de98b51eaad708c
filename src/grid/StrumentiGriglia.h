#pragma once
// What both grid windows add to their grid: a filter bar (text, "Solo modificati", "Solo
// presenti", the count of edited rows), Ctrl+F to reach it, the search by first letter over the
// rows shown, columns sized to their contents, undo and redo of the changes until the grid is
// saved or closed, and "Ripristina valore" on an edited row. Every view row is mapped to its grid
// row through the filter.
#include "grid/ComandiGriglia.h"

#include <QObject>
#include <functional>

class FiltroGriglia;
class GrigliaModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class QUndoStack;
class QWidget;

class StrumentiGriglia : public QObject {
    Q_OBJECT

public:
    // The bar is made as a child of form; conPresenti adds "Solo presenti".
    StrumentiGriglia(QWidget& form, QTableView& view, GrigliaModel& model, bool conPresenti);

    QWidget* barra() const { return barra_; }
    FiltroGriglia& filtro() const { return *filtro_; }
    QUndoStack& annulla() const { return *annulla_; }

    // A grid just loaded: nothing to undo, every row shown, its values are the opening ones.
    void aperta();
    // Opening widths in twips (0: the design's) for each grid column; contents that need more
    // get more, and the description takes the room that is left.
    void larghezze(const std::function<int(int gridColumn)>& twipsOf);
    // The description column takes the room left beside the other columns.
    void adattaDescrizione();

    // The grid row of the view's current cell, 0 when none is shown.
    int rigaCorrente() const;
    // Makes the grid cell current in the view, if its row is shown; scrolls it to the top when
    // asked.
    void mostra(int riga, int colonna, bool inAlto = false);
    // The search by first letter over the rows shown; true when a row beginning with c became
    // current.
    bool cercaIniziale(char c);

    // Records the changes made to the grid: row riga, which was prima, has been written; row riga
    // has been inserted; row riga, which held contenuto, has been removed.
    void scritta(int riga, RigaGriglia prima, const QString& testo);
    void inserita(int riga);
    void rimossa(int riga, RigaGriglia contenuto);
    // The row's values at opening, marks cleared (an undoable change).
    void ripristina(int riga);
    bool ripristinabile(int riga) const;

signals:
    // The set of changes not yet saved became empty or not.
    void modificheCambiate(bool ciSono);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mostraMenu(const QPoint& where);
    void dopo(int riga);
    void conta();

    QWidget& form_;
    QTableView& view_;
    QWidget* viewport_ = nullptr;
    GrigliaModel& model_;
    FiltroGriglia* filtro_ = nullptr;
    QUndoStack* annulla_ = nullptr;
    QWidget* barra_ = nullptr;
    QLineEdit* testo_ = nullptr;
    QCheckBox* soloModificati_ = nullptr;
    QCheckBox* soloPresenti_ = nullptr;
    QLabel* contatore_ = nullptr;
};
