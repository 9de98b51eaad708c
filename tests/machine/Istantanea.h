#pragma once
// Renders a window as the screen would show it, which also runs its painting. The picture is
// kept only when VANTOR_SNAPSHOTS names a folder, so a test run leaves no files behind.
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

inline void istantanea(QWidget& finestra, const char* nome) {
    const QPixmap immagine = finestra.grab();
    EXPECT_FALSE(immagine.isNull()) << nome;
    if (const char* cartella = std::getenv("VANTOR_SNAPSHOTS"))
        immagine.save(QString::fromLocal8Bit(cartella) + "/" + QString::fromLatin1(nome));
}
