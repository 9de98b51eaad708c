#pragma once
// The time-calculation mode of the current machine: three options for the technology
// program's two keys, and a button that removes the machine's settings altogether.
#include <QDialog>
#include <array>

class DialoghiFinestre;
class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
struct StatoApplicazione;

class FormCalcoloTempi : public QDialog {
public:
    FormCalcoloTempi(StatoApplicazione& stato, DialoghiFinestre& finestre,
                     QWidget* parent = nullptr);

    QGroupBox* FraCalcolotempi;
    std::array<QRadioButton*, 3> Option1;
    QPushButton* Command;
    QPushButton* OK_B;
    QPushButton* ESC_B;

    // The option shown selected.
    int opzioneScelta() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // ESC, Esc and the close box: an option chosen and not written asks first whether to write
    // it (Yes is OK).
    void reject() override;

private:
    void OK_B_Click();
    void Command_Click();

    StatoApplicazione& stato_;
    DialoghiFinestre& finestre_;
    QButtonGroup* gruppo_;
    int letta_ = 0; // the option as read from the file
};
