#pragma once
// Qt's own texts (the standard buttons Yes, No, Open, Cancel... of questions and dialogs) in the
// language of the interface, which is Italian throughout.
class QCoreApplication;
class QTranslator;

// Loads Qt's Italian translations into the application; the translator belongs to it. Null when
// the translation files are not installed (Qt's English texts stay).
QTranslator* installQtTranslations(QCoreApplication& app);
