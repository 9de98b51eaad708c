#pragma once
// The dialogs seam seen from the forms: the core's questions plus the modal showing of a form.
#include "common/Dialoghi.h"

class QDialog;

class DialoghiFinestre : public Dialoghi {
public:
    // Shows the form modally and returns its result code (QDialog::Accepted or Rejected).
    virtual int showModal(QDialog& form) = 0;
};
