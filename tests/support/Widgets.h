#pragma once
// A form's widgets found by name, and the clicks and typing the window tests give them. A widget
// that is not there (renamed, never made) fails the one test that looks for it, with its name,
// instead of crashing the whole run on a null pointer: the test goes on with a stand-in widget of
// the same kind that belongs to no window.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <type_traits>

template <class Widget = QWidget> Widget* child(const QObject& parent, const QString& name) {
    if (auto* found = parent.findChild<Widget*>(name)) return found;
    ADD_FAILURE() << "no " << Widget::staticMetaObject.className() << " named \""
                  << name.toStdString() << "\" in " << parent.objectName().toStdString();
    if constexpr (std::is_default_constructible_v<Widget>) {
        static Widget* standIn = new Widget;
        return standIn;
    } else {
        throw std::runtime_error("no widget named " + name.toStdString());
    }
}

inline void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

inline void click(const QObject& parent, const QString& name) {
    click(child<QAbstractButton>(parent, name));
}

// Clicks into the box (which selects its text) and types over it.
inline void typeOver(QLineEdit* box, const QString& text) {
    click(box);
    QApplication::processEvents();
    QTest::keyClicks(box, text);
}
