// The real message boxes of the program: their standard buttons in Italian, and the answer that
// each button gives.
#include "ui/DialoghiQt.h"
#include "ui/TraduzioniQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Installs Qt's translations for one test and takes them away again.
class ItalianQt : public ::testing::Test {
protected:
    void SetUp() override {
        translator = installQtTranslations(*qApp);
        ASSERT_NE(translator, nullptr) << "Qt's translations (qt6-translations-l10n) are missing";
    }
    void TearDown() override {
        if (!translator) return;
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QTranslator* translator = nullptr;
};

// Asks through the real box; once it is up, records its buttons and clicks the one captioned
// `click`.
Answer askAndClick(DialoghiQt& dialoghi, Buttons buttons, const QString& click,
                   QStringList& captions) {
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons()) captions << b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == click) QTest::mouseClick(b, Qt::LeftButton);
    });
    return dialoghi.message("Ci sono modifiche non salvate in X. Salvarle?", "", buttons);
}

TEST_F(ItalianQt, QuestionsShowTheirButtonsInItalianAndAnswerByThem) {
    DialoghiQt dialoghi;
    struct Case {
        Buttons buttons;
        const char* click;
        Answer answer;
    };
    const Case cases[] = {
        {Buttons::YesNoCancel, "&S\u00ec", Answer::Yes},
        {Buttons::YesNoCancel, "&No", Answer::No},
        {Buttons::YesNoCancel, "Annulla", Answer::Cancel},
        {Buttons::YesNo, "&No", Answer::No},
    };
    for (const Case& c : cases) {
        QStringList captions;
        EXPECT_EQ(askAndClick(dialoghi, c.buttons, QString::fromUtf8(c.click), captions), c.answer)
            << c.click;
        captions.sort();
        const QStringList expected =
            c.buttons == Buttons::YesNoCancel
                ? QStringList{"&No", QString::fromUtf8("&S\u00ec"), "Annulla"}
                : QStringList{"&No", QString::fromUtf8("&S\u00ec")};
        EXPECT_EQ(captions, expected) << c.click;
    }
}

} // namespace
