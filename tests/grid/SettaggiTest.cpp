/*
 * Tests for the parameter value editor opened by Settaggi::modifica, driven through a scripted
 * dialog service instead of a real user. Each test builds an Editor, which loads a parameter
 * catalogue for the machine "PRESSA", fills grid cells, queues one action and calls modifica. The
 * queued action runs on the editor dialog and must close it with OK or ESC. Afterwards the test
 * checks what came back: the return value, the grid cells and their bold flag, and any messages
 * the dialog service recorded. The cases cover labels and enabled boxes, the numeric filter on
 * keys, pastes and drops, the focus selection, and rows taken from the table grid.
 */
#include "grid/Settaggi.h"

#include "catalog/ListeParametri.h"
#include "grid/Griglie.h"
#include "state/StatoApplicazione.h"
#include "support/DialoghiFinestreScriptati.h"
#include "support/Widgets.h"
#include "ui/Cp1252.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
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
        // Called with the last catalogue index and 1, the same lower bound rowOf scans from, so
        // entry 0 is never searched by name.
        OrdinaCatalogo(stato.Catalogo, static_cast<int16_t>(stato.Catalogo.size() - 1), 1);
    }
    int rowOf(const std::string& nome) const {
        for (size_t i = 1; i < stato.Catalogo.size(); ++i)
            if (stato.Catalogo[i].Nome == nome) return static_cast<int>(i);
        // A missing name fails the test but does not stop it; row 0 is returned, which the scan
        // above never matches.
        ADD_FAILURE() << nome;
        return 0;
    }
    // A parameter-grid row holding these cells from column 0.
    int row(const std::string& nome, std::initializer_list<std::string> cells) {
        const int r = rowOf(nome);
        int c = 0;
        // The false flag targets the parameter grid; the block-row tests pass true to fill the
        // table grid instead, and column c advances once per cell given.
        for (const auto& text : cells) griglie.ScriviCella(r, c++, text, false);
        return r;
    }
    // Opens the editor on a row and runs `action` on it; true when it wrote the row back.
    bool edit(int riga, int indice, bool tabella, std::function<void(QDialog&)> action) {
        // Actions are queued, so one must be pushed before each call that opens the editor, or the
        // dialog has nothing to run.
        dialoghi.modalActions.push_back(std::move(action));
        return Settaggi::modifica(stato, dialoghi, griglie, tabella, riga, indice);
    }
};

QLineEdit* box(QDialog& editor, int i) {
    // Box 0 holds the parameter name (the key) and boxes 1 upward hold its values, matching the
    // grid columns they are written to.
    return child<QLineEdit>(editor, QString("Text_Set%1").arg(i));
}

// Puts the cursor at the end of the box, as after clicking behind its text, and types.
void typeAtEnd(QLineEdit* b, const QString& keys) {
    // Passing false clears the select-all that focus can leave, so the keys are appended instead
    // of replacing the text.
    b->end(false);
    for (const QChar ch : keys) {
        if (ch.unicode() < 128)
            QTest::keyClick(b, ch.toLatin1());
        else // QTest maps ASCII characters only
            QTest::sendKeyEvent(QTest::Click, b, Qt::Key(ch.toUpper().unicode()), QString(ch),
                                Qt::NoModifier);
    }
}

// Checks the editor's first state: the title is the current machine, each value has a label, and
// each comment line is shown next to its box.
TEST(Settaggi, ShowsTheRowTheLabelsAndTheEntryDescription) {
    Editor e;
    const int pinze = e.row("PINZE", {"PINZE", "1", "2", "3", "4", "5", "6"});
    e.stato.Catalogo[static_cast<size_t>(pinze)].Commento[0] = "'first";
    e.stato.Catalogo[static_cast<size_t>(pinze)].Commento[6] = "built-in \xe8";
    e.edit(pinze, pinze, false, [&](QDialog& editor) {
        EXPECT_EQ(editor.windowTitle(), "PRESSA");
        EXPECT_EQ(child<QLabel>(editor, "Label_Set0")->text(), "Nome Parametro");
        EXPECT_EQ(child<QLabel>(editor, "Label_Set1")->text(), QString::fromUtf8("1° valore"));
        EXPECT_EQ(child<QLabel>(editor, "Label_Set10")->text(), QString::fromUtf8("10° valore"));
        EXPECT_EQ(editor.findChild<QLabel*>("Label_Set11"), nullptr);
        // Seven boxes are enabled, the key and six values, and the remaining boxes are disabled;
        // the TORRETTA_DB test below shows this count comes from the catalogue entry, not from the
        // cells written.
        for (int i = 0; i <= 10; ++i) EXPECT_EQ(box(editor, i)->isEnabled(), i <= 6) << i;
        EXPECT_EQ(box(editor, 0)->text(), "PINZE");
        EXPECT_EQ(box(editor, 6)->text(), "6");
        EXPECT_EQ(box(editor, 7)->text(), "");
        EXPECT_EQ(box(editor, 1)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_EQ(child<QLabel>(editor, "Label1_0")->text(), "'first");
        // The comment was stored as the byte 0xE8 and is shown as è, so comment text is read as
        // Windows-1252.
        EXPECT_EQ(child<QLabel>(editor, "Label1_6")->text(), QString::fromUtf8("built-in è"));
        EXPECT_EQ(editor.findChild<QPushButton*>("Command3"), nullptr) << "DEFAULT is not shown";
        click(editor, "ESC");
    });
}

TEST(Settaggi, ALongCommentLineDoesNotWidenTheForm) {
    int widths[2] = {};
    for (int i = 0; i < 2; ++i) {
        Editor e;
        const int pinze = e.row("PINZE", {"PINZE", "1"});
        // The second run uses a 3000-character comment, so any growth of the dialog would show as
        // a width difference between the two runs.
        const std::string comment = i == 0 ? "'short" : "'" + std::string(3000, 'w');
        e.stato.Catalogo[static_cast<size_t>(pinze)].Commento[1] = comment;
        e.edit(pinze, pinze, false, [&](QDialog& editor) {
            widths[i] = editor.width();
            EXPECT_EQ(child<QLabel>(editor, "Label1_1")->text().toStdString(), comment);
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
    // Each case starts from "12" with the cursor at the end; for example "09" is two accepted
    // keys, so the text becomes "1209".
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
        // Exactly one message per refused case, and none when every key is accepted.
        ASSERT_EQ(e.dialoghi.messages.size(), c.refused ? 1u : 0u) << c.keys.toStdString();
        if (c.refused) {
            EXPECT_EQ(e.dialoghi.messages[0].text, "E' valido solo un valore numerico");
            EXPECT_EQ(e.dialoghi.messages[0].title, "Digit Error");
            EXPECT_EQ(e.dialoghi.messages[0].buttons, Buttons::Ok);
        }
        // OK still writes the box back after a refusal, so the cell ends up holding exactly the
        // text left in the box.
        EXPECT_EQ(fromCp1252(e.griglie.GrigliaParametri.text(r, 1)), c.left);
    }
}

// The user's first key goes into the first value: the focus starts there with the text
// selected, and Enter confirms.
TEST(Settaggi, TheFirstKeyTypedReplacesTheFirstValue) {
    struct Case {
        const char* nome;
        std::initializer_list<std::string> cells;
        const char* focused; // the box that takes the key
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"BANCALE", {"BANCALE", "10", "20"}, "Text_Set1", {"BANCALE", "5", "20"}},
        {"TORRETTA_DB", {"TORRETTA_DB"}, "Text_Set0", {"5"}}, // no values: the key box
    };
    for (const Case& c : cases) {
        Editor e;
        const int r = e.row(c.nome, c.cells);
        e.edit(r, r, false, [&](QDialog& editor) {
            editor.activateWindow();
            // Without an active window there is no focus widget, so the focus check below would
            // have nothing to inspect.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->objectName(), c.focused);
            QTest::keyClick(focus, Qt::Key_5);
            QTest::keyClick(focus, Qt::Key_Return);
            EXPECT_FALSE(editor.isVisible()) << "Enter presses OK";
        });
        std::vector<std::string> after;
        for (size_t i = 0; i < c.after.size(); ++i)
            after.push_back(e.griglie.GrigliaParametri.text(r, static_cast<int>(i)));
        EXPECT_EQ(after, c.after) << c.nome;
        EXPECT_TRUE(e.dialoghi.messages.empty());
    }
}

// What a user does in a numeric value box, and what the box holds afterwards.
struct EditCase {
    const char* label;
    QString text;                           // before
    int cursor;                             // where the cursor stands before
    std::function<void(QLineEdit*)> action; // keys, a paste, a drop
    QString after;
    int cursorAfter;
    bool refused; // the message is shown
};

void keys(QLineEdit* b, const QString& text) {
    QTest::keyClicks(b, text);
}

void paste(QLineEdit* b, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
}

void drop(QLineEdit* b, const QString& text) {
    QMimeData data;
    data.setText(text);
    // Value boxes are right-aligned, so a point near the right edge lands after the text, at
    // cursor position 2 in "12".
    const QPointF at(b->width() - 3, b->height() / 2); // behind the right-aligned text
    // As in a real drag, the enter event is sent before the drop.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &dropped);
}

TEST(Settaggi, ARefusedKeyIsNotInsertedAndEditingKeysAreNeverRefused) {
    const EditCase cases[] = {
        {"a letter at the start", "25", 0, [](QLineEdit* b) { keys(b, "x"); }, "25", 0, true},
        {"a point in the middle", "25", 1, [](QLineEdit* b) { keys(b, "."); }, "25", 1, true},
        {"a digit at the start", "25", 0, [](QLineEdit* b) { keys(b, "7"); }, "725", 1, false},
        {"the colon", "25", 2, [](QLineEdit* b) { keys(b, ":"); }, "25:", 3, false},
        {"Backspace", "123", 3, [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_Backspace); }, "12",
         2, false},
        {"Delete", "123", 0, [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_Delete); }, "23", 0,
         false},
        {"arrows and Home", "123", 3,
         [](QLineEdit* b) {
             QTest::keyClick(b, Qt::Key_Left);
             QTest::keyClick(b, Qt::Key_Home);
             QTest::keyClick(b, Qt::Key_Right);
         },
         "123", 1, false},
        {"a paste of digits and colons", "12", 1, [](QLineEdit* b) { paste(b, "3:4"); }, "13:42", 4,
         false},
        {"a paste with a point, refused whole", "12", 1, [](QLineEdit* b) { paste(b, "3.5"); },
         "12", 1, true},
        {"a paste with a letter, refused whole", "12", 2, [](QLineEdit* b) { paste(b, "9a"); },
         "12", 2, true},
        {"a drop with a letter", "12", 2, [](QLineEdit* b) { drop(b, "x1"); }, "12", 2, true},
    };
    for (const EditCase& c : cases) {
        Editor e;
        const int r = e.row("PINZE", {"PINZE", toCp1252(c.text)});
        e.edit(r, r, false, [&](QDialog& editor) {
            QLineEdit* b = box(editor, 1);
            b->setFocus();
            QApplication::processEvents(); // the focus selects the whole text
            // Setting the cursor drops the selection made when the box took focus, so the action
            // inserts at the given position.
            b->setCursorPosition(c.cursor);
            c.action(b);
            EXPECT_EQ(b->text(), c.after) << c.label;
            EXPECT_EQ(b->cursorPosition(), c.cursorAfter) << c.label;
            click(editor, "ESC");
        });
        EXPECT_EQ(e.dialoghi.messages.size(), c.refused ? 1u : 0u) << c.label;
    }
}

TEST(Settaggi, TheBoxMenuPasteIsCheckedToo) {
    Editor e;
    const int r = e.row("PINZE", {"PINZE", "12"});
    e.edit(r, r, false, [&](QDialog& editor) {
        QLineEdit* b = box(editor, 1);
        // The first paste is refused and leaves "12"; the second inserts "34" at position 2,
        // giving "1234".
        for (const QString& clip : {QString("3.5"), QString("34")}) {
            QGuiApplication::clipboard()->setText(clip);
            b->setFocus();
            QApplication::processEvents(); // the focus selects the whole text
            b->setCursorPosition(2);
            // The menu opens modally: choose its paste entry once it is up.
            QTimer::singleShot(0, [] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr);
                const auto all = menu->actions();
                const auto entry = std::find_if(all.begin(), all.end(), [](QAction* a) {
                    // Matched by prefix because the entry may carry more text after its translated
                    // caption.
                    return a->text().startsWith(QLineEdit::tr("&Paste"));
                });
                ASSERT_NE(entry, all.end());
                (*entry)->trigger();
                // Closing the menu ends its event loop, so sendEvent below returns and the loop
                // can continue.
                menu->close();
            });
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                    b->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(b, &event);
        }
        EXPECT_EQ(b->text(), "1234");
        click(editor, "ESC");
    });
    // Only the "3.5" paste raised a message; the accepted one raised none.
    EXPECT_EQ(e.dialoghi.texts(), std::vector<std::string>{"E' valido solo un valore numerico"});
}

TEST(Settaggi, ValuesPutInByTheOpenerAreNotChecked) {
    Editor e;
    const int r = e.row("TABTECNOID", {"TABTECNOID", "-12.5", "a,b"});
    // TABTECNOID enables all eleven boxes, and its initial values, with a minus sign, a point and
    // a comma, pass OK unchecked.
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
        // TORRETTA_DB enables only the key box, so box 1 shows empty even though its cell holds
        // "stray".
        EXPECT_TRUE(box(editor, 0)->isEnabled());
        EXPECT_FALSE(box(editor, 1)->isEnabled());
        EXPECT_EQ(box(editor, 1)->text(), "");
        click(editor, "OK");
    }));
    const Griglia& g = e.griglie.GrigliaParametri;
    // The key cell is written and made bold although its text did not change; the disabled box's
    // cell keeps its text and is not bold.
    EXPECT_TRUE(g.isBold(r, 0));
    EXPECT_FALSE(g.isBold(r, 1));
    EXPECT_EQ(g.text(r, 1), "stray") << "cells beyond the boxes in use are not written";
}

TEST(Settaggi, TextParametersAndTheKeyAcceptAnyCharacter) {
    Editor e;
    const int r = e.row("DESCRIZIONE", {"DESCRIZIONE", "X"});
    e.edit(r, r, false, [&](QDialog& editor) {
        // A text parameter takes minus signs, letters and spaces without a message, and the key
        // box accepts letters as well.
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
    // ESC makes modifica return false, so the typed "5" never reaches the cell and the cell's bold
    // flag is untouched.
    EXPECT_FALSE(e.edit(r, r, false, [&](QDialog& editor) {
        typeAtEnd(box(editor, 1), "5");
        click(editor, "ESC");
    }));
    EXPECT_EQ(e.griglie.GrigliaParametri.text(r, 1), "1");
    EXPECT_FALSE(e.griglie.GrigliaParametri.isBold(r, 1));
}

TEST(Settaggi, BlockRowsTakeTheEndEntryWidthAndAreNotChecked) {
    // True loads the post-processor list, which contains the block entries used here.
    Editor e(true);
    const int begin = e.rowOf("FEEDRAPIDABEGIN");
    e.griglie.ScriviCella(2, 0, "1", true);
    // Edits table row 2 while pointing at FEEDRAPIDABEGIN's catalogue entry; four boxes, 0 to 3,
    // are enabled, and the typed "-x" is accepted without a check.
    EXPECT_TRUE(e.edit(2, begin, true, [&](QDialog& editor) {
        for (int i = 0; i <= 10; ++i) EXPECT_EQ(box(editor, i)->isEnabled(), i <= 3) << i;
        typeAtEnd(box(editor, 1), "-x");
        click(editor, "OK");
    }));
    EXPECT_TRUE(e.dialoghi.messages.empty());
    const Griglia& table = e.griglie.GrigliaTabella;
    EXPECT_EQ(table.text(2, 1), "-x");
    // Every box in use is written in bold to the table grid, and column 4, outside them, is not.
    for (int c = 0; c <= 3; ++c) EXPECT_TRUE(table.isBold(2, c));
    EXPECT_FALSE(table.isBold(2, 4));
    EXPECT_FALSE(e.griglie.GrigliaParametri.isBold(2, 0)) << "the parameter grid is untouched";
}

TEST(Settaggi, BotolaGetsABoxForItsEleventhValue) {
    Editor e;
    const int botola = e.rowOf("BOTOLA");
    // Fills table row 1 with the name in column 0 and the numbers 1 to 11 in columns 1 to 11.
    for (int c = 0; c <= 11; ++c)
        e.griglie.ScriviCella(1, c, c == 0 ? "BOTOLA" : std::to_string(c), true);
    e.edit(1, botola, true, [&](QDialog& editor) {
        ASSERT_NE(box(editor, 11), nullptr);
        EXPECT_EQ(child<QLabel>(editor, "Label_Set11")->text(), QString::fromUtf8("11° valore"));
        EXPECT_EQ(box(editor, 11)->text(), "11");
        typeAtEnd(box(editor, 11), "x");
        // The refused "x" leaves "11", and the "0" typed next is appended, so OK writes "110".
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
        // The wait gives the focus selection time to happen before it is checked.
        QTest::qWait(20);
        EXPECT_EQ(box(editor, 2)->selectedText(), "456");
        QTest::keyClicks(box(editor, 2), "9");
        EXPECT_EQ(box(editor, 2)->text(), "9") << "typing replaces the selected text";
        click(editor, "ESC");
    });
}

} // namespace
