#pragma once
// The value editor: the key and the values of one parameter, or of one row of a table or block,
// in text boxes, with the seven description texts of its catalog entry below them. What is typed,
// pasted or dropped into a value box of a numeric parameter is checked before it goes in. "OK"
// (or Enter) writes every box in use back into the grid row it came from and marks those cells
// bold; "ESC" (or Esc) writes nothing.
#include <QDialog>
#include <cstdint>
#include <vector>

class DialoghiFinestre;
class Griglie;
class QLabel;
class QLineEdit;
class QPushButton;
struct DefParametro;
struct StatoApplicazione;

class Settaggi : public QDialog {
    Q_OBJECT

public:
    // Opens the editor on row riga of the parameter grid (tabella clear) or of the table grid,
    // for catalog entry indice, and shows it modally. True when "OK" wrote the row back.
    static bool modifica(StatoApplicazione& stato, DialoghiFinestre& dialoghi, Griglie& griglie,
                         bool tabella, int riga, int indice, QWidget* parent = nullptr);

    // The highest box in use for an entry: its NumValori, or for a block entry the NumValori of
    // its linked entry.
    static int caselle(const StatoApplicazione& stato, int indice);

    Settaggi(StatoApplicazione& stato, DialoghiFinestre& dialoghi, Griglie& griglie, bool tabella,
             int riga, int indice, QWidget* parent = nullptr);

    int16_t UltimoTasto() const { return UltimoTasto_; }
    bool scritto() const { return scritto_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout(int valueBoxes);
    void fill();
    bool checked(const QLineEdit* box) const;
    void refuse();
    void showContextMenu(QLineEdit& box, const QPoint& where);
    void OK_Click();
    void ESC_Click();
    const DefParametro& voce() const;

    StatoApplicazione& stato_;
    DialoghiFinestre& dialoghi_;
    Griglie& griglie_;
    bool tabella_;
    int riga_;
    int indice_;
    int caselle_;
    int16_t UltimoTasto_ = 0;
    bool scritto_ = false;

    std::vector<QLabel*> Label_Set;
    std::vector<QLineEdit*> Text_Set;
    std::vector<QLabel*> Label1;
    QPushButton* OK = nullptr;
    QPushButton* ESC = nullptr;
};
