#pragma once
// A parameter-grid form over a copy of a fixture installation, with scripted dialogs, and the
// helpers the window tests of the grids share.
#include "grid/ParamForm.h"
#include "state/StatoApplicazione.h"
#include "support/DialoghiFinestreScriptati.h"
#include "support/TempFolder.h"
#include "support/Widgets.h"
#include "ui/Cp1252.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

// Shortcuts answer in the active window, as the window system makes the one the user works in.
inline void activate(QWidget& window) {
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
}

inline void doubleClickCell(QTableView& view, int modelRow, int column) {
    const QModelIndex index = view.model()->index(modelRow, column);
    view.scrollTo(index);
    const QPoint point = view.visualRect(index).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, point);
}

class GridFormTest : public ::testing::Test {
protected:
    TempFolder tmp;
    StatoApplicazione stato;
    DialoghiFinestreScriptati dialoghi;
    int terminations = 0;
    std::unique_ptr<ParamForm> form;

    void SetUp() override {
        std::filesystem::copy(std::string(VANTOR_FIXTURES) + "/griglia", tmp.path(),
                              std::filesystem::copy_options::recursive);
        stato.PercorsoBase = tmp.str() + "/";
        stato.MacchinaCorrente = "PRESSA";
        stato.NomeTxt = "LASER.TXT";
        stato.NomeIni = "CUSTOM.INI";
        form = std::make_unique<ParamForm>(stato, dialoghi, [this] { ++terminations; });
    }

    QTableView& view() { return *child<QTableView>(*form, "Parametri"); }
    QPushButton& button(const char* name) { return *child<QPushButton>(*form, name); }
    Griglia& grid() { return form->griglie().GrigliaParametri; }
    int rowOf(const std::string& nome) const {
        for (size_t i = 1; i < stato.Catalogo.size(); ++i)
            if (stato.Catalogo[i].Nome == nome) return static_cast<int>(i);
        ADD_FAILURE() << nome << " not in the catalog";
        return 0;
    }
    // Values of a grid row up to the last non-empty cell.
    std::vector<std::string> values(const Griglia& g, int row) const {
        std::vector<std::string> v;
        for (int c = 1; c < g.columnCount(); ++c) v.push_back(g.text(row, c));
        while (!v.empty() && v.back().empty()) v.pop_back();
        return v;
    }
    // Runs the command with `whileShown` on the live form, then presses "OK" unless it closed.
    VociRipristino run(FileParametri tipo, std::function<void()> whileShown,
                       const std::string& macchina = "PRESSA") {
        dialoghi.modalActions.push_back([this, whileShown](QDialog& shown) {
            EXPECT_EQ(&shown, form.get());
            whileShown();
            if (shown.isVisible()) QTest::mouseClick(&button("Command1"), Qt::LeftButton);
        });
        return form->esegui(tipo, macchina);
    }
};
