#pragma once
// Typing into a widget as the user does, one key per character. QTest maps only ASCII characters
// to keys; any other one (an accented letter) goes as a key event carrying its text.
#include <QString>
#include <QTest>
#include <QWidget>

inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(ch.toUpper().unicode()), QString(ch),
                                Qt::NoModifier);
    }
}
