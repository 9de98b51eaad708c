#pragma once
// One guided edit as a window test: press a button of the guided form (or open a parameter of a
// file directly), act in the editor as a user would, and compare the file with the expected one
// byte for byte.
#include "machine/EditoriGuidati.h"
#include "machine/Installazione.h"
#include "machine/PMacchinaForm.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace guidata {

using Texts = std::vector<std::string>;

// Every control where the layout table puts it (inside its frame for the frames' contents).
using Layout = std::vector<std::pair<QString, QRect>>;
inline void expectLayout(const QWidget& form, const Layout& layout) {
    for (const auto& [name, rect] : layout) {
        const auto* w = form.findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        EXPECT_EQ(w->geometry(), rect) << name.toStdString();
    }
}

inline ParametroCorrente richiesta(const char* nome, int tipo, int numCampi, bool chiaveNascosta,
                                   bool senzaCommento = false) {
    ParametroCorrente p;
    p.Nome = nome;
    p.TipoEditor = tipo;
    p.NumCampi = numCampi;
    p.ChiaveNascosta = chiaveNascosta;
    p.SenzaCommento = senzaCommento;
    return p;
}

struct EditCase {
    const char* name;
    int tab;
    const char* button; // control name; null: open `direct` on `file`
    ParametroCorrente direct;
    const char* file;
    const char* expected; // relative to the fixtures' machine folder
    std::function<void(QDialog&)> edit;
    std::deque<Answer> answers = {};
    // Messages shown; "{base}" stands for the installation folder.
    Texts messages = {};
    std::deque<std::string> fileAnswers = {};
    std::deque<std::string> folderAnswers = {};
    std::function<void(StatoApplicazione&)> prepare = {};
};

inline std::ostream& operator<<(std::ostream& os, const EditCase& c) {
    return os << c.name;
}

inline std::string withBase(std::string text, const std::string& base) {
    if (auto p = text.find("{base}"); p != std::string::npos) text.replace(p, 6, base);
    return text;
}

inline void runEdit(const EditCase& c, Installazione& inst) {
    auto& finestre = inst.finestre;
    finestre.answers = c.answers;
    for (const auto& f : c.fileAnswers)
        finestre.fileAnswers.push_back(withBase(f, inst.stato.PercorsoBase));
    finestre.folderAnswers = c.folderAnswers;
    inst.stato.PaginaIniziale = static_cast<int16_t>(c.tab);
    if (c.prepare) c.prepare(inst.stato);
    if (c.button) {
        PMacchinaForm form(inst.stato, finestre);
        finestre.modalActions.push_back([&](QDialog&) {
            auto* b = form.findChild<QPushButton*>(c.button);
            ASSERT_NE(b, nullptr) << c.button;
            QTest::mouseClick(b, Qt::LeftButton);
            QTest::mouseClick(form.ESC_B, Qt::LeftButton);
        });
        finestre.modalActions.push_back(c.edit);
        finestre.showModal(form);
    } else {
        inst.stato.ParametroCorrente = c.direct;
        finestre.modalActions.push_back(c.edit);
        ApriEditorGuidato(inst.path(c.file), inst.stato, finestre, nullptr);
    }
    EXPECT_TRUE(finestre.modalActions.empty());
    EXPECT_TRUE(finestre.answers.empty());
    EXPECT_TRUE(finestre.fileAnswers.empty());
    EXPECT_TRUE(finestre.folderAnswers.empty());
    Texts expectedMessages;
    for (const auto& m : c.messages)
        expectedMessages.push_back(withBase(m, inst.stato.PercorsoBase));
    EXPECT_EQ(finestre.texts(), expectedMessages);
    EXPECT_EQ(inst.lines(c.file), Installazione::fixtureLines(c.expected));
    // Byte for byte too: every line ends with CR LF.
    EXPECT_EQ(inst.dir.read(c.file), Installazione::fixtureBytes(c.expected));
    EXPECT_EQ(inst.copiesOf(c.file), 1u);
}

} // namespace guidata
