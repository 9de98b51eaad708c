#pragma once
// Windows that the user can resize come back at the size they were left at, one size per kind of
// window, kept in the user's configuration folder (never in the installation).
#include <QString>

class QWidget;

// From now on, each showing of the window takes the size last left for its kind, and each hiding
// keeps its size (and whether it was maximised).
void ricordaDimensioni(QWidget& finestra, const QString& tipo);

// The file the sizes are kept in: "finestre.ini" in the user's configuration folder of the
// program, unless another file was set (tests keep theirs in a temporary folder).
QString fileDimensioni();
void setFileDimensioni(const QString& file);
