#include "grid/Settaggi.h"

#include "state/StatoApplicazione.h"
#include "catalog/ListeParametri.h"
#include "grid/Griglie.h"
#include "support/DialoghiFinestreScriptati.h"
#include "ui/Cp1252.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Editor {
    StatoApplicazione stato;
    Griglie griglie{stato};
    DialoghiFinestreScriptati dialoghi;

    explicit Editor(bool postProcessor = false) {
        stato.MacchinaCorrente = "PRESSA";
        if (postProcessor)
            ListaParametriTxt(stato.Catalogo);
        else
            ListaParametriMac(stato.Catalogo);
        OrdinaCatalogo(stato.Catalogo, static_cast<int16_t>(stato.Catalogo.size() - 1), 1);
    }
    int rowOf(const std::string& nome) const {
        for (size_t i = 1; i < stato.Catalogo.size(); ++i)
            if (stato.Catalogo[i].Nome == nome) return static_cast<int>(i);
        ADD_FAILURE() << nome;
        return 0;
    }
    // A parameter-grid row holding these cells from column 0.
    int row(const std::string& nome, std::initializer_list<std::string> cells) {
        const int r = rowOf(nome);
        int c = 0;
        for (const auto& text : cells) griglie.ScriviCella(r, c++, text, false);
        return r;
    }
    // Opens the editor on a row and runs `action` on it; true when it wrote the row back.
    bool edit(int riga, int indice, bool tabella, std::function<void(QDialog&)> action) {
        dialoghi.modalActions.push_back(std::move(action));
        return Settaggi::modifica(stato, dialoghi, griglie, tabella, riga, indice);
    }
};

QLineEdit* box(QDialog& editor, int i) {
    return editor.findChild<QLineEdit*>(QString("Text_Set%1").arg(i));
}

void click(QDialog& editor, const char* name) {
    QTest::mouseClick(editor.findChild<QPushButton*>(name), Qt::LeftButton);
}

// Puts the cursor at the end of the box, as after clicking behind its text, and types.
void typeAtEnd(QLineEdit* b, const QString& keys) {
    b->end(false);
    for (const QChar ch : keys) {
        if (ch.unicode() < 128)
            QTest::keyClick(b, ch.toLatin1());
        else // QTest maps ASCII characters only
            QTest::sendKeyEvent(QTest::Click, b, Qt::Key(ch.toUpper().unicode()), QString(ch),
                                Qt::NoModifier);
    }
}

TEST(Settaggi, ShowsTheRowTheLabelsAndTheEntryDescription) {
    Editor e;
    const int pinze = e.row("PINZE", {"PINZE", "1", "2", "3", "4", "5", "6"});
    e.stato.Catalogo[static_cast<size_t>(pinze)].Commento[0] = "'first";
    e.stato.Catalogo[static_cast<size_t>(pinze)].Commento[6] = "built-in \xe8";
    e.edit(pinze, pinze, false, [&](QDialog& editor) {
        EXPECT_EQ(editor.windowTitle(), "PRESSA");
        EXPECT_EQ(editor.findChild<QLabel*>("Label_Set0")->text(), "Nome Parametro");
        EXPECT_EQ(editor.findChild<QLabel*>("Label_Set1")->text(), QString::fromUtf8("1° valore"));
        EXPECT_EQ(editor.findChild<QLabel*>("Label_Set10")->text(),
                  QString::fromUtf8("10° valore"));
        EXPECT_EQ(editor.findChild<QLabel*>("Label_Set11"), nullptr);
        for (int i = 0; i <= 10; ++i) EXPECT_EQ(box(editor, i)->isEnabled(), i <= 6) << i;
        EXPECT_EQ(box(editor, 0)->text(), "PINZE");
        EXPECT_EQ(box(editor, 6)->text(), "6");
        EXPECT_EQ(box(editor, 7)->text(), "");
        EXPECT_EQ(box(editor, 1)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_EQ(editor.findChild<QLabel*>("Label1_0")->text(), "'first");
        EXPECT_EQ(editor.findChild<QLabel*>("Label1_6")->text(), QString::fromUtf8("built-in è"));
        EXPECT_EQ(editor.findChild<QPushButton*>("Command3"), nullptr) << "DEFAULT is not shown";
        click(editor, "ESC");
    });
}

TEST(Settaggi, ALongCommentLineDoesNotWidenTheForm) {
    int widths[2] = {};
    for (int i = 0; i < 2; ++i) {
        Editor e;
        const int pinze = e.row("PINZE", {"PINZE", "1"});
        const std::string comment = i == 0 ? "'short" : "'" + std::string(3000, 'w');
        e.stato.Catalogo[static_cast<size_t>(pinze)].Commento[1] = comment;
        e.edit(pinze, pinze, false, [&](QDialog& editor) {
            widths[i] = editor.width();
            EXPECT_EQ(editor.findChild<QLabel*>("Label1_1")->text().toStdString(), comment);
            click(editor, "ESC");
        });
    }
    EXPECT_EQ(widths[1], widths[0]) << "the buttons stay within reach";
}

TEST(Settaggi, RefusesEveryKeyButDigitsAndColonInANumericBox) {
    struct Case {
        QString keys;
        QString left;
        bool refused;
    };
    const Case cases[] = {
        {"-", "12", true},
        {".", "12", true},
        {",", "12", true},
        {" ", "12", true},
        {"a", "12", true},
        {"Z", "12", true},
        {QString::fromUtf8("è"), "12", true},
        {":", "12:", false},
        {"7", "127", false},
        {"09", "1209", false},
    };
    for (const Case& c : cases) {
        Editor e;
        const int r = e.row("PINZE", {"PINZE", "12"});
        e.edit(r, r, false, [&](QDialog& editor) {
            typeAtEnd(box(editor, 1), c.keys);
            EXPECT_EQ(box(editor, 1)->text(), c.left) << c.keys.toStdString();
            click(editor, "OK");
        });
        ASSERT_EQ(e.dialoghi.messages.size(), c.refused ? 1u : 0u) << c.keys.toStdString();
        if (c.refused) {
            EXPECT_EQ(e.dialoghi.messages[0].text, "E' valido solo un valore numerico");
            EXPECT_EQ(e.dialoghi.messages[0].title, "Digit Error");
            EXPECT_EQ(e.dialoghi.messages[0].buttons, Buttons::Ok);
        }
        EXPECT_EQ(fromCp1252(e.griglie.GrigliaParametri.text(r, 1)), c.left);
    }
}

TEST(Settaggi, BackspaceCountsAsARefusedKey) {
    Editor e;
    const int r = e.row("PINZE", {"PINZE", "123"});
    e.edit(r, r, false, [&](QDialog& editor) {
        box(editor, 1)->end(false);
        QTest::keyClick(box(editor, 1), Qt::Key_Backspace);
        EXPECT_EQ(box(editor, 1)->text(), "1");
        box(editor, 1)->end(false);
        QTest::keyClick(box(editor, 1), Qt::Key_Left);
        QTest::keyClick(box(editor, 1), Qt::Key_Delete);
        EXPECT_EQ(box(editor, 1)->text(), "") << "Delete types no character; the last key was 0";
        click(editor, "ESC");
    });
    EXPECT_EQ(e.dialoghi.messages.size(), 1u);
}

// A refused key typed between the characters of a value: the message, then the box loses its
// last character, wherever the key went; the key itself stays and OK writes what the box shows.
TEST(Settaggi, ARefusedKeyInTheMiddleTakesTheLastCharacter) {
    Editor e;
    const int r = e.row("PINZE", {"PINZE", "25"});
    e.edit(r, r, false, [&](QDialog& editor) {
        QLineEdit* value = box(editor, 1);
        value->home(false);
        value->cursorForward(false);
        QTest::keyClick(value, 'x');
        EXPECT_EQ(value->text(), "2x");
        click(editor, "OK");
    });
    ASSERT_EQ(e.dialoghi.messages.size(), 1u);
    EXPECT_EQ(e.dialoghi.messages[0].text, "E' valido solo un valore numerico");
    EXPECT_EQ(e.griglie.GrigliaParametri.text(r, 1), "2x");
}

TEST(Settaggi, ValuesPutInByTheOpenerAreNotChecked) {
    Editor e;
    const int r = e.row("TABTECNOID", {"TABTECNOID", "-12.5", "a,b"});
    EXPECT_TRUE(e.edit(r, r, false, [&](QDialog& editor) {
        EXPECT_EQ(box(editor, 1)->text(), "-12.5");
        for (int i = 0; i <= 10; ++i) EXPECT_TRUE(box(editor, i)->isEnabled());
        click(editor, "OK");
    }));
    EXPECT_TRUE(e.dialoghi.messages.empty());
    EXPECT_EQ(e.griglie.GrigliaParametri.text(r, 1), "-12.5");
    EXPECT_EQ(e.griglie.GrigliaParametri.text(r, 2), "a,b");
}

TEST(Settaggi, OkWritesEveryBoxInUseBoldEvenUnchanged) {
    Editor e;
    const int r = e.row("TORRETTA_DB", {"TORRETTA_DB", "stray"});
    EXPECT_TRUE(e.edit(r, r, false, [&](QDialog& editor) {
        EXPECT_TRUE(box(editor, 0)->isEnabled());
        EXPECT_FALSE(box(editor, 1)->isEnabled());
        EXPECT_EQ(box(editor, 1)->text(), "");
        click(editor, "OK");
    }));
    const Griglia& g = e.griglie.GrigliaParametri;
    EXPECT_TRUE(g.isBold(r, 0));
    EXPECT_FALSE(g.isBold(r, 1));
    EXPECT_EQ(g.text(r, 1), "stray") << "cells beyond the boxes in use are not written";
}

TEST(Settaggi, TextParametersAndTheKeyAcceptAnyCharacter) {
    Editor e;
    const int r = e.row("DESCRIZIONE", {"DESCRIZIONE", "X"});
    e.edit(r, r, false, [&](QDialog& editor) {
        typeAtEnd(box(editor, 1), "-a b");
        typeAtEnd(box(editor, 0), "x");
        click(editor, "OK");
    });
    EXPECT_TRUE(e.dialoghi.messages.empty());
    EXPECT_EQ(e.griglie.GrigliaParametri.text(r, 1), "X-a b");
    EXPECT_EQ(e.griglie.GrigliaParametri.text(r, 0), "DESCRIZIONEx") << "the key is written too";
}

TEST(Settaggi, EscWritesNothing) {
    Editor e;
    const int r = e.row("PINZE", {"PINZE", "1"});
    EXPECT_FALSE(e.edit(r, r, false, [&](QDialog& editor) {
        typeAtEnd(box(editor, 1), "5");
        click(editor, "ESC");
    }));
    EXPECT_EQ(e.griglie.GrigliaParametri.text(r, 1), "1");
    EXPECT_FALSE(e.griglie.GrigliaParametri.isBold(r, 1));
}

TEST(Settaggi, BlockRowsTakeTheEndEntryWidthAndAreNotChecked) {
    Editor e(true);
    const int begin = e.rowOf("FEEDRAPIDABEGIN");
    e.griglie.ScriviCella(2, 0, "1", true);
    EXPECT_TRUE(e.edit(2, begin, true, [&](QDialog& editor) {
        for (int i = 0; i <= 10; ++i) EXPECT_EQ(box(editor, i)->isEnabled(), i <= 3) << i;
        typeAtEnd(box(editor, 1), "-x");
        click(editor, "OK");
    }));
    EXPECT_TRUE(e.dialoghi.messages.empty());
    const Griglia& table = e.griglie.GrigliaTabella;
    EXPECT_EQ(table.text(2, 1), "-x");
    for (int c = 0; c <= 3; ++c) EXPECT_TRUE(table.isBold(2, c));
    EXPECT_FALSE(table.isBold(2, 4));
    EXPECT_FALSE(e.griglie.GrigliaParametri.isBold(2, 0)) << "the parameter grid is untouched";
}

TEST(Settaggi, BotolaGetsABoxForItsEleventhValue) {
    Editor e;
    const int botola = e.rowOf("BOTOLA");
    for (int c = 0; c <= 11; ++c)
        e.griglie.ScriviCella(1, c, c == 0 ? "BOTOLA" : std::to_string(c), true);
    e.edit(1, botola, true, [&](QDialog& editor) {
        ASSERT_NE(box(editor, 11), nullptr);
        EXPECT_EQ(editor.findChild<QLabel*>("Label_Set11")->text(),
                  QString::fromUtf8("11° valore"));
        EXPECT_EQ(box(editor, 11)->text(), "11");
        typeAtEnd(box(editor, 11), "x");
        EXPECT_EQ(box(editor, 11)->text(), "11") << "checked like the other values";
        typeAtEnd(box(editor, 11), "0");
        click(editor, "OK");
    });
    EXPECT_EQ(e.griglie.GrigliaTabella.text(1, 11), "110");
    EXPECT_TRUE(e.griglie.GrigliaTabella.isBold(1, 11));
}

TEST(Settaggi, FocusSelectsTheWholeText) {
    Editor e;
    const int r = e.row("PINZE", {"PINZE", "123", "456"});
    e.edit(r, r, false, [&](QDialog& editor) {
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        box(editor, 2)->setFocus();
        QTest::qWait(20);
        EXPECT_EQ(box(editor, 2)->selectedText(), "456");
        QTest::keyClicks(box(editor, 2), "9");
        EXPECT_EQ(box(editor, 2)->text(), "9") << "typing replaces the selected text";
        click(editor, "ESC");
    });
}

} // namespace
