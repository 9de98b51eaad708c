/*
 * Installs Qt's Italian translations into the application, returning null when they cannot be
 * loaded.
 */
#include "ui/TraduzioniQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* installQtTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_it"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // On failure the translator is deleted, so the application keeps no empty translator and
        // the caller sees null.
        delete translator;
        return nullptr;
    }
    app.installTranslator(translator);
    return translator;
}
