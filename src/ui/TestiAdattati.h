#pragma once
// Texts that the settings file gives to controls of a fixed size: a label shows a caption too
// long for it ending in "…", in full as its tooltip; a button breaks its text into lines.
class QLabel;
class QPushButton;
class QString;

void mostraDidascalia(QLabel& label, const QString& testo);
void mostraTestoPulsante(QPushButton& pulsante, const QString& testo);
