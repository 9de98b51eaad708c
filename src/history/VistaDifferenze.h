#pragma once
// The differences between two parameter files, one parameter per item: its kind of difference,
// the old and the new line side by side and its description; a parameter of several lines
// (a table, a block, a line that stands twice) has one child per row. With choices, every
// parameter and row has a check box, and the ticked ones are what a restore takes back.
#include "history/Confronto.h"
#include "history/Ripristino.h"

#include <QTreeWidget>
#include <vector>

class VistaDifferenze : public QTreeWidget {
    Q_OBJECT

public:
    enum Colonna { Parametro, Differenza, Vecchio, Nuovo, Descrizione };

    // With scelta, parameters and rows can be ticked.
    explicit VistaDifferenze(bool scelta, QWidget* parent = nullptr);

    // Shows the results of confronta (taken with the unchanged ones); the unchanged parameters
    // and rows only when mostraUguali.
    void mostra(const std::vector<::Differenza>& differenze, const QString& vecchio,
                const QString& nuovo);
    void setMostraUguali(bool mostra);
    bool mostraUguali() const { return mostraUguali_; }

    // The ticked parameters and rows; a parameter ticked whole takes every row.
    std::vector<SceltaRipristino> scelte() const;
    // The item of a parameter, or nullptr.
    QTreeWidgetItem* voce(const std::string& nome, bool sconosciuto = false) const;

private:
    void riempi();
    QTreeWidgetItem* aggiungiParametro(const ::Differenza& d, size_t indice);

    bool scelta_;
    bool mostraUguali_ = false;
    std::vector<::Differenza> differenze_;
};
