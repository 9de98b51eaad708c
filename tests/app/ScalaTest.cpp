// Every window of the program, opened on a copy of the demo installation as a user reaches it,
// keeps each text whole and its controls apart, at 100 % and at 200 % scaling (the second run in
// a child process, since the scale is fixed when the application starts). Asked through
// VANTOR_SCREENSHOTS=DIR, the run saves each window as DIR/NAME.png (tools/screenshots.sh).
#include "app/BaseForm.h"
#include "app/Comandi.h"
#include "app/PulsantiGuidati.h"
#include "app/TestInstallation.h"
#include "common/Sistema.h"
#include "history/ConfrontoMacchineForm.h"
#include "machine/FormArrayDiString.h"
#include "machine/FormCartellaString.h"
#include "machine/FormMatriceDiString.h"
#include "machine/FormOpzioni.h"
#include "machine/FormTorrettaUT.h"
#include "machine/PMacchinaForm.h"
#include "machine/PulsantiMacchina.h"
#include "support/DialoghiFinestreScriptati.h"
#include "ui/Cp1252.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextStream>
#include <QtMath>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using Visita = std::function<void(const QString& nome, QWidget& finestra)>;

// Several passes let events posted by earlier events, such as layouts and repaints, run before a
// window is measured.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The program on a copy of the demo installation, the punch press chosen; `percorri` opens
// every window in turn and shows each to `vedi` while it is open.
class Giro {
public:
    Giro() {
        std::filesystem::copy(VANTOR_DEMO, dir.path() / "demo",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(VANTOR_DEMO_SYSTEM, sistema.path(),
                              std::filesystem::copy_options::recursive);
        // The test's own copy of the demo system folder, so the walk and its one save touch only
        // temporary files.
        setSystemFolder(sistema.str());
        files::changeFolder(dir / "demo");
        // Any path that would end the program becomes a test failure instead of ending the test
        // process.
        stato.endProgram = [](int code) { ADD_FAILURE() << "program ended with " << code; };
        form = std::make_unique<BaseForm>(stato, dialoghi);
        collegaComandi(*form);
        EXPECT_TRUE(form->Form_Load());
        // Setting the index does not emit activated, a signal Qt emits only for the user's choice,
        // so it is emitted by hand to run what choosing the press runs.
        const int i = form->Sel_Macchina->findText("PUNZONATRICE");
        form->Sel_Macchina->setCurrentIndex(i);
        emit form->Sel_Macchina->activated(i);
    }
    // Clears the system folder so later tests in the process do not keep using a temporary folder
    // that is being removed.
    ~Giro() { setSystemFolder(""); }

    void percorri(const Visita& vedi) {
        form->show();
        settle();
        vedi("main-window", *form);
        guidata(vedi);
        griglia(vedi);
        storia(vedi);
        regole(vedi);
        // Every queued modal action must have been used by a window that opened; one left over
        // means an expected window never appeared.
        EXPECT_TRUE(dialoghi.modalActions.empty());
        // The streamed text is read only when the expectation fails, that is when the list is not
        // empty, so messages[0] is never read on an empty list.
        EXPECT_TRUE(dialoghi.messages.empty()) << dialoghi.messages[0].text;
    }

private:
    // Shows the next modal window to vedi as `nome`, then closes it.
    void poi(const QString& nome, const Visita& vedi) {
        // The action waits in the queue and runs only once the next modal dialog is shown, so it
        // must be queued before whatever opens that dialog.
        dialoghi.modalActions.push_back([nome, vedi](QDialog& d) {
            settle();
            vedi(nome, d);
            d.reject();
        });
    }

    // The dynamic_cast checks run in order and the first match names the editor; an editor of no
    // listed class is named after its objectName.
    static QString tipoEditore(QDialog& e) {
        if (dynamic_cast<FormArrayDiString*>(&e)) return "editor-values";
        if (dynamic_cast<FormOpzioni*>(&e)) return "editor-options";
        if (dynamic_cast<FormCartellaString*>(&e)) return "editor-folder";
        if (dynamic_cast<FormMatriceDiString*>(&e)) return "editor-table";
        if (dynamic_cast<FormTorrettaUT*>(&e)) return "editor-turret";
        return "editor-" + e.objectName();
    }

    // The guided form, one editor of each kind its buttons open, and one real save, which
    // leaves the copy that the history window shows.
    void guidata(const Visita& vedi) {
        dialoghi.modalActions.push_back([this, vedi](QDialog& d) {
            auto& guided = dynamic_cast<PMacchinaForm&>(d);
            settle();
            vedi("guided-form", guided);
            // Many buttons open the same kind of editor; the set lets only the first of each kind
            // be shown to vedi.
            std::set<QString> visti;
            const std::vector<QPushButton*> pulsanti = pulsantiConEditore(guided);
            for (QPushButton* b : pulsanti) {
                bool aperto = false;
                // Captures aperto and visti by reference, which holds because the editor is modal:
                // click returns only after the action has run and the editor is closed.
                dialoghi.modalActions.push_back([&](QDialog& editor) {
                    aperto = true;
                    settle();
                    if (visti.insert(tipoEditore(editor)).second) vedi(tipoEditore(editor), editor);
                    editor.reject();
                });
                b->click();
                // A button that opened no editor would leave its action queued for the next
                // dialog, which would then be taken for an editor, so the unused action is
                // dropped.
                if (!aperto) dialoghi.modalActions.pop_back();
            }
            // Clicks the second value field, types 85 into it and confirms with OK; this edit,
            // made through the PINZE_B button on the first tab, is the one save the history window
            // later finds.
            dialoghi.modalActions.push_back([](QDialog& editor) {
                auto& valori = dynamic_cast<FormArrayDiString&>(editor);
                QTest::mouseClick(valori.Param[1], Qt::LeftButton);
                settle();
                QTest::keyClicks(valori.Param[1], "85");
                QTest::mouseClick(valori.OK_B, Qt::LeftButton);
            });
            guided.SSTab1->setCurrentIndex(0);
            guided.pulsante("PINZE_B")->click();
            guided.reject();
        });
        // Opens the guided form; everything queued above runs inside this call.
        form->voci().macchina->trigger();
    }

    // The view row of the parameter `nome`, whatever stands between the view and the grid.
    static QModelIndex rigaDi(QTableView& view, const QString& nome) {
        // Searches the view's own model, so the row is found even if a proxy sorts or filters the
        // grid; the index returned belongs to that model, as the view expects.
        const QAbstractItemModel& m = *view.model();
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.index(r, 0).data().toString() == nome) return m.index(r, 0);
        ADD_FAILURE() << "no row " << nome.toStdString();
        return {};
    }

    // scrollTo comes first because visualRect of a row outside the viewport lies beyond it, and a
    // click there would reach no cell.
    static void apri(QTableView& view, const QString& nome) {
        const QModelIndex index = rigaDi(view, nome);
        view.scrollTo(index);
        const QPoint point = view.visualRect(index).center();
        // The single click selects and focuses the cell before the double click that opens its
        // editor.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, point);
    }

    // The parameter grid, its value editor and its table grid.
    void griglia(const Visita& vedi) {
        // The machine entry is triggered between two configAvanzata triggers, and the queued
        // action expects the dialog it opens to hold the Parametri table.
        form->voci().configAvanzata->trigger();
        dialoghi.modalActions.push_back([this, vedi](QDialog& d) {
            settle();
            vedi("parameter-grid", d);
            auto* view = d.findChild<QTableView*>("Parametri");
            ASSERT_NE(view, nullptr);
            // Each poi is queued just before its double click, since that click opens the editor
            // modally from inside the grid's own action.
            poi("value-editor", vedi);
            apri(*view, "PINZE");
            poi("table-grid", vedi);
            apri(*view, "TESTA");
            d.reject();
        });
        form->voci().macchina->trigger();
        form->voci().configAvanzata->trigger();
    }

    // Matched by the start of the menu text, access key included; a missing entry fails the test
    // and returns null, so its window is skipped rather than dereferenced.
    QAction* voceFile(const QString& inizio) const {
        for (QAction* a : form->voci().file->actions())
            if (a->text().startsWith(inizio)) return a;
        ADD_FAILURE() << "no entry " << inizio.toStdString();
        return nullptr;
    }

    // The history window on the copy the save left, and two machines compared.
    void storia(const Visita& vedi) {
        // Queued before the history entry is triggered, as that trigger opens the window modally
        // and returns only once it has closed.
        poi("history", vedi);
        if (QAction* storico = voceFile("&Storico")) storico->trigger();
        // Picks LASER1 as the second machine and runs the comparison, so the window is measured
        // with results in it rather than empty.
        dialoghi.modalActions.push_back([vedi](QDialog& d) {
            auto& confronto = dynamic_cast<ConfrontoMacchineForm&>(d);
            auto* b = confronto.findChild<QComboBox*>("MacchinaB");
            ASSERT_NE(b, nullptr);
            b->setCurrentIndex(b->findText("LASER1"));
            confronto.confronta();
            settle();
            vedi("compare-machines", confronto);
            confronto.reject();
        });
        if (QAction* confronta = voceFile("&Confronta")) confronta->trigger();
    }

    // Each poi sits between the configuration entry and the entry that opens its window, so the
    // action is waiting when that window turns modal.
    void regole(const Visita& vedi) {
        form->voci().configRegole->trigger();
        poi("geometry-rules", vedi);
        form->voci().regoleGeometria->trigger();
        form->voci().configCalcoloTempi->trigger();
        poi("time-calculation", vedi);
        form->voci().calcoloTempi->trigger();
    }

    TempFolder dir;
    TempFolder sistema;
    // Members are destroyed in reverse order: form first, while the state and dialogs it was built
    // with still exist, then cwd restores the current folder before the folders under dir and
    // sistema go.
    CurrentFolderGuard cwd;
    DialoghiFinestreScriptati dialoghi;
    StatoApplicazione stato;
    std::unique_ptr<BaseForm> form;
};

// ---- What is checked in each window ----

// A control's text as drawn: "&&" is an ampersand, a single "&" marks the access key.
QString asDrawn(QString text) {
    // Example: "A&&B &Fine" becomes "A\x01B &Fine", then "A\x01B Fine", then "A&B Fine"; the
    // placeholder keeps a doubled ampersand from being stripped as an access-key mark.
    text.replace("&&", QChar(1));
    text.remove('&');
    return text.replace(QChar(1), '&');
}

// An AutoText label counts as rich only when Qt's own guess says its text looks like markup.
bool isRich(const QLabel& l) {
    return l.textFormat() == Qt::RichText ||
           (l.textFormat() == Qt::AutoText && Qt::mightBeRichText(l.text()));
}

// The room the label's text takes within the label's width.
QSize needed(const QLabel& l, const QRect& room) {
    if (isRich(l)) {
        QTextDocument doc;
        doc.setDefaultFont(l.font());
        doc.setDocumentMargin(0);
        doc.setHtml(l.text());
        // Without word wrap the document keeps its natural width, so idealWidth is the single
        // widest line.
        if (l.wordWrap()) doc.setTextWidth(room.width());
        return QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
    }
    // An unwrapped label is measured in a box 1<<20 wide so its text never wraps, and both boxes
    // are 1<<20 high so height never limits it.
    const int flags = int(l.alignment()) | (l.wordWrap() ? int(Qt::TextWordWrap) : 0);
    // QLabel draws an ampersand as an access-key mark only when it has a buddy, so the text is
    // reduced to its drawn form only then.
    const QString text = l.buddy() ? asDrawn(l.text()) : l.text();
    return l.fontMetrics()
        .boundingRect(QRect(0, 0, l.wordWrap() ? room.width() : 1 << 20, 1 << 20), flags, text)
        .size();
}

// Where the text of a control is cut, or an empty string.
QString cut(QWidget& w) {
    const auto fits = [](QSize need, QRect room) {
        return need.width() <= room.width() && need.height() <= room.height();
    };
    if (auto* l = qobject_cast<QLabel*>(&w)) {
        // Empty labels and pixmap labels have no text to cut.
        if (l->text().isEmpty() || !l->pixmap().isNull()) return {};
        QRect room =
            l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const QSize need = needed(*l, room);
        return fits(need, room) ? QString()
                                : "label text needs " + QString::number(need.width()) + "x" +
                                      QString::number(need.height());
    }
    if (auto* b = qobject_cast<QAbstractButton*>(&w)) {
        const QString text = asDrawn(b->text());
        if (text.isEmpty()) return {};
        const QFontMetrics fm = b->fontMetrics();
        // Two pixels off each side leave room for the button's frame; check boxes and radio
        // buttons instead take the style's contents rect, which leaves out the indicator.
        QRect room = b->rect().adjusted(2, 0, -2, 0); // the frame
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            room = b->style()->subElementRect(qobject_cast<QCheckBox*>(b)
                                                  ? QStyle::SE_CheckBoxContents
                                                  : QStyle::SE_RadioButtonContents,
                                              &opt, b);
        }
        QSize need(0, 0);
        for (const QString& line : text.split('\n'))
            need = QSize(std::max(need.width(), fm.horizontalAdvance(line)),
                         need.height() + fm.height());
        return fits(need, room) ? QString()
                                : "button text needs " + QString::number(need.width()) + "x" +
                                      QString::number(need.height());
    }
    if (auto* g = qobject_cast<QGroupBox*>(&w)) {
        if (g->title().isEmpty()) return {};
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        // The style places the title; a title rect that leaves the box means the title is drawn
        // outside the frame.
        const QRect title =
            g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        return g->rect().contains(title) ? QString() : "title beyond the frame";
    }
    if (auto* t = qobject_cast<QTabBar*>(&w)) {
        if (t->count() == 0) return {};
        // right() is x + width - 1, so a last tab ending at pixel width - 1 still fits.
        return t->tabRect(t->count() - 1).right() < t->width() ? QString() : "tabs beyond the bar";
    }
    return {};
}

// A widget whose own children are parts of it, not controls laid out by the form.
bool isWhole(const QWidget& w) {
    // The walk stops at these widgets, so scroll bars, viewports, spin arrows and the like are not
    // checked as controls the form laid out.
    return qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QComboBox*>(&w) ||
           qobject_cast<const QAbstractSpinBox*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
           qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLabel*>(&w) ||
           qobject_cast<const QTabBar*>(&w) || qobject_cast<const QMenuBar*>(&w);
}

QString nameOf(const QWidget& w) {
    if (!w.objectName().isEmpty()) return w.objectName();
    const QWidget* parent = w.parentWidget();
    // The index counts every child object of the parent, not only widgets, giving unnamed widgets
    // names such as "QLabel#3" that match between the 100 % and the 200 % run.
    const int index = parent ? int(parent->children().indexOf(const_cast<QWidget*>(&w))) : 0;
    return QString(w.metaObject()->className()) + "#" + QString::number(index);
}

// Controls that share more than a seam: the forms' design stacks 19-pixel value boxes 16 pixels
// apart, their borders on each other.
constexpr int seam = 3;

// Both sides of the shared area must exceed the seam: boxes at y = 0 and y = 16, each 19 high,
// share 3 rows and do not count.
bool overlap(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.width() > seam && both.height() > seam;
}

// The visible controls below `parent`, each with its place in the window, and every fault.
struct Esame {
    QWidget* finestra;
    QString nome;
    std::map<QString, QRect> posti;
    // Each fault is one line naming the window and the control's path, joined later into one
    // message.
    std::vector<std::string> difetti;

    void difetto(const QString& path, const QString& what) {
        difetti.push_back((nome + "/" + path + ": " + what).toStdString());
    }

    void esamina(QWidget& parent, const QString& path) {
        std::vector<QWidget*> figli;
        for (QObject* o : parent.children()) {
            auto* w = qobject_cast<QWidget*>(o);
            // Top-level children such as dialogs are left out, and visibility is judged only
            // against this parent, so what hides the parent itself does not matter.
            if (w && !w->isWindow() && w->isVisibleTo(&parent)) figli.push_back(w);
        }
        for (size_t i = 0; i < figli.size(); ++i) {
            QWidget& w = *figli[i];
            const QString p = path + "/" + nameOf(w);
            // The place is kept in window coordinates so that the same path can be compared
            // between runs.
            posti[p] = QRect(w.mapTo(finestra, QPoint(0, 0)), w.size());
            if (const QString c = cut(w); !c.isEmpty())
                difetto(p, c + " in " + QString::number(w.width()) + "x" +
                               QString::number(w.height()));
            // A control may stand up to a seam past its parent's edges before it counts as
            // outside.
            if (!parent.rect().adjusted(-seam, -seam, seam, seam).contains(w.geometry()))
                difetto(p, "beyond its parent");
            // A tab control's pages lie under the controls the form puts on the tab control.
            for (size_t j = i + 1; j < figli.size(); ++j)
                if (!qobject_cast<QStackedWidget*>(&w) &&
                    !qobject_cast<QStackedWidget*>(figli[j]) &&
                    overlap(w.geometry(), figli[j]->geometry()))
                    difetto(p, "overlaps " + nameOf(*figli[j]));
            // A scroll area's content is walked through its widget; other whole widgets end the
            // descent.
            if (auto* area = qobject_cast<QScrollArea*>(&w); area && area->widget())
                esamina(*area->widget(), p);
            else if (!isWhole(w))
                esamina(w, p);
        }
    }

    // Every page of every tab control, in turn.
    void esaminaTutto(const std::function<void(const QString&)>& fotografa) {
        // The first pass covers the window with each tab control on its current page; the loop
        // below then shows each other page and restores the original one.
        esamina(*finestra, nome);
        fotografa(nome);
        for (QTabWidget* tabs : finestra->findChildren<QTabWidget*>()) {
            const int era = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == era) continue;
                tabs->setCurrentIndex(i);
                settle();
                esamina(*tabs->currentWidget(),
                        nome + "/" + nameOf(*tabs) + "#page" + QString::number(i));
                // Pages are numbered from 1 in file names, so page index 2 gives NAME-tab3.png.
                fotografa(nome + "-tab" + QString::number(i + 1));
            }
            tabs->setCurrentIndex(era);
        }
    }
};

// The child process runs only this test, so it walks the windows once at its scale and writes
// their places.
const char* const suiteFilter = "Scaling.EveryTextFitsAndNothingOverlaps";

// The places of every control of every window, keyed by window and path; the faults found.
struct Rilievo {
    std::map<QString, QRect> posti;
    std::vector<std::string> difetti;
    std::set<QString> finestre;
};

// Each call builds its own Giro, so every run works on fresh copies of the demo installation and
// its system folder.
Rilievo rileva(const QString& fotografie) {
    Rilievo r;
    Giro giro;
    giro.percorri([&](const QString& nome, QWidget& finestra) {
        Esame e{&finestra, nome, {}, {}};
        e.esaminaTutto([&](const QString& foto) {
            // With no folder asked for, nothing is saved and only the checks run.
            if (fotografie.isEmpty()) return;
            EXPECT_TRUE(finestra.grab().save(QDir(fotografie).filePath(foto + ".png")))
                << foto.toStdString();
        });
        // Paths start with the window's name, so controls of different windows do not meet; insert
        // keeps the first place for a path that comes twice.
        r.posti.insert(e.posti.begin(), e.posti.end());
        r.difetti.insert(r.difetti.end(), e.difetti.begin(), e.difetti.end());
        r.finestre.insert(nome);
    });
    return r;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(Scaling, EveryTextFitsAndNothingOverlaps) {
    const Rilievo r = rileva(qEnvironmentVariable("VANTOR_SCREENSHOTS"));
    const std::set<QString> attese = {
        "main-window",  "guided-form",      "editor-values",  "editor-options",  "editor-folder",
        "editor-table", "editor-turret",    "parameter-grid", "value-editor",    "table-grid",
        "history",      "compare-machines", "geometry-rules", "time-calculation"};
    // Each expected window must have been reached; a missing one means the walk stopped short of
    // it.
    for (const QString& f : attese) EXPECT_TRUE(r.finestre.count(f)) << f.toStdString();
    EXPECT_EQ(joined(r.difetti), "");
    // For the run at another scale: the scale, then each control's place.
    if (const QString out = qEnvironmentVariable("VANTOR_GEOMETRIES"); !out.isEmpty()) {
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream s(&file);
        // Under QT_SCALE_FACTOR=2 the ratio prints as 2, which the parent test compares as text.
        s << "scale\t" << qApp->devicePixelRatio() << "\n";
        for (const auto& [path, rect] : r.posti)
            s << path << "\t" << rect.x() << " " << rect.y() << " " << rect.width() << " "
              << rect.height() << "\n";
    }
}

// At 200 % every control stands where it stands at 100 %, in device-independent pixels; the
// run at 200 % checks its texts and overlaps as well.
TEST(Scaling, At200PercentEveryWindowKeepsItsLayout) {
    // The scale is fixed when the application starts, so this process can measure only 100 % and
    // the 200 % run needs a child.
    const Rilievo a100 = rileva({});
    TempFolder tmp;
    const QString out = QString::fromStdString(tmp / "geometries.txt");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_SCALE_FACTOR", "2");
    env.insert("VANTOR_GEOMETRIES", out);
    // Removed so the child does not save its 200 % images over those of a 100 % run.
    env.remove("VANTOR_SCREENSHOTS");
    child.setProcessEnvironment(env);
    // Both output channels in one stream, so a failure shows all of the child's messages.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The child is this same test program, limited to the one test.
    child.start(QCoreApplication::applicationFilePath(),
                {QString("--gtest_filter=") + suiteFilter});
    ASSERT_TRUE(child.waitForFinished(300000));
    const std::string output = child.readAll().toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output;

    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << output;
    QTextStream s(&file);
    std::map<QString, QRect> a200;
    QString scale;
    while (!s.atEnd()) {
        const QStringList parts = s.readLine().split('\t');
        // Every line holds exactly one tab, between the key and its values; any other line stops
        // the test.
        ASSERT_EQ(parts.size(), 2);
        if (parts[0] == "scale") {
            scale = parts[1];
            continue;
        }
        const QStringList n = parts[1].split(' ');
        a200[parts[0]] = QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
    }
    EXPECT_EQ(scale, "2");
    // More than 100 places show that the windows were walked, so an empty list cannot pass the
    // comparison.
    EXPECT_GT(a100.posti.size(), 100u); // the windows were walked, not an empty list compared
    std::vector<std::string> moved;
    for (const auto& [path, rect] : a100.posti) {
        const auto at = a200.find(path);
        if (at == a200.end()) {
            moved.push_back(path.toStdString() + ": missing at 200 %");
            continue;
        }
        const QRect& other = at->second;
        // A difference of up to a seam, 3 pixels, is taken as rounding between the two scales.
        const auto near = [](int a, int b) { return std::abs(a - b) <= seam; };
        if (!near(rect.x(), other.x()) || !near(rect.y(), other.y()) ||
            !near(rect.width(), other.width()) || !near(rect.height(), other.height()))
            moved.push_back(path.toStdString() + ": " + std::to_string(rect.width()) + "x" +
                            std::to_string(rect.height()) + " at 100 %, " +
                            std::to_string(other.width()) + "x" + std::to_string(other.height()) +
                            " at 200 %");
    }
    EXPECT_EQ(joined(moved), "");
    // Places found only at 200 % go unreported in the loop, which reads only the 100 % list, so
    // the two counts must match as well.
    EXPECT_EQ(a200.size(), a100.posti.size());
}

} // namespace
